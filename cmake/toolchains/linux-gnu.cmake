# What a Linux program on glibc, cross-built with Debian's cross compiler,
# needs. The toolchain file that includes this names the processor
# (CMAKE_SYSTEM_PROCESSOR) and NUMDEMO_GNU_TRIPLET, the prefix of the cross
# GCC (aarch64-linux-gnu-g++), whose C library and headers are under
# /usr/NUMDEMO_GNU_TRIPLET: the same directory that qemu's user mode takes
# (-L) to run the program with the C library it was linked with.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_CXX_COMPILER ${NUMDEMO_GNU_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${NUMDEMO_GNU_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
