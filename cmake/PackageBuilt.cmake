# Run by cpack on each package it has made, before it copies it out of its
# staging tree (CPACK_POST_BUILD_SCRIPTS; CPACK_PACKAGE_FILES names them).
#
# Mends what CPack 3.25 takes from the packer and has no setting for:
#
# - A Debian package's ar members (debian-binary, control.tar.gz,
#   data.tar.gz) have the umask's modes: they become 644, as dpkg-deb writes
#   them. Its Installed-Size is what the staged files take on the packer's
#   disk, which depends on the file system: it becomes what dpkg-gencontrol
#   counts, each file's size in KiB rounded up and 1 for each directory.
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
    # An ar archive is "!<arch>\n", then for each member a header of 60
    # characters (its name at 0, 16 long, its mode at 40, 8 long, and its
    # size at 48, 10 long) and its data, padded to an even length. Each
    # member is taken out, and the archive put together anew from the
    # parts, in their order, control.tar.gz made again.
    set(names "")
    file(SIZE "${package}" end)
    set(offset 8)
    while(offset LESS end)
      file(READ "${package}" header OFFSET ${offset} LIMIT 60)
      string(SUBSTRING "${header}" 0 16 name)
      string(STRIP "${name}" name)
      string(SUBSTRING "${header}" 48 10 size)
      string(STRIP "${size}" size)
      math(EXPR data "${offset} + 60")
      run(dd "if=${package}" "of=${work}/${name}" bs=1 skip=${data} count=${size} status=none)
      string(SUBSTRING "${header}" 0 40 "header_${name}")
      list(APPEND names "${name}")
      math(EXPR offset "${data} + ${size} + ${size} % 2")
    endwhile()

    # What dpkg-gencontrol would give as Installed-Size, from what the
    # package holds: "TYPE+MODE OWNER SIZE ..." for each entry.
    list(FILTER names INCLUDE REGEX "^data[.]tar")
    execute_process(COMMAND tar -tvf "${work}/${names}" --numeric-owner
      OUTPUT_VARIABLE entries RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "tar cannot list ${names} of ${package}")
    endif()
    set(kib 1)
    string(REGEX MATCHALL "[^\n]+" entries "${entries}")
    foreach(entry IN LISTS entries)
      if(entry MATCHES "^-[^ ]* +[^ ]+ +([0-9]+) ")
        math(EXPR kib "${kib} + (${CMAKE_MATCH_1} + 1023) / 1024")
      else()
        math(EXPR kib "${kib} + 1")
      endif()
    endforeach()

    file(MAKE_DIRECTORY "${work}/control")
    run(tar -xzf "${work}/control.tar.gz" -C "${work}/control")
    file(READ "${work}/control/control" control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n"
      control "${control}")
    file(WRITE "${work}/control/control" "${control}")
    # Dated as CPack dated it.
    run(touch -r "${work}/control/md5sums" "${work}/control/control")
    execute_process(
      COMMAND tar --create --file=- --format=gnu --no-recursion
              --owner=root:0 --group=root:0 --mode=644 -C "${work}/control"
              ./control ./md5sums
      COMMAND gzip -9n
      OUTPUT_FILE "${work}/control.tar.gz" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "tar or gzip failed (${failed}) on ${package}")
    endif()

    file(WRITE "${work}/magic" "!<arch>\n")
    file(WRITE "${work}/pad" "\n")
    set(parts "${work}/magic")
    foreach(name IN ITEMS debian-binary control.tar.gz ${names})
      file(SIZE "${work}/${name}" size)
      string(LENGTH "${size}" length)
      math(EXPR length "10 - ${length}")
      string(REPEAT " " ${length} padding)
      file(WRITE "${work}/${name}.header" "${header_${name}}100644  ${size}${padding}`\n")
      list(APPEND parts "${work}/${name}.header" "${work}/${name}")
      math(EXPR odd "${size} % 2")
      if(odd)
        list(APPEND parts "${work}/pad")
      endif()
    endforeach()
    run(cat ${parts} OUTPUT_FILE "${package}")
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
