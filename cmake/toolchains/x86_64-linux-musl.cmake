# A static-PIE x86-64 Linux program on musl, for any Linux of its processor.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(NUMDEMO_GNU_TRIPLET x86_64-linux-gnu)
set(NUMDEMO_MUSL_TRIPLET x86_64-linux-musl)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
