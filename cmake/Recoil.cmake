# Shared helpers for the project's CMake files.

# Warnings as errors in our own code.
function(recoil_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers
    # GCC 12 reports false positives for these inside the standard library at -O2.
    -Wno-restrict -Wno-use-after-free)
endfunction()

# Our own libraries register components, enums and asset kinds from static initialisers in their .cpp
# files. A plain static link would drop any object file nothing refers to (and its registrations with
# it), so every internal library (engine_* and game_*) is linked whole-archive, the same way
# everywhere (CMake refuses a library linked both with and without the feature).
# recoil_link_items(<out-var> items...) rewrites a list of link items accordingly.
function(recoil_link_items out)
  set(items)
  foreach(lib ${ARGN})
    if(lib MATCHES "^(engine|game)_[A-Za-z0-9_]+$")
      list(APPEND items "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    else()
      list(APPEND items "${lib}")
    endif()
  endforeach()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# recoil_link(<target> <PUBLIC|PRIVATE|INTERFACE> libs...): target_link_libraries for targets that
# are not made by the helpers below (the app, tools), with internal libraries linked whole-archive.
function(recoil_link target scope)
  recoil_link_items(items ${ARGN})
  target_link_libraries(${target} ${scope} ${items})
endfunction()

# recoil_library(<name> SOURCES ... [LIBS ...] [PRIVATE_LIBS ...])
# A static library whose headers are included from the repository root ("engine/core/log.h").
function(recoil_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  recoil_link_items(libs ${A_LIBS})
  recoil_link_items(privateLibs ${A_PRIVATE_LIBS})
  target_link_libraries(${name} PUBLIC ${libs} PRIVATE ${privateLibs})
  recoil_warnings(${name})
endfunction()

# recoil_test(<name> SOURCES ... [LIBS ...] [LABELS ...])
# A GoogleTest executable; each test case becomes its own CTest test.
function(recoil_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  recoil_link_items(libs ${A_LIBS})
  target_link_libraries(${name} PRIVATE ${libs} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  recoil_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${A_LABELS}" ENVIRONMENT "RECOIL_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# recoil_internal_libraries(<out-var>): every engine_* and game_* static library defined so far (the
# engine modules, game/ and its subfolders), for tools that must know every registered type.
function(recoil_internal_libraries out)
  set(found)
  set(dirs)
  set(modules)
  foreach(m ${RECOIL_ENGINE_MODULES})
    list(APPEND modules ${CMAKE_SOURCE_DIR}/engine/${m})
  endforeach()
  foreach(d ${modules} ${CMAKE_SOURCE_DIR}/game)
    if(EXISTS ${d}/CMakeLists.txt)
      list(APPEND dirs ${d})
    endif()
  endforeach()
  while(dirs)
    list(POP_FRONT dirs d)
    get_property(targets DIRECTORY ${d} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      get_target_property(type ${t} TYPE)
      if(type STREQUAL "STATIC_LIBRARY" AND t MATCHES "^(engine|game)_")
        list(APPEND found ${t})
      endif()
    endforeach()
    get_property(subs DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subs})
  endwhile()
  list(REMOVE_DUPLICATES found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
