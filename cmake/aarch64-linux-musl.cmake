# A static-PIE 64-bit Arm Linux program on musl (Debian's musl-dev:arm64),
# which runs on any Linux of its processor: no dynamic linker, no shared
# library. Run under qemu's user mode, which needs nothing of the target's
# besides: its static build (qemu-user-static), which runs alone in an empty
# root too.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(NUMDEMO_STATIC_PIE ON)

# The C driver compiles C++ too, and links no C++ runtime: the program needs
# none.
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-gcc)
# CMake finds the binary tools by the name of a C++ compiler only.
set(CMAKE_STRIP aarch64-linux-gnu-strip)
set(CMAKE_OBJCOPY aarch64-linux-gnu-objcopy)
set(CMAKE_READELF aarch64-linux-gnu-readelf)
set(musl /usr/lib/aarch64-linux-musl)
set(CMAKE_CXX_FLAGS_INIT "-specs=${musl}/musl-gcc.specs")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-B${musl}/ -specs=${CMAKE_CURRENT_LIST_DIR}/musl-static-pie.specs")

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
