# numdemo_harden(TARGET): builds TARGET as the distributions build their
# programs, with what the compiler and linker take of it.
#
# With GCC or Clang on ELF: _FORTIFY_SOURCE (a checked printf), a stack
# protector, stack-clash protection, format-security errors, control-flow
# protection (-fcf-protection on x86, return-address signing on Arm), PIE
# and full RELRO. With MinGW-w64: what Microsoft's linker gives a console
# program by default. Sets, for the tests:
#
#   NUMDEMO_CHECKED_PRINTF  a generator expression that is "fortified" in the
#                           builds whose program calls __printf_chk
#   NUMDEMO_CET_MARKED      true if the program is marked for Intel's IBT and
#                           shadow stack: only where the system's start files
#                           are marked too, since the linker keeps a marking
#                           only if every object has it
include_guard(GLOBAL)
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)

# A flag passes only if the compiler takes it without a word: a compiler may
# just warn about a flag it does not know, or one for another processor
# (Clang for x86 does so with -mbranch-protection).
macro(numdemo_check_flag flag var)
  set(CMAKE_REQUIRED_FLAGS "-Werror ${ARGN}")
  check_cxx_compiler_flag("${flag}" ${var})
  unset(CMAKE_REQUIRED_FLAGS)
endmacro()

function(numdemo_harden target)
  if(MINGW)
    # Allowed to run under Terminal Services as it is, and with no table of
    # structured exception handlers: nothing in the program registers one
    # (MinGW's i686 code unwinds with DWARF).
    target_link_options(${target} PRIVATE LINKER:--tsaware LINKER:--no-seh)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()

  # Leave _FORTIFY_SOURCE alone where the compiler (as Ubuntu's does when
  # optimising) or CXXFLAGS define it already: a second, different value
  # is a "redefined" warning. It needs optimisation, hence the configs.
  set(optimised $<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>)
  set(CMAKE_REQUIRED_FLAGS -O2)
  set(CMAKE_TRY_COMPILE_CONFIGURATION ${CMAKE_BUILD_TYPE})
  check_cxx_source_compiles("#ifdef _FORTIFY_SOURCE\n#error\n#endif\nint main() {}"
    NUMDEMO_FORTIFY_SOURCE_UNDEFINED)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_TRY_COMPILE_CONFIGURATION)
  if(NUMDEMO_FORTIFY_SOURCE_UNDEFINED)
    target_compile_definitions(${target} PRIVATE $<${optimised}:_FORTIFY_SOURCE=3>)
  endif()
  # The checked printf that this gives is glibc's (musl has none), and for
  # C++ it needs GCC's __builtin_va_arg_pack, which Clang has not: elsewhere,
  # and in builds that do not optimise, the program calls plain printf.
  check_cxx_source_compiles("#include <stdio.h>\n#ifndef __GLIBC__\n#error\n#endif\nint main() {}"
    NUMDEMO_HAS_GLIBC)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NUMDEMO_HAS_GLIBC)
    set(NUMDEMO_CHECKED_PRINTF $<${optimised}:fortified> PARENT_SCOPE)
  endif()

  numdemo_check_flag(-fstack-protector-strong NUMDEMO_HAS_STACK_PROTECTOR)
  # Not for WebAssembly: wasi-libc has no canary to check against, and a
  # return address is never in the linear memory that an array overruns.
  if(NUMDEMO_HAS_STACK_PROTECTOR AND NOT NUMDEMO_WASI)
    target_compile_options(${target} PRIVATE -fstack-protector-strong)
  endif()
  # Leaves no mark in a program without frames large enough to probe.
  numdemo_check_flag(-fstack-clash-protection NUMDEMO_HAS_STACK_CLASH_PROTECTION)
  if(NUMDEMO_HAS_STACK_CLASH_PROTECTION)
    target_compile_options(${target} PRIVATE -fstack-clash-protection)
  endif()
  # GCC takes it only together with -Wformat.
  numdemo_check_flag(-Werror=format-security NUMDEMO_HAS_FORMAT_SECURITY -Wformat)
  if(NUMDEMO_HAS_FORMAT_SECURITY)
    target_compile_options(${target} PRIVATE -Wformat -Werror=format-security)
  endif()

  # The rest is for programs that run on a processor: a WebAssembly
  # module's code and call stack are outside the memory it can write, and
  # wasm-ld takes -z relro and -pie without a word.
  if(NUMDEMO_WASI)
    return()
  endif()

  # Only compilers for x86 take the first, only those for Arm the second.
  numdemo_check_flag(-fcf-protection NUMDEMO_HAS_CF_PROTECTION)
  numdemo_check_flag(-mbranch-protection=standard NUMDEMO_HAS_BRANCH_PROTECTION)
  if(NUMDEMO_HAS_CF_PROTECTION)
    target_compile_options(${target} PRIVATE -fcf-protection)
    # The linker refuses, with this, to link objects that are not all marked.
    set(CMAKE_REQUIRED_FLAGS -fcf-protection)
    check_linker_flag(CXX "LINKER:-z,cet-report=error" NUMDEMO_CET_MARKED)
    unset(CMAKE_REQUIRED_FLAGS)
  elseif(NUMDEMO_HAS_BRANCH_PROTECTION)
    target_compile_options(${target} PRIVATE -mbranch-protection=standard)
  endif()

  check_linker_flag(CXX "LINKER:-z,relro,-z,now" NUMDEMO_HAS_FULL_RELRO)
  if(NUMDEMO_HAS_FULL_RELRO)
    target_link_options(${target} PRIVATE "LINKER:-z,relro,-z,now")
  endif()
  check_pie_supported(LANGUAGES CXX)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
