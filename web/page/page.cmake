# web/page/page.cmake -- the browser page (included by web/CMakeLists.txt): the game on the WebGL
# and Web Audio backends with the page around it, in build-web/page/ ready to serve:
#   index.html page.js manifest.webmanifest icon.png   the page (copied from web/page/)
#   game.js game.wasm game.data                        the program and the game's data
#   sw.js                                              the service worker, keyed by a fingerprint
file(GLOB PAGE_BACKEND_SOURCES CONFIGURE_DEPENDS ${QUORVEL_ROOT}/engine/render/webgl/*.cpp
     ${QUORVEL_ROOT}/engine/audio/web/*.cpp ${QUORVEL_ROOT}/web/app/*.cpp)
set(PAGE_DIR ${CMAKE_BINARY_DIR}/page)
add_executable(quorvel_page ${PAGE_BACKEND_SOURCES})
set_target_properties(quorvel_page PROPERTIES OUTPUT_NAME game RUNTIME_OUTPUT_DIRECTORY ${PAGE_DIR})
target_include_directories(quorvel_page PRIVATE ${QUORVEL_ROOT}/web/app)
target_compile_options(quorvel_page PRIVATE ${QUORVEL_WARNINGS})
target_link_libraries(quorvel_page PRIVATE desktop header_only)
target_link_options(quorvel_page PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sEXIT_RUNTIME=0
  -sMAX_WEBGL_VERSION=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','ccall']"
  --pre-js ${CMAKE_CURRENT_LIST_DIR}/store-pre.js
  --preload-file ${QUORVEL_RESOURCES_DIR}@/Resources --exclude-file "*frames.txt")
set_property(TARGET quorvel_page APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/store-pre.js)

set(PAGE_FILES index.html page.js manifest.webmanifest)
set(PAGE_COPIES)
foreach(f ${PAGE_FILES})
  add_custom_command(OUTPUT ${PAGE_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${f} ${PAGE_DIR}/${f}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${f})
  list(APPEND PAGE_COPIES ${PAGE_DIR}/${f})
endforeach()
set(PAGE_ICONS)
foreach(suffix "" -192 -512)
  add_custom_command(OUTPUT ${PAGE_DIR}/icon${suffix}.png
    COMMAND ${CMAKE_COMMAND} -E copy ${QUORVEL_RESOURCES_DIR}/icon/quorvel${suffix}.png ${PAGE_DIR}/icon${suffix}.png
    DEPENDS ${QUORVEL_RESOURCES_DIR}/icon/quorvel${suffix}.png)
  list(APPEND PAGE_ICONS ${PAGE_DIR}/icon${suffix}.png)
endforeach()
# The service worker is made after everything it keeps, from their contents.
add_custom_target(page ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${PAGE_DIR} -DTEMPLATE=${CMAKE_CURRENT_LIST_DIR}/sw.js.in
          -P ${CMAKE_CURRENT_LIST_DIR}/MakeServiceWorker.cmake
  DEPENDS quorvel_page ${PAGE_COPIES} ${PAGE_ICONS} ${CMAKE_CURRENT_LIST_DIR}/sw.js.in
  COMMENT "The page in ${PAGE_DIR}")

# ---- the page's tests in Debian's headless Chromium (tests/browser, playwright-core) ---------
# playwright-core as package-lock.json pins it, installed once into node_modules/ (npm ci).
find_program(QUORVEL_NPM npm REQUIRED)
set(NPM_STAMP ${QUORVEL_ROOT}/node_modules/.quorvel-installed)
add_custom_command(OUTPUT ${NPM_STAMP}
  COMMAND ${QUORVEL_NPM} ci --no-audit --no-fund --loglevel=error
  COMMAND ${CMAKE_COMMAND} -E touch ${NPM_STAMP}
  WORKING_DIRECTORY ${QUORVEL_ROOT}
  DEPENDS ${QUORVEL_ROOT}/package.json ${QUORVEL_ROOT}/package-lock.json
  COMMENT "playwright-core for the browser tests (npm ci)")
add_custom_target(browser_test_deps ALL DEPENDS ${NPM_STAMP})
file(GLOB BROWSER_TESTS CONFIGURE_DEPENDS ${QUORVEL_ROOT}/tests/browser/*.test.js)
foreach(file ${BROWSER_TESTS})
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME browser.${name} COMMAND ${QUORVEL_NODE} --test ${file})
  set_tests_properties(browser.${name} PROPERTIES TIMEOUT 300
    ENVIRONMENT "QUORVEL_PAGE_DIR=${PAGE_DIR};QUORVEL_NATIVE=${QUORVEL_NATIVE_BUILD_DIR}/quorvel;QUORVEL_BROWSER_FIGURES=${CMAKE_BINARY_DIR}/browser-figures")
endforeach()

# ---- the frame benchmark in the browser (web/bench, tests/browser/perf.test.js) -----------------
# The native frame benchmark's level and chain (bench/) drawn through WebGL; its data at the path
# the test support's folders name, as the node builds see it.
set(BENCH_PAGE_DIR ${CMAKE_BINARY_DIR}/page-bench)
add_executable(quorvel_frame_bench ${QUORVEL_ROOT}/web/bench/FrameBenchMain.cpp ${QUORVEL_ROOT}/bench/BenchEnvironment.cpp
               ${QUORVEL_ROOT}/bench/ChainedLevel.cpp ${QUORVEL_ROOT}/bench/ZigzagMap.cpp
               ${QUORVEL_ROOT}/engine/render/webgl/WebGlRenderer.cpp)
set_target_properties(quorvel_frame_bench PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${BENCH_PAGE_DIR})
target_include_directories(quorvel_frame_bench PRIVATE ${QUORVEL_ROOT}/bench)
target_compile_options(quorvel_frame_bench PRIVATE ${QUORVEL_WARNINGS})
target_link_libraries(quorvel_frame_bench PRIVATE test_support desktop header_only)
# The test support it borrows catches exceptions (GoogleTest), so the program links with catching.
target_link_options(quorvel_frame_bench PRIVATE ${QUORVEL_CATCH_EXCEPTIONS}
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sEXIT_RUNTIME=0 -sMAX_WEBGL_VERSION=1
  -sMINIFY_HTML=0 --preload-file ${QUORVEL_RESOURCES_DIR}@${QUORVEL_RESOURCES_DIR} --exclude-file "*frames.txt")
