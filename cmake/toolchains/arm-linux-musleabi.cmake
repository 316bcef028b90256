# A static-PIE 32-bit Arm Linux program on musl, for every 32-bit Arm Linux
# from ARMv5 up: built from Debian's armel musl (ARMv5TE, Thumb-1, floating
# point in software), it runs on soft- and hard-float systems alike, a
# Raspberry Pi Zero or 1 (ARMv6) among them. Run under qemu-user-static on
# the oldest processor it promises, an ARM926 (ARMv5TE), so that an
# instruction of a newer one fails the tests.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(NUMDEMO_GNU_TRIPLET arm-linux-gnueabi)
set(NUMDEMO_MUSL_TRIPLET arm-linux-musleabi)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm-static -cpu arm926)
