# Linux, on this machine or under qemu (linux-arm64, linux-armhf and the
# static builds), whose program is an ELF one: the tests of this platform
# alone. Included by tests/CMakeLists.txt, whose functions it uses.

if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(platform qemu)
else()
  set(platform linux)
endif()
if(NUMDEMO_HAS_GLIBC)
  set(libc glibc)
else()
  # The static builds' C library.
  set(libc musl)
endif()
if(NUMDEMO_STATIC_PIE)
  set(linked static)
else()
  set(linked dynamic)
endif()
set(packaged_numdemo ${top}/${CMAKE_INSTALL_BINDIR}/numdemo)

# The program itself, as the hardening and the platform make it: an ELF
# program, whose headers readelf reads. A helper built with the same tools
# shows what processor and format it must be for.
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  set(bintool ${CMAKE_READELF})
  if(NUMDEMO_STATIC_PIE)
    set(needed "")
  elseif(NUMDEMO_HAS_GLIBC AND NOT NUMDEMO_SANITIZE)
    set(needed libc.so.6)
  else()
    # The sanitizers' runtimes need more.
    set(needed -)
  endif()
  if(NUMDEMO_CET_MARKED)
    set(cet cet)
  else()
    set(cet -)
  endif()
  # NEEDED and the last argument may be empty: one argument each still.
  numdemo_test(executable ${checks}/check-elf.sh ${CMAKE_READELF}
    $<TARGET_FILE:numdemo> $<TARGET_FILE:strerror> "$<1:${needed}>" ${cet}
    "$<1:${NUMDEMO_CHECKED_PRINTF}>")
endif()

# Runs the program for many questions at once, for the web build's
# comparison of the module with the program built here (its native
# build, an ExternalProject, builds this).
if(TARGET numdemo-try)
  add_executable(answers helpers/answers.cpp)
  target_compile_features(answers PRIVATE cxx_std_17)
endif()

# The README's way to take an install away again.
numdemo_test(uninstall ${checks}/check-install.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
  ${PROJECT_SOURCE_DIR}/README.md)

# The manual pages as man lays them out, with no macro it does not know and
# no line it cannot lay out, and the report in each as the program writes
# it.
numdemo_test(manual-page ${checks}/check-manual.sh ${NUMDEMO_MANUAL_PAGE})
numdemo_test(manual-page-cs ${checks}/check-manual.sh ${NUMDEMO_MANUAL_PAGE_CS})
numdemo_document(manual-page-report ${NUMDEMO_MANUAL_PAGE} doc/conversions.txt)
numdemo_document(manual-page-cs-report ${NUMDEMO_MANUAL_PAGE_CS} "${czech}")
