# Windows, the program cross-built with MinGW-w64 and run under Wine: the
# tests of this platform alone. Included by tests/CMakeLists.txt, whose
# functions it uses.

set(platform wine)
set(libc msvcrt)
set(linked dynamic)
set(packaged_numdemo ${top}/$<TARGET_FILE_NAME:numdemo>)
# The Windows objdump reads the program's headers and import table.
set(bintool ${CMAKE_OBJDUMP})

if(CMAKE_CROSSCOMPILING_EMULATOR)
  # Wine keeps its state in a prefix and says so on standard error the first
  # time it makes one: make a private one in the build tree before anything
  # runs under it, and keep Wine's own messages out of the program's
  # standard error. Wine 10 also complains where it finds no runtime
  # directory, as a desktop login gives one: give it a private one. Every
  # test runs so.
  set(test_environment
    WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wine
    XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/wine-runtime
    WINEDEBUG=-all
    "WINEDLLOVERRIDES=mscoree,mshtml=")
  # A program that finds no wineserver running starts one, with Wine's own
  # processes (services.exe, explorer.exe, ...), and they keep its
  # standard error: what they say later, a crash of theirs, lands in that
  # test's. So wine-prefix starts them here, their output in wine.log,
  # with a wineserver that stays up to 60 s after its last program (one
  # left by a run cut short is ended first), and wine-stop ends them.
  add_test(NAME wine-prefix
    COMMAND sh -c "mkdir -p -m 700 \"$XDG_RUNTIME_DIR\" \"$WINEPREFIX\" && { wineserver -k; wineserver -w; wineserver -p60 && \"$@\"; } </dev/null >wine.log 2>&1 || { cat wine.log; exit 1; }"
            sh ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
  add_test(NAME wine-stop COMMAND sh -c "wineserver -k 2>/dev/null; wineserver -w")
  set_tests_properties(wine-prefix PROPERTIES
    FIXTURES_SETUP wine ENVIRONMENT "${test_environment}")
  set_tests_properties(wine-stop PROPERTIES
    FIXTURES_CLEANUP wine ENVIRONMENT "${test_environment}")
  set(test_fixtures wine)
endif()

# The program itself: a console program of the processor and format that a
# helper built with the same tools has, hardened, with its version.
numdemo_test(executable ${checks}/check-exe.sh ${CMAKE_OBJDUMP}
  $<TARGET_FILE:numdemo> $<TARGET_FILE:strerror> ${PROJECT_VERSION} "${PROJECT_DESCRIPTION}")

# The zip's README.txt and README.cs.txt, as they are in it.
if(package)
  numdemo_document(package-readme-txt ${top}/README.txt doc/conversions.txt PACKAGED)
  numdemo_document(package-readme-cs-txt ${top}/README.cs.txt "${czech}" PACKAGED)
endif()
