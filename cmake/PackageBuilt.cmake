# Run by cpack on each package it has made, before it copies it out of its
# staging tree (CPACK_POST_BUILD_SCRIPTS; CPACK_PACKAGE_FILES names them).
#
# Mends what CPack 3.25 takes from the packer and has no setting for:
#
# - A Debian package's ar members (debian-binary, control.tar.gz,
#   data.tar.gz) have the umask's modes: they become 644, as dpkg-deb writes
#   them.
# - A tarball or a zip records the packer's uid and gid (CPACK_ARCHIVE_UID
#   only came in CMake 4.3): it is written again from the staged files, in
#   the order of their names, owned by root, with GNU tar and gzip, or with
#   Info-ZIP's zip and no Unix extra fields.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "[.]deb$")
    # An ar archive is "!<arch>\n", then for each member a header of 60
    # characters (its mode at 40, 8 long, and its size at 48, 10 long) and
    # its data, padded to an even length.
    file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/ar-mode" "100644  ")
    file(SIZE "${package}" end)
    set(offset 8)
    while(offset LESS end)
      file(READ "${package}" header OFFSET ${offset} LIMIT 60)
      string(SUBSTRING "${header}" 48 10 size)
      string(STRIP "${size}" size)
      math(EXPR mode "${offset} + 40")
      execute_process(COMMAND dd "of=${package}" bs=1 seek=${mode} conv=notrunc status=none
        INPUT_FILE "${CPACK_TOPLEVEL_DIRECTORY}/ar-mode" COMMAND_ERROR_IS_FATAL ANY)
      math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
    endwhile()
    continue()
  endif()
  if(NOT package MATCHES "[.](tar[.]gz|zip)$")
    continue()
  endif()

  # The staged files, as CPack put them in the package: in a folder named
  # as the package is.
  cmake_path(GET CPACK_TEMPORARY_DIRECTORY PARENT_PATH parent)
  cmake_path(GET CPACK_TEMPORARY_DIRECTORY FILENAME top)
  file(GLOB_RECURSE paths LIST_DIRECTORIES true RELATIVE "${parent}"
    "${CPACK_TEMPORARY_DIRECTORY}/*")
  list(APPEND paths "${top}")
  list(SORT paths)
  file(REMOVE "${package}")

  if(package MATCHES "[.]tar[.]gz$")
    execute_process(
      COMMAND tar --create --file=- --format=gnu --no-recursion
              --owner=0 --group=0 --numeric-owner --directory=${parent} -- ${paths}
      COMMAND gzip -9n
      OUTPUT_FILE "${package}" COMMAND_ERROR_IS_FATAL ANY)
  else()
    list(JOIN paths "\n" names)
    file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/zip-names" "${names}\n")
    execute_process(COMMAND zip --quiet -9 -X --names-stdin "${package}"
      INPUT_FILE "${CPACK_TOPLEVEL_DIRECTORY}/zip-names" WORKING_DIRECTORY "${parent}"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
