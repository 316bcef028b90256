# Cross-build for Debian's armhf, 32-bit Arm Linux on glibc with floating
# point in hardware (ARMv7, Thumb-2, VFPv3-D16: a Raspberry Pi 2 or later
# on a 32-bit system), with Debian's cross compiler
# (g++-arm-linux-gnueabihf); run the result under qemu's user mode on an
# ARMv7 processor (a Cortex-A7, a Pi 2's), with the Arm C library of
# libc6:armhf. Debian's armhf start files and loader are ARMv7's: a Pi Zero
# or 1 (ARMv6) needs the static program instead.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
# rpm's name for it.
set(NUMDEMO_RPM_ARCHITECTURE armv7hl)
set(NUMDEMO_GNU_TRIPLET arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/${NUMDEMO_GNU_TRIPLET} -cpu cortex-a7)
