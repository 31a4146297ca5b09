# Shared helpers for the project's CMake files.

# Warnings as errors in our own code.
function(recoil_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
endfunction()

# recoil_library(<name> SOURCES ... [LIBS ...] [PRIVATE_LIBS ...])
# A static library whose headers are included from the repository root ("engine/core/log.h").
function(recoil_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  recoil_warnings(${name})
endfunction()

# recoil_test(<name> SOURCES ... [LIBS ...] [LABELS ...])
# A GoogleTest executable; each test case becomes its own CTest test.
function(recoil_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  recoil_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${A_LABELS}" ENVIRONMENT "RECOIL_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
