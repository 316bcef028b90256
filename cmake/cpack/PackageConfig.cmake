# Read by cpack for each package it makes (CPACK_PROJECT_CONFIG_FILE).
#
# The scripts that make the packages the same bytes anywhere
# (CPACK_PRE_BUILD_SCRIPTS, CPACK_POST_BUILD_SCRIPTS) came in CPack 3.19;
# an older one would skip them without a word and make other packages.
if(CMAKE_VERSION VERSION_LESS 3.19)
  message(FATAL_ERROR "Making numdemo's packages needs CPack 3.19 or later; "
    "this is ${CMAKE_VERSION}. The program itself builds and tests with this CMake.")
endif()

# The zip's time stamps are local times, and the tools that CPack runs
# (dpkg-shlibdeps, rpmbuild) speak the user's language: the packages are
# the same whatever the packer's time zone and locale. The user's LC_CTYPE
# stays, which CPack's archives need to read a path with letters outside
# ASCII.
set(ENV{TZ} UTC0)
if(DEFINED ENV{LC_ALL})
  set(ENV{LC_CTYPE} "$ENV{LC_ALL}")
  unset(ENV{LC_ALL})
endif()
unset(ENV{LANGUAGE})
foreach(category LC_MESSAGES LC_COLLATE LC_NUMERIC LC_TIME)
  set(ENV{${category}} C)
endforeach()
