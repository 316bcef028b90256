# The documents that ship with the program, made from doc/ and windows/:
#
#   NUMDEMO_MANUAL_PAGE      numdemo.1.gz, compressed as Debian has it
#   NUMDEMO_CHANGELOG        changelog.gz, the same
#   NUMDEMO_WINDOWS_README   README.txt for the zip, with CR LF line ends so
#                            that Notepad shows it as written
include_guard(GLOBAL)

if(WIN32)
  file(READ ${PROJECT_SOURCE_DIR}/tests/report.txt NUMDEMO_REPORT)
  # Indented, and with CR LF line ends as NEWLINE_STYLE gives the rest.
  string(REGEX REPLACE "([^\n]+)" "    \\1" NUMDEMO_REPORT "${NUMDEMO_REPORT}")
  string(REPLACE "\n" "\r\n" NUMDEMO_REPORT "${NUMDEMO_REPORT}")
  set(package_name ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
  configure_file(${PROJECT_SOURCE_DIR}/windows/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
  set(NUMDEMO_WINDOWS_README ${CMAKE_CURRENT_BINARY_DIR}/README.txt)
  return()
endif()

# No name or time in the gzip header.
configure_file(${PROJECT_SOURCE_DIR}/doc/numdemo.1.in numdemo.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/doc/changelog.in changelog @ONLY)
find_program(NUMDEMO_GZIP gzip REQUIRED)
add_custom_command(OUTPUT numdemo.1.gz changelog.gz
  COMMAND ${NUMDEMO_GZIP} -9nkf numdemo.1 changelog
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/numdemo.1 ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_target(docs ALL DEPENDS numdemo.1.gz changelog.gz)
set(NUMDEMO_MANUAL_PAGE ${CMAKE_CURRENT_BINARY_DIR}/numdemo.1.gz)
set(NUMDEMO_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
