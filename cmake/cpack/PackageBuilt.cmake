# Run by cpack on each package it has made, before it copies it out of its
# staging tree (CPACK_POST_BUILD_SCRIPTS; CPACK_PACKAGE_FILES names them).
#
# Mends what CPack 3.25 takes from the packer and has no setting for:
#
# - A Debian package's ar members (debian-binary, control.tar.gz,
#   data.tar.gz) have the umask's modes, and its Installed-Size is what the
#   staged files take on the packer's disk, which depends on the file
#   system. dpkg-deb takes it apart and builds it again, as Debian builds
#   its own: members 644, everything owned by root and dated no later than
#   SOURCE_DATE_EPOCH, and an Installed-Size counted as dpkg-gencontrol
#   counts it, each file's size in KiB rounded up and 1 for each directory.
# - A tarball or a zip records the packer's uid and gid (CPACK_ARCHIVE_UID
#   only came in CMake 4.3): it is written again from the staged files, in
#   the order of their names, owned by root, with GNU tar and gzip, or with
#   Info-ZIP's zip and no Unix extra fields.
set(work "${CPACK_TOPLEVEL_DIRECTORY}/rewrite")

# Runs a command, and stops cpack if it fails.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    list(GET ARGN 0 command)
    message(FATAL_ERROR "${command} failed (${failed}) on ${package}")
  endif()
endfunction()

# The staged files, as CPack put them in the package, relative to the
# folder that holds them: "top" and everything below it.
file(GLOB_RECURSE staged LIST_DIRECTORIES true RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
  "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT staged)

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}")

  if(package MATCHES "[.]deb$")
    set(tree "${work}/tree")
    run(dpkg-deb --raw-extract "${package}" "${tree}")
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${tree}" "${tree}/*")
    list(FILTER entries EXCLUDE REGEX "^DEBIAN(/|$)")
    # The root directory counts too.
    set(kib 1)
    foreach(entry IN LISTS entries)
      if(IS_DIRECTORY "${tree}/${entry}")
        math(EXPR kib "${kib} + 1")
      else()
        file(SIZE "${tree}/${entry}" size)
        math(EXPR kib "${kib} + (${size} + 1023) / 1024")
      endif()
    endforeach()
    file(READ "${tree}/DEBIAN/control" control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n"
      control "${control}")
    file(WRITE "${tree}/DEBIAN/control" "${control}")
    # The root and the control directory are made anew, with the packer's
    # umask and the hour: dpkg-deb wants the second 755, and both are dated
    # as CPack dated the files.
    file(CHMOD "${tree}/DEBIAN" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    run(touch -r "${tree}/DEBIAN/md5sums" "${tree}/DEBIAN/control" "${tree}/DEBIAN" "${tree}")
    run(dpkg-deb --root-owner-group -Zgzip -z9 --build "${tree}" "${package}" OUTPUT_QUIET)
    continue()
  endif()
  if(NOT package MATCHES "[.](tar[.]gz|zip)$")
    continue()
  endif()

  # The staged files are in a folder named as the package is.
  get_filename_component(parent "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
  get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)
  set(paths "${top}")
  foreach(path IN LISTS staged)
    list(APPEND paths "${top}/${path}")
  endforeach()
  file(REMOVE "${package}")

  if(package MATCHES "[.]tar[.]gz$")
    execute_process(
      COMMAND tar --create --file=- --format=gnu --no-recursion
              --owner=0 --group=0 --numeric-owner --directory=${parent} -- ${paths}
      COMMAND gzip -9n
      OUTPUT_FILE "${package}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "tar or gzip failed (${failed}) on ${package}")
    endif()
  else()
    list(JOIN paths "\n" names)
    file(WRITE "${work}/zip-names" "${names}\n")
    run(zip --quiet -9 -X --names-stdin "${package}"
      INPUT_FILE "${work}/zip-names" WORKING_DIRECTORY "${parent}")
  endif()
endforeach()
file(REMOVE_RECURSE "${work}")
