# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# The unit tests: one program per room (UNIT_TEST_PROGRAMS), on the test
# backend, each linking the room it tests (and so the rooms below). The play controller's tests start
# from the play sequence's own table, so they link the app room. Tests are
# written in UTF-8 and convert at the edges (test::Sjis, test::Utf8), so
# expected texts read naturally; the game's own literals stay Shift-JIS.
# TEST_DEFINITIONS tell them where the sources and catalogues are.
function(solarit_test_support name room)
  add_library(${name} OBJECT ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${name} PUBLIC -fexec-charset=UTF-8)
  target_compile_definitions(${name} PUBLIC ${TEST_DEFINITIONS})
  target_link_libraries(${name} PUBLIC solarit_${room} platform_fake GTest::gtest_main)
endfunction()
# Every test's fixture; the failed saves forgotten from data up; the key words
# from ui up; the cube's fixtures from cube up.
solarit_test_support(solarit_test_support base ${CMAKE_SOURCE_DIR}/tests/support/GameTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/Instances.cpp ${CMAKE_SOURCE_DIR}/tests/support/TranslationStart.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/Environment.cpp)
solarit_test_support(solarit_test_saves data ${CMAKE_SOURCE_DIR}/tests/support/SaveNotices.cpp)
solarit_test_support(solarit_test_keys ui ${CMAKE_SOURCE_DIR}/tests/support/KeyWords.cpp)
solarit_test_support(solarit_test_cube cube ${CMAKE_SOURCE_DIR}/tests/support/CubeFixture.cpp
  ${CMAKE_SOURCE_DIR}/tests/cube/CubeTest.cpp)

set(UNIT_TEST_PROGRAMS)
foreach(room ${SOLARIT_ROOMS})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${room}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/tests/cube/CubeTest\\.cpp$")
  set(links solarit_${room})
  if(room STREQUAL "play")
    set(links solarit_app)
  elseif(room STREQUAL "app")
    # The damaged files, read through the whole game.
    file(GLOB damage CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/damage/*.cpp)
    list(APPEND sources ${damage})
  endif()
  add_executable(solarit_${room}_tests ${sources})
  target_link_libraries(solarit_${room}_tests PRIVATE ${links} solarit_test_support)
  set_target_properties(solarit_${room}_tests PROPERTIES SOLARIT_PLATFORM platform_fake)
  list(FIND SOLARIT_ROOMS ${room} rank)
  if(rank GREATER_EQUAL 1)
    target_link_libraries(solarit_${room}_tests PRIVATE solarit_test_saves)
  endif()
  if(rank GREATER_EQUAL 2)
    target_link_libraries(solarit_${room}_tests PRIVATE solarit_test_keys)
  endif()
  if(rank GREATER_EQUAL 3)
    target_link_libraries(solarit_${room}_tests PRIVATE solarit_test_cube)
  endif()
  add_dependencies(solarit_${room}_tests translations test_translations)
  list(APPEND UNIT_TEST_PROGRAMS solarit_${room}_tests)
endforeach()
# All of them, by the name scripts and habits build.
add_custom_target(solarit_tests DEPENDS ${UNIT_TEST_PROGRAMS})
