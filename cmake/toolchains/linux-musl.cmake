# What a static-PIE Linux program on musl (Debian's musl-dev, and
# musl-dev:ARCH for another processor) needs. The toolchain file that
# includes this names the processor (CMAKE_SYSTEM_PROCESSOR) and Debian's
# names for its tools:
#
#   NUMDEMO_GNU_TRIPLET   the prefix of its cross GCC and binutils
#                         (arm-linux-gnueabi-gcc)
#   NUMDEMO_MUSL_TRIPLET  musl's directory under /usr/lib
#                         (arm-linux-musleabi)
#
# Such a program runs on any Linux of its processor: no dynamic linker, no
# shared library.
set(CMAKE_SYSTEM_NAME Linux)
set(NUMDEMO_STATIC_PIE ON)

# The C driver compiles C++ too, and links no C++ runtime: the program needs
# none. CMake finds the binary tools by the name of a C++ compiler only.
set(CMAKE_CXX_COMPILER ${NUMDEMO_GNU_TRIPLET}-gcc)
set(CMAKE_STRIP ${NUMDEMO_GNU_TRIPLET}-strip)
set(CMAKE_OBJCOPY ${NUMDEMO_GNU_TRIPLET}-objcopy)
set(CMAKE_READELF ${NUMDEMO_GNU_TRIPLET}-readelf)

# Debian's specs file for musl's headers and libraries, then the project's
# for a static PIE, whose start files come from musl's directory first.
# -static makes the driver link libgcc and the C library as one group, so
# that each finds what it needs of the other. Quoted: the flags reach a
# shell, and the sources may be in a folder whose name has a space.
set(musl /usr/lib/${NUMDEMO_MUSL_TRIPLET})
set(CMAKE_CXX_FLAGS_INIT "-specs=${musl}/musl-gcc.specs")
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-static -B${musl}/ \"-specs=${CMAKE_CURRENT_LIST_DIR}/musl-static-pie.specs\"")
