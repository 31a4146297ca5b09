# Shared helpers for the project's CMake files.
get_filename_component(RECOIL_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# Warnings as errors in our own code.
function(recoil_warnings target)
  # clang of the fuzz build warns about other things than the compiler the code is kept clean for.
  if(RECOIL_FUZZ)
    target_compile_options(${target} PRIVATE -Wall -Wno-unknown-warning-option)
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers
    # GCC 12 reports false positives for these inside the standard library at -O2.
    -Wno-restrict -Wno-use-after-free)
endfunction()

# Our own libraries register components, enums and asset kinds from static initialisers in their .cpp
# files. A plain static link drops any object file nothing refers to (and its registrations with it),
# so executables link every internal library (engine_* and game_*) whole-archive. Each library must
# then appear exactly once on a link line (twice would define everything twice), which CMake's own
# propagation between libraries cannot promise. So libraries do not link their internal dependencies:
# they take only their compile-side usage requirements and record them in RECOIL_INTERNAL_DEPS, and an
# executable links the whole closure once, inside one whole-archive group.
function(recoil_is_internal lib out)
  if(lib MATCHES "^(engine|game)_[A-Za-z0-9_]+$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# recoil_link_items(<out-var> items...): the link items for an executable, internal libraries replaced
# by one whole-archive group of their closure.
function(recoil_link_items out)
  set(items)
  set(closure)
  set(todo)
  foreach(lib ${ARGN})
    recoil_is_internal(${lib} internal)
    if(internal)
      list(APPEND todo ${lib})
    else()
      list(APPEND items "${lib}")
    endif()
  endforeach()
  while(todo)
    list(POP_FRONT todo lib)
    if(lib IN_LIST closure)
      continue()
    endif()
    list(APPEND closure ${lib})
    if(TARGET ${lib})
      get_target_property(deps ${lib} RECOIL_INTERNAL_DEPS)
      if(deps)
        list(APPEND todo ${deps})
      endif()
    endif()
  endwhile()
  if(closure)
    list(JOIN closure "," joined)
    list(PREPEND items "$<LINK_LIBRARY:WHOLE_ARCHIVE,${joined}>")
  endif()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# recoil_link(<target> <PRIVATE|PUBLIC> libs...): target_link_libraries for executables that are not
# made by recoil_test (the app, tools), with internal libraries linked as described above.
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
  set(internalDeps)
  foreach(scope PUBLIC PRIVATE)
    if(scope STREQUAL "PUBLIC")
      set(libs ${A_LIBS})
    else()
      set(libs ${A_PRIVATE_LIBS})
    endif()
    foreach(lib ${libs})
      recoil_is_internal(${lib} internal)
      if(internal)
        list(APPEND internalDeps ${lib})
        target_include_directories(${name} ${scope} $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${name} ${scope} $<TARGET_PROPERTY:${lib},INTERFACE_COMPILE_DEFINITIONS>)
        target_compile_options(${name} ${scope} $<TARGET_PROPERTY:${lib},INTERFACE_COMPILE_OPTIONS>)
        if(scope STREQUAL "PUBLIC")
          set_property(TARGET ${name} APPEND PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES
            $<TARGET_PROPERTY:${lib},INTERFACE_SYSTEM_INCLUDE_DIRECTORIES>)
        endif()
      else()
        target_link_libraries(${name} ${scope} ${lib})
      endif()
    endforeach()
  endforeach()
  set_property(TARGET ${name} PROPERTY RECOIL_INTERNAL_DEPS ${internalDeps})
  recoil_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY RECOIL_INTERNAL_LIBRARIES ${name})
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
  # An empty LABELS value would swallow the next property name, so it is only passed when there is one.
  set(props ENVIRONMENT "RECOIL_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(A_LABELS)
    list(APPEND props LABELS "${A_LABELS}")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${props})
endfunction()

# recoil_internal_libraries(<out-var>): every engine_* and game_* library made by recoil_library so far
# in engine/ and game/ (not the tests' fixture libraries), for tools that must know every registered type.
function(recoil_internal_libraries out)
  get_property(all GLOBAL PROPERTY RECOIL_INTERNAL_LIBRARIES)
  set(found)
  foreach(t ${all})
    get_target_property(dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH rel ${RECOIL_ROOT} ${dir})
    if(rel MATCHES "^(engine|game)(/|$)" AND t MATCHES "^(engine|game)_")
      list(APPEND found ${t})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
