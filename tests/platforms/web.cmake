# WebAssembly (WASI): the module, run under Node.js, and the web page that
# runs it in each browser engine: the tests of this platform alone.
# Included by tests/CMakeLists.txt, whose functions it uses.

set(platform wasi)
set(libc wasi-libc)
set(linked static)
set(packaged_numdemo ${top}/$<TARGET_FILE_NAME:numdemo>)
# wabt's wasm-objdump reads the module's sections and imports.
find_program(NUMDEMO_WASM_OBJDUMP wasm-objdump REQUIRED)
set(bintool ${NUMDEMO_WASM_OBJDUMP})

# The modules themselves: WASI commands with nothing in them but the
# program.
numdemo_test(executable ${checks}/check-wasm.sh ${bintool} $<TARGET_FILE:numdemo>)
numdemo_test(try-executable ${checks}/check-wasm.sh ${bintool} $<TARGET_FILE:numdemo-try>)

# numdemo-try's module in the zip is the one whose table passed, byte for
# byte.
numdemo_unpacked_test(package-try ${CMAKE_COMMAND} -E compare_files ${top}/numdemo-try.wasm
  $<TARGET_FILE:numdemo-try>)

# The module against the same source built for this machine, with its C
# library: tens of thousands of generated questions.
include(ExternalProject)
set(native ${CMAKE_CURRENT_BINARY_DIR}/native)
ExternalProject_Add(native-try
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${native}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${native} --target numdemo-try answers
  BUILD_BYPRODUCTS ${native}/numdemo-try ${native}/tests/answers
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
numdemo_test(try-differential ${NUMDEMO_NODE} --no-warnings ${checks}/check-try-differential.mjs
  $<TARGET_FILE:numdemo-try> ${native}/numdemo-try ${native}/tests/answers 20000)
set_tests_properties(try-differential PROPERTIES TIMEOUT 600)
# The module against the compiler itself: generated expressions in a C++
# file that the host's compiler builds with UndefinedBehaviorSanitizer.
find_program(NUMDEMO_HOST_CXX NAMES g++ c++ DOC "The C++ compiler of this machine, for the expressions")
numdemo_test(expression-differential ${NUMDEMO_NODE} --no-warnings
  ${checks}/check-expression-differential.mjs $<TARGET_FILE:numdemo-try> ${NUMDEMO_HOST_CXX}
  ${CMAKE_CURRENT_BINARY_DIR}/expressions 1200)
set_tests_properties(expression-differential PROPERTIES TIMEOUT 600)
# Every refusal numdemo-try has is one the page can say in its languages,
# by its name, in the words numdemo-try says it; and so is every reason
# for a flag that made no difference.
numdemo_test(try-messages ${NUMDEMO_NODE} --no-warnings ${checks}/check-try-messages.mjs
  ${data}/try-cases.txt ${PROJECT_SOURCE_DIR}/web/page.html ${PROJECT_SOURCE_DIR}/web/page.cs.html
  ${PROJECT_SOURCE_DIR}/src/refusal.cpp $<TARGET_FILE:numdemo-try> ${data}/try-explained.txt)
# The page's way of running a module, with arguments of any text.
numdemo_test(page-run ${NUMDEMO_NODE} --no-warnings ${checks}/check-page-run.mjs
  ${PROJECT_SOURCE_DIR}/web/run.mjs ${NUMDEMO_NODE_MODULES} $<TARGET_FILE:numdemo-try>
  ${native}/numdemo-try)

# The web page as a learner sees it, in each browser engine: the page just
# built (the zip's is the same bytes), and a page built with another
# module, which must show what that module writes. Each keeps its
# screenshots in its folder under tests/. WebKit's MiniBrowser needs a
# display: xvfb-run gives it one.
add_executable(other-report helpers/other-report.cpp)
set(other_page ${CMAKE_CURRENT_BINARY_DIR}/other-page/numdemo.html)
add_custom_command(OUTPUT ${other_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/other-page
  COMMAND ${NUMDEMO_NODE} ${PROJECT_SOURCE_DIR}/web/build-page.mjs
          ${PROJECT_SOURCE_DIR} ${NUMDEMO_NODE_MODULES} $<TARGET_FILE:other-report>
          $<TARGET_FILE:numdemo-try> ${other_page}
  # The page's target brings the npm packages, which a rule of another
  # directory installs.
  DEPENDS other-report page ${NUMDEMO_PAGE_SOURCES}
  COMMENT "Making a page of another module")
add_custom_target(other-page ALL DEPENDS ${other_page})
find_program(NUMDEMO_XVFB_RUN xvfb-run)
set(check_page ${NUMDEMO_NODE} ${checks}/check-page.mjs)
foreach(engine chromium firefox webkit)
  set(run "")
  if(engine STREQUAL "webkit" AND NUMDEMO_XVFB_RUN)
    set(run ${NUMDEMO_XVFB_RUN} -a -s "-screen 0 1600x3000x24")
  endif()
  set(args ${data}/report.txt ${NUMDEMO_NODE_MODULES})
  numdemo_test(page-${engine} ${run} ${check_page} ${engine} ${NUMDEMO_PAGE} ${args}
    ${CMAKE_CURRENT_BINARY_DIR}/page-${engine} ${other_page} ${data}/other-report.txt)
  # One browser at a time, even where the tests run side by side: each
  # starts many processes.
  set_tests_properties(page-${engine} PROPERTIES TIMEOUT 600 RESOURCE_LOCK browser)
endforeach()
# MiniBrowser paints on the processor: Skia's painting through the
# software OpenGL that Xvfb offers now and then crashes in swrast_dri.so
# ("session deleted because of page crash or hang").
set_tests_properties(page-webkit PROPERTIES ENVIRONMENT WEBKIT_SKIA_ENABLE_CPU_RENDERING=1)
# The page in the zip is the one the browsers were shown, byte for byte.
numdemo_unpacked_test(package-page ${CMAKE_COMMAND} -E compare_files ${top}/numdemo.html ${NUMDEMO_PAGE})
