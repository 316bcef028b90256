# Build for WebAssembly: a WASI command module (preview 1) on Debian's
# wasi-libc, compiled by Clang and linked by its lld; run under Node.js's
# node:wasi (wasi-run.mjs, beside this file), which only the tests need.
#
# A system of its own to CMake only from 3.31 on, which older ones would
# call unknown at every check: to CMake it is a system without an OS.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(NUMDEMO_WASI ON)

set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# The program calls the C library alone, and there is no C++ library for
# WASI to link; no names in the module, nor the compiler's version.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostdlib++ -fuse-ld=lld -Wl,--strip-all")
# No -O on the link line (CMake would pass the build type's): with one,
# clang runs binaryen's wasm-opt on the module wherever binaryen is
# installed, and the module's bytes would depend on that.
set(CMAKE_CXX_LINK_EXECUTABLE
  "<CMAKE_CXX_COMPILER> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")

# Node.js calls node:wasi experimental on standard error, where the
# program writes nothing.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-warnings ${CMAKE_CURRENT_LIST_DIR}/wasi-run.mjs)
