# What a static-PIE Linux program on musl (Debian's musl-dev, and
# musl-dev:ARCH for another processor) needs, for the processor that the
# toolchain file that includes this names in CMAKE_SYSTEM_PROCESSOR. Such a
# program runs on any Linux of its processor: no dynamic linker, no shared
# library.
set(CMAKE_SYSTEM_NAME Linux)
set(NUMDEMO_STATIC_PIE ON)

# The C driver compiles C++ too, and links no C++ runtime: the program needs
# none. CMake finds the binary tools by the name of a C++ compiler only.
set(gnu ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)
set(CMAKE_CXX_COMPILER ${gnu}-gcc)
set(CMAKE_STRIP ${gnu}-strip)
set(CMAKE_OBJCOPY ${gnu}-objcopy)
set(CMAKE_READELF ${gnu}-readelf)

# Debian's specs file for musl's headers and libraries, then the project's
# for a static PIE, whose start files come from musl's directory first.
set(musl /usr/lib/${CMAKE_SYSTEM_PROCESSOR}-linux-musl)
set(CMAKE_CXX_FLAGS_INIT "-specs=${musl}/musl-gcc.specs")
# Quoted: the flags reach a shell, and the sources may be in a folder whose
# name has a space.
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-B${musl}/ \"-specs=${CMAKE_CURRENT_LIST_DIR}/musl-static-pie.specs\"")
