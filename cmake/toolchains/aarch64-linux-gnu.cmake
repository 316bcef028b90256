# Cross-build for 64-bit Arm Linux with Debian's cross compiler
# (g++-aarch64-linux-gnu); run the result under qemu's user mode
# (qemu-user), with the Arm C library that the cross compiler links with.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(NUMDEMO_GNU_TRIPLET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${NUMDEMO_GNU_TRIPLET})
