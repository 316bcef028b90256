# Cross-build for Debian's armhf, 32-bit Arm Linux on glibc with floating
# point in hardware (ARMv7, Thumb-2, VFPv3-D16: a Raspberry Pi 2 or later
# on a 32-bit system), with Debian's cross compiler
# (g++-arm-linux-gnueabihf); run the result under qemu's user mode on an
# ARMv7 processor (a Cortex-A7, a Pi 2's), with the Arm C library of
# libc6:armhf. Debian's armhf start files and loader are ARMv7's: a Pi Zero
# or 1 (ARMv6) needs the static program instead.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
# rpm's name for it.
set(NUMDEMO_RPM_ARCHITECTURE armv7hl)

set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabihf -cpu cortex-a7)
