# The release packages, made by CPack from the install rules:
#
#   a program linked static-PIE (NUMDEMO_STATIC_PIE, which its toolchain file
#   sets): a tarball, for any Linux of its processor
#   any other Linux build: a Debian package and an RPM, for the distributions
#   whose C library the program was linked with
#   Windows: a zip
#   WebAssembly (NUMDEMO_WASI): a zip of the page, the module and a README
#
# They are the same bytes whoever makes them, wherever, under any umask,
# locale or time zone, as long as SOURCE_DATE_EPOCH is the same: see the
# scripts that CPack runs, in cmake/cpack/. Sets, for the tests, the file names of the packages in the
# build tree:
#
#   NUMDEMO_ARCHIVE  the tarball or the zip, whose files are in a folder of
#                    the same name less its extension; empty if none
#   NUMDEMO_DEB      the Debian package; empty if none
#   NUMDEMO_DEB_ARCHITECTURE  its architecture, as Debian names it
#   NUMDEMO_RPM      the RPM; empty if none
#   NUMDEMO_RPM_ARCHITECTURE  its architecture, as rpm names it
#   NUMDEMO_NO_RPM   why CPack makes no RPM where there would be one (whose
#                    name NUMDEMO_RPM still gives), for the RPM's tests to
#                    skip with (an environment variable's value: no
#                    semicolon, which would end it); empty if it makes one
include_guard(GLOBAL)

set(CPACK_PACKAGE_CONTACT "numdemo maintainers <maintainers@users.noreply.c-seed-5ea7e5e5.example>")
# The RPM's Vendor, which CPack would give as "Humanity".
set(CPACK_PACKAGE_VENDOR "numdemo maintainers")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/doc/description.txt)
set(CPACK_STRIP_FILES ON)
# Beside each package, PACKAGE.sha256: its SHA-256 and its name, as
# sha256sum -c reads them.
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/../cpack/PackageConfig.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/../cpack/PackageStaged.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/../cpack/PackageBuilt.cmake)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # The processor too: there is a tarball for each.
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
endif()

set(NUMDEMO_ARCHIVE "")
set(NUMDEMO_DEB "")
set(NUMDEMO_RPM "")
set(NUMDEMO_NO_RPM "")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
elseif(NUMDEMO_WASI)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME web)
  # The module is stripped as it is linked, and the system's strip does not
  # know WebAssembly.
  set(CPACK_STRIP_FILES OFF)
