# Run by cpack on the files it has staged, before it packs them
# (CPACK_PRE_BUILD_SCRIPTS).
#
# Every directory is 755 whatever the packer's umask: CMake's install gives
# the files their modes (644, and 755 for the program), but the directories
# that it makes in CPack's staging tree follow the umask.
file(GLOB_RECURSE paths LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(path IN LISTS paths ITEMS "${CPACK_TEMPORARY_DIRECTORY}")
  if(IS_DIRECTORY "${path}")
    file(CHMOD "${path}" PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
