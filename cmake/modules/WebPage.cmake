# numdemo.html, the page that runs the WebAssembly build of numdemo in a
# browser, made by web/build-page.mjs from web/ (the English page and its
# Czech translation, which po4a makes), doc/conversions.txt (and its
# Czech), the module, and the packages of package.json: the WASI layer it
# bundles and esbuild, which bundles it. npm ci installs them, as the lock
# file pins them, into the build tree, with the browser driver and the
# accessibility checker that the page's tests use (not the development
# packages, which the portability gate alone uses). Sets:
#
#   NUMDEMO_PAGE          the page
#   NUMDEMO_PAGE_SOURCES  what it is made from, but the module
#   NUMDEMO_NODE_MODULES  where npm installed the packages
include_guard(GLOBAL)

find_program(NUMDEMO_NODE node REQUIRED)
find_program(NUMDEMO_NPM npm REQUIRED)

set(npm ${CMAKE_BINARY_DIR}/npm)
configure_file(${PROJECT_SOURCE_DIR}/package.json ${npm}/package.json COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/package-lock.json ${npm}/package-lock.json COPYONLY)
set(NUMDEMO_NODE_MODULES ${npm}/node_modules)
# No package's own scripts: what they would do (esbuild's checks its
# binary) the packages work without.
add_custom_command(OUTPUT ${NUMDEMO_NODE_MODULES}/.package-lock.json
  COMMAND ${NUMDEMO_NPM} ci --omit=dev --ignore-scripts --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY ${npm}
  DEPENDS ${npm}/package.json ${npm}/package-lock.json
  COMMENT "Installing the packages of package-lock.json with npm ci")

set(NUMDEMO_PAGE ${CMAKE_CURRENT_BINARY_DIR}/numdemo.html)
set(NUMDEMO_PAGE_SOURCES web/build-page.mjs web/page.html web/page.cs.html web/page.css
  web/page.js web/start.js web/shown.mjs web/run.mjs web/explanation.mjs
  cmake/toolchains/wasi-run.mjs
  doc/conversions.txt doc/conversions.cs.txt doc/conversions.awk)
list(TRANSFORM NUMDEMO_PAGE_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
add_custom_command(OUTPUT ${NUMDEMO_PAGE}
  COMMAND ${NUMDEMO_NODE} ${PROJECT_SOURCE_DIR}/web/build-page.mjs
          ${PROJECT_SOURCE_DIR} ${NUMDEMO_NODE_MODULES} $<TARGET_FILE:numdemo> $<TARGET_FILE:numdemo-try>
          ${NUMDEMO_PAGE}
  DEPENDS numdemo numdemo-try ${NUMDEMO_PAGE_SOURCES} ${NUMDEMO_NODE_MODULES}/.package-lock.json
  COMMENT "Making numdemo.html")
add_custom_target(page ALL DEPENDS ${NUMDEMO_PAGE})