elseif(NUMDEMO_STATIC_PIE OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR TGZ)
else()
  set(CPACK_GENERATOR DEB RPM)
  if(CMAKE_BINARY_DIR MATCHES " ")
    set(NUMDEMO_NO_RPM "CPack's RPM generator refuses a build directory whose path has a space (build in one without spaces to make the RPM)")
    message(STATUS "No RPM: ${NUMDEMO_NO_RPM}")
    set(CPACK_GENERATOR DEB)
  endif()

  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Named for the processor that the program is built for, not the one that
  # builds it.
  find_program(NUMDEMO_DPKG_ARCHITECTURE dpkg-architecture)
  if(NUMDEMO_DPKG_ARCHITECTURE)
    execute_process(
      COMMAND ${NUMDEMO_DPKG_ARCHITECTURE} -t ${CMAKE_LIBRARY_ARCHITECTURE} -q DEB_HOST_ARCH
      OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE failed ERROR_VARIABLE error)
    if(failed)
      message(FATAL_ERROR "dpkg-architecture does not know ${CMAKE_LIBRARY_ARCHITECTURE}: ${error}")
    endif()
  endif()

  set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
  # As rpm names the processor, which a toolchain file may give where it is
  # not CMake's name for it (rpm's armv7hl is 32-bit Arm with floating point
  # in hardware).
  if(NOT NUMDEMO_RPM_ARCHITECTURE)
    set(NUMDEMO_RPM_ARCHITECTURE ${CMAKE_SYSTEM_PROCESSOR})
  endif()
  set(CPACK_RPM_PACKAGE_ARCHITECTURE ${NUMDEMO_RPM_ARCHITECTURE})
  set(CPACK_RPM_PACKAGE_RELEASE 1)
  # Installed where it was built for, as the distributions' RPMs are: not
  # relocatable, as CPack makes one by default.
  set(CPACK_PACKAGE_RELOCATABLE OFF)
  # The manual pages' directories are the system's, not the package's; the
  # Czech page is marked as Czech, so that rpm can leave it out where its
  # configuration installs no Czech (%_install_langs).
  set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/man /usr/share/man/man1 /usr/share/man/cs /usr/share/man/cs/man1)
  set(CPACK_RPM_USER_FILELIST "%lang(cs) /usr/share/man/cs/man1/numdemo.1.gz")
  # The RPM's %changelog: doc/changelog's entries as rpm writes them, each
  # headed by its date, its signer and its version and release (without
  # one, CPack writes an entry of its own, dated 2010). A % in the text is
  # written %%, which rpmbuild reads as one.
  set(changelog "")
  file(STRINGS ${PROJECT_SOURCE_DIR}/doc/changelog lines ENCODING UTF-8)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/changelog)
  foreach(line IN LISTS lines)
    string(REPLACE "%" "%%" line "${line}")
    if(line MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\)")
      set(version ${CMAKE_MATCH_1})
      set(text "")
    elseif(line MATCHES "^  \\* (.*)")
      string(APPEND text "- ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^ -- (.+)  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
      string(APPEND changelog "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5} "
        "${CMAKE_MATCH_1} - ${version}-${CPACK_RPM_PACKAGE_RELEASE}\n${text}\n")
    elseif(line MATCHES "^  +(.*)")
      string(APPEND text "  ${CMAKE_MATCH_1}\n")
    elseif(NOT line STREQUAL "")
      message(FATAL_ERROR "doc/changelog: a line that is not of Debian's format: ${line}")
    endif()
  endforeach()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/rpm-changelog "${changelog}")
  set(CPACK_RPM_CHANGELOG_FILE ${CMAKE_CURRENT_BINARY_DIR}/rpm-changelog)
  # Nothing in the RPM's header from the machine or the hour that built it,
  # and no /usr/lib/.build-id links that another package may own too.
  set(CPACK_RPM_SPEC_MORE_DEFINE
    "%define packager ${CPACK_PACKAGE_CONTACT}
%define _buildhost reproducible
%define _build_id_links none
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1")
endif()

# include() leaves CPACK_GENERATOR set to the source package's generators.
set(generators ${CPACK_GENERATOR})
include(CPack)

if(generators MATCHES "TGZ|ZIP")
  set(extension .tar.gz)
  if(generators STREQUAL "ZIP")
    set(extension .zip)
  endif()
  # include() leaves CPACK_PACKAGE_FILE_NAME set to the source package's.
  set(NUMDEMO_ARCHIVE
    ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME}${extension})
endif()
if(generators MATCHES "DEB")
  set(NUMDEMO_DEB_ARCHITECTURE ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
  set(NUMDEMO_DEB
    ${CPACK_PACKAGE_NAME}_${CPACK_PACKAGE_VERSION}_${NUMDEMO_DEB_ARCHITECTURE}.deb)
endif()
if(generators MATCHES "RPM" OR NUMDEMO_NO_RPM)
  set(NUMDEMO_RPM
    ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}.${CPACK_RPM_PACKAGE_ARCHITECTURE}.rpm)
endif()

# numdemo_strip_comment(TARGET): where the install strips TARGET (as CPack's
# does), removes its .comment too, the compilers' names and versions, as
# Debian's packages have it.
function(numdemo_strip_comment target)
  if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND CMAKE_OBJCOPY)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>\"
          RESULT_VARIABLE failed)
        if(failed)
          message(FATAL_ERROR \"objcopy cannot remove the .comment section: \${failed}\")
        endif()
      endif()")
  endif()
endfunction()
