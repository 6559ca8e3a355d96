# web/tests.cmake -- the project's test suites built for wasm and run under node, and the checks
# that the wasm program plays exactly as the native one (included by web/CMakeLists.txt).
#
# Each suite is one ctest entry (starting node once per test would cost more than the tests);
# web/skip-list.txt names the tests left out under node and why.

file(GLOB SUPPORT_SOURCES CONFIGURE_DEPENDS ${QUORVEL_ROOT}/tests/support/*.cpp)
add_library(test_support STATIC ${SUPPORT_SOURCES})
target_include_directories(test_support PUBLIC ${QUORVEL_ROOT}/tests)
target_compile_options(test_support PRIVATE ${QUORVEL_WARNINGS})
target_link_libraries(test_support PUBLIC game gtest)
target_compile_definitions(test_support PUBLIC
  QUORVEL_RESOURCES_DIR="${QUORVEL_RESOURCES_DIR}"
  QUORVEL_SOURCE_DIR="${QUORVEL_ROOT}"
  QUORVEL_BINARY_DIR="${CMAKE_BINARY_DIR}")

# The same sources as the native suites, less what needs the window backend.
set(SDL_ONLY_TESTS "(Sdl[A-Za-z]*|Screenshot)Test\\.cpp$|SdlRenderFixture\\.cpp$")
file(GLOB_RECURSE ENGINE_TEST_SOURCES CONFIGURE_DEPENDS ${QUORVEL_ROOT}/tests/engine/*.cpp)
file(GLOB_RECURSE GAME_TEST_SOURCES CONFIGURE_DEPENDS ${QUORVEL_ROOT}/tests/game/*.cpp
                                                      ${QUORVEL_ROOT}/tests/scenarios/*.cpp)
list(FILTER ENGINE_TEST_SOURCES EXCLUDE REGEX "${SDL_ONLY_TESTS}")
list(FILTER GAME_TEST_SOURCES EXCLUDE REGEX "${SDL_ONLY_TESTS}")

add_executable(engine_tests ${ENGINE_TEST_SOURCES})
target_link_libraries(engine_tests PRIVATE test_support gtest_main)
add_executable(game_tests ${GAME_TEST_SOURCES})
target_link_libraries(game_tests PRIVATE test_support desktop gtest_main)
foreach(suite engine_tests game_tests)
  target_compile_options(${suite} PRIVATE ${QUORVEL_WARNINGS})
  target_link_options(${suite} PRIVATE ${QUORVEL_NODE_LINK_OPTIONS} ${QUORVEL_CATCH_EXCEPTIONS})
endforeach()
foreach(target gtest gtest_main test_support engine_tests game_tests)
  target_compile_options(${target} PRIVATE ${QUORVEL_CATCH_EXCEPTIONS})
endforeach()

# The skip list as a GoogleTest filter: every pattern of the suite's lines, negated.
function(quorvel_skip_filter suite out)
  file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/skip-list.txt lines REGEX "^${suite} ")
  set(patterns "")
  foreach(line ${lines})
    string(REGEX REPLACE "^${suite} +([^ ]+).*" "\\1" pattern "${line}")
    list(APPEND patterns ${pattern})
  endforeach()
  list(JOIN patterns ":" joined)
  set(${out} "-${joined}" PARENT_SCOPE)
endfunction()

find_program(QUORVEL_NODE node REQUIRED)
foreach(suite engine_tests game_tests)
  quorvel_skip_filter(${suite} filter)
  add_test(NAME wasm.${suite}
    COMMAND ${QUORVEL_NODE} $<TARGET_FILE_DIR:${suite}>/${suite}.js --gtest_brief=1 "--gtest_filter=${filter}")
  set_tests_properties(wasm.${suite} PROPERTIES TIMEOUT 900)
endforeach()

# The wasm program against the native one (QUORVEL_NATIVE_BUILD_DIR's quorvel, built from the same
# sources: a replay names the program's version, so both must be built from one tree state).
add_test(NAME wasm.same_as_native
  COMMAND bash ${QUORVEL_ROOT}/tests/wasm/same_as_native.sh ${QUORVEL_NATIVE_BUILD_DIR}/quorvel
          $<TARGET_FILE_DIR:quorvel>/quorvel.js ${QUORVEL_NODE} ${QUORVEL_ROOT}/tests/extra/replay/shop-wheel-run.txt "1 2 3")
set_tests_properties(wasm.same_as_native PROPERTIES TIMEOUT 600)

# The program's own end-to-end suites with the wasm program in the native one's place (through
# build-web/quorvel-node): replays recorded and played back, changed ones refused, a failure kept;
# trial runs leave the player's save (under $HOME) alone.
add_test(NAME wasm.replay.record_and_play_back
  COMMAND bash ${QUORVEL_ROOT}/tests/extra/replay/run_replay.sh ${CMAKE_BINARY_DIR}/quorvel-node ${QUORVEL_RESOURCES_DIR}
          ${QUORVEL_ROOT}/tests/extra/replay/shop-wheel-run.txt)
add_test(NAME wasm.cli.trial_store_leaves_the_save_alone
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=${CMAKE_BINARY_DIR}/quorvel-node -DHOME_DIR=${CMAKE_BINARY_DIR}/trial_home
          -P ${QUORVEL_ROOT}/tests/extra/cli/trial_store.cmake)
set_tests_properties(wasm.replay.record_and_play_back wasm.cli.trial_store_leaves_the_save_alone PROPERTIES TIMEOUT 300)
