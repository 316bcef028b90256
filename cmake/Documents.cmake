# The documents that ship with the program, made from doc/ and windows/:
#
#   NUMDEMO_MANUAL_PAGE      numdemo.1.gz, compressed as Debian has it
#   NUMDEMO_CHANGELOG        changelog.gz, the same
#   NUMDEMO_WINDOWS_README   README.txt for the zip, with CR LF line ends so
#                            that Notepad shows it as written
#
# Both the manual page and README.txt show the report line by line with
# the format that wrote each line, doc/conversions.txt; the manual page is
# dated by the changelog's top entry.
include_guard(GLOBAL)

file(READ ${PROJECT_SOURCE_DIR}/doc/conversions.txt NUMDEMO_CONVERSIONS)
string(REGEX REPLACE "\n$" "" NUMDEMO_CONVERSIONS "${NUMDEMO_CONVERSIONS}")

if(WIN32)
  # Indented, and with CR LF line ends as NEWLINE_STYLE gives the rest.
  string(REGEX REPLACE "([^\n]+)" "    \\1" NUMDEMO_CONVERSIONS "${NUMDEMO_CONVERSIONS}")
  string(REPLACE "\n" "\r\n" NUMDEMO_CONVERSIONS "${NUMDEMO_CONVERSIONS}")
  set(package_name ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
  configure_file(${PROJECT_SOURCE_DIR}/windows/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
  set(NUMDEMO_WINDOWS_README ${CMAKE_CURRENT_BINARY_DIR}/README.txt)
  return()
endif()

# troff reads a backslash as an escape: \e writes one.
string(REPLACE "\\" "\\e" NUMDEMO_CONVERSIONS "${NUMDEMO_CONVERSIONS}")
# The date of the top entry, "Tue, 22 Dec 2026 ...", as 2026-12-22.
file(STRINGS ${PROJECT_SOURCE_DIR}/doc/changelog signature REGEX "^ -- " LIMIT_COUNT 1)
if(NOT signature MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "doc/changelog: no date in its top entry's last line: ${signature}")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${month}" length)
if(length EQUAL 1)
  set(month 0${month})
endif()
set(NUMDEMO_DATE ${year}-${month}-${day})
configure_file(${PROJECT_SOURCE_DIR}/doc/numdemo.1.in numdemo.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/doc/changelog changelog COPYONLY)

# No name or time in the gzip header.
find_program(NUMDEMO_GZIP gzip REQUIRED)
add_custom_command(OUTPUT numdemo.1.gz changelog.gz
  COMMAND ${NUMDEMO_GZIP} -9nkf numdemo.1 changelog
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/numdemo.1 ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_target(docs ALL DEPENDS numdemo.1.gz changelog.gz)
set(NUMDEMO_MANUAL_PAGE ${CMAKE_CURRENT_BINARY_DIR}/numdemo.1.gz)
set(NUMDEMO_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
