# The documents that ship with the program, made from doc/ and windows/,
# in English and in Czech (the .cs. files, which po4a makes from the
# English ones and po/cs.po):
#
#   NUMDEMO_MANUAL_PAGE         numdemo.1.gz, compressed as Debian has it
#   NUMDEMO_MANUAL_PAGE_CS      numdemo.cs.1.gz, the Czech one
#   NUMDEMO_CHANGELOG           changelog.gz, the same
#   NUMDEMO_WINDOWS_README      README.txt for the zip, with CR LF line ends
#                               so that Notepad shows it as written
#   NUMDEMO_WINDOWS_README_CS   README.cs.txt, the Czech one, in UTF-8 with
#                               a byte order mark, by which Notepad knows it
#
# The manual pages and the READMEs show the report line by line with the
# format that wrote each line, doc/conversions.txt (doc/conversions.cs.txt
# in Czech); the manual pages are dated by the changelog's top entry.
include_guard(GLOBAL)

# The table of the report's lines in doc/FILE, as NUMDEMO_CONVERSIONS.
function(numdemo_conversions file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/${file})
  file(READ ${PROJECT_SOURCE_DIR}/doc/${file} conversions)
  string(REGEX REPLACE "\n$" "" conversions "${conversions}")
  if(WIN32)
    # Indented, as the README shows its examples.
    string(REGEX REPLACE "([^\n]+)" "    \\1" conversions "${conversions}")
  else()
    # troff reads a backslash as an escape: \e writes one.
    string(REPLACE "\\" "\\e" conversions "${conversions}")
  endif()
  set(NUMDEMO_CONVERSIONS "${conversions}" PARENT_SCOPE)
endfunction()

# Writes doc/ or windows/SOURCE to OUTPUT as configure_file(@ONLY) would,
# with FIRST before it and, given CRLF, CR LF line ends; only where that
# changes OUTPUT, so that nothing is made again for nothing. (configure_file
# cannot put a line before the file, and CMake 3.18's file(CONFIGURE)
# refuses a ">" in what it writes.)
function(numdemo_configure source output first)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${source})
  file(READ ${PROJECT_SOURCE_DIR}/${source} content)
  string(CONFIGURE "${first}${content}" content @ONLY)
  if(ARGV3 STREQUAL "CRLF")
    string(REPLACE "\n" "\r\n" content "${content}")
  endif()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${output})
  if(EXISTS ${output})
    file(READ ${output} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${output} "${content}")
endfunction()

if(NUMDEMO_WASI)
  # The web zip's READMEs are web/README.txt and web/README.cs.txt as they
  # are.
  return()
endif()
if(WIN32)
  set(package_name ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
  numdemo_conversions(conversions.txt)
  numdemo_configure(windows/README.txt.in README.txt "" CRLF)
  numdemo_conversions(conversions.cs.txt)
  string(ASCII 239 187 191 bom)
  numdemo_configure(windows/README.cs.txt.in README.cs.txt "${bom}" CRLF)
  set(NUMDEMO_WINDOWS_README ${CMAKE_CURRENT_BINARY_DIR}/README.txt)
  set(NUMDEMO_WINDOWS_README_CS ${CMAKE_CURRENT_BINARY_DIR}/README.cs.txt)
  return()
endif()
# The date of the top entry, "Tue, 22 Dec 2026 ...", as 2026-12-22.
file(STRINGS ${PROJECT_SOURCE_DIR}/doc/changelog signature REGEX "^ -- " LIMIT_COUNT 1 ENCODING UTF-8)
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
numdemo_conversions(conversions.txt)
numdemo_configure(doc/numdemo.1.in numdemo.1 "")
# The Czech page says it is UTF-8 in its first line, where man looks for it
# first: /usr/share/man/cs alone would make it Latin-2.
numdemo_conversions(conversions.cs.txt)
numdemo_configure(doc/numdemo.cs.1.in numdemo.cs.1 "'\\\" -*- coding: UTF-8 -*-\n")
configure_file(${PROJECT_SOURCE_DIR}/doc/changelog changelog COPYONLY)

# No name or time in the gzip header.
find_program(NUMDEMO_GZIP gzip REQUIRED)
add_custom_command(OUTPUT numdemo.1.gz numdemo.cs.1.gz changelog.gz
  COMMAND ${NUMDEMO_GZIP} -9nkf numdemo.1 numdemo.cs.1 changelog
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/numdemo.1 ${CMAKE_CURRENT_BINARY_DIR}/numdemo.cs.1
          ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_target(docs ALL DEPENDS numdemo.1.gz numdemo.cs.1.gz changelog.gz)
set(NUMDEMO_MANUAL_PAGE ${CMAKE_CURRENT_BINARY_DIR}/numdemo.1.gz)
set(NUMDEMO_MANUAL_PAGE_CS ${CMAKE_CURRENT_BINARY_DIR}/numdemo.cs.1.gz)
set(NUMDEMO_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
