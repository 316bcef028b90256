# A static-PIE 64-bit Arm Linux program on musl, for any Linux of its
# processor. Run under qemu's user mode in its static build
# (qemu-user-static), which needs no Arm library, and so runs alone in an
# empty root too.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(NUMDEMO_GNU_TRIPLET aarch64-linux-gnu)
set(NUMDEMO_MUSL_TRIPLET aarch64-linux-musl)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
