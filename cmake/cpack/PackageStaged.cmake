# Run by cpack on the files it has staged, before it packs them
# (CPACK_PRE_BUILD_SCRIPTS).
#
# Every directory is 755 whatever the packer's umask: CMake's install gives
# the files their modes (644, and 755 for the program), but the directories
# that it makes in CPack's staging tree follow the umask. Where
# SOURCE_DATE_EPOCH is set, every file and directory is dated by it: some
# generators date the files in a package by SOURCE_DATE_EPOCH only if they
# are newer, and a build may be older than its commit.
file(GLOB_RECURSE paths LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
list(APPEND paths "${CPACK_TEMPORARY_DIRECTORY}")
foreach(path IN LISTS paths)
  if(IS_DIRECTORY "${path}")
    file(CHMOD "${path}" PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND touch -h -d @$ENV{SOURCE_DATE_EPOCH} ${paths} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "touch cannot date the staged files: ${failed}")
  endif()
endif()
