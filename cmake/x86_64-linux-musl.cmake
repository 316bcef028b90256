# A static-PIE x86-64 Linux program on musl (Debian's musl-dev), which runs
# on any Linux of its processor: no dynamic linker, no shared library.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(NUMDEMO_STATIC_PIE ON)

# The C driver compiles C++ too, and links no C++ runtime: the program needs
# none.
set(CMAKE_CXX_COMPILER x86_64-linux-gnu-gcc)
# CMake finds the binary tools by the name of a C++ compiler only.
set(CMAKE_STRIP x86_64-linux-gnu-strip)
set(CMAKE_OBJCOPY x86_64-linux-gnu-objcopy)
set(CMAKE_READELF x86_64-linux-gnu-readelf)
set(musl /usr/lib/x86_64-linux-musl)
set(CMAKE_CXX_FLAGS_INIT "-specs=${musl}/musl-gcc.specs")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-B${musl}/ -specs=${CMAKE_CURRENT_LIST_DIR}/musl-static-pie.specs")
