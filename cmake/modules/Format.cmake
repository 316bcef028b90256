# A test, "format" (label lint), that fails where a source of the project's
# programs is not laid out as .clang-format says. NUMDEMO_CLANG_FORMAT names
# the clang-format to run; without it there is no such test.
include_guard(GLOBAL)

set(NUMDEMO_CLANG_FORMAT "" CACHE STRING
  "clang-format to check the layout of the sources with, as a test")
if(NOT NUMDEMO_CLANG_FORMAT)
  return()
endif()

# The C++ sources of every target in the tree, wherever it is defined.
set(sources "")
set(directories ${PROJECT_SOURCE_DIR})
while(directories)
  list(POP_FRONT directories directory)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  list(APPEND directories ${subdirectories})
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    # An interface library has no sources of its own to compile.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(target_sources ${target} SOURCES)
    get_target_property(target_directory ${target} SOURCE_DIR)
    foreach(source IN LISTS target_sources)
      if(source MATCHES "[.](cpp|h|hpp)$")
        get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${target_directory}")
        list(APPEND sources ${source})
      endif()
    endforeach()
  endforeach()
endwhile()
list(REMOVE_DUPLICATES sources)

add_test(NAME format COMMAND ${NUMDEMO_CLANG_FORMAT} --dry-run --Werror ${sources})
set_tests_properties(format PROPERTIES LABELS lint)
