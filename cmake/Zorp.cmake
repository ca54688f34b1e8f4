# Shared build settings and helpers for every library, program, test and benchmark.

add_compile_options(-Wall -Wextra)
if(ZORP_SANITIZE)
  # -O1 keeps sanitized tests of large texts fast enough.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1)
  add_link_options(-fsanitize=address,undefined)
endif()

# wxWidgets: one interface target per set of components, so that each library
# links only what it uses (Debian's "all" names libraries that are not installed).
function(zorp_wx_target name)
  set(wxWidgets_FIND_QUIETLY ON)
  find_package(wxWidgets REQUIRED COMPONENTS ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${name} INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(${name} INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${name} INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

zorp_wx_target(wx::base base)
zorp_wx_target(wx::net net base)
zorp_wx_target(wx::xml xml base)
zorp_wx_target(wx::core core base)
zorp_wx_target(wx::gui adv html core base)
zorp_wx_target(wx::stc stc adv html core base)
zorp_wx_target(wx::all stc aui propgrid richtext xrc qa adv html gl xml net core base)

# With no SOURCES given, a target takes every .cpp of its folder.
macro(zorp_default_sources var)
  if(NOT ${var})
    file(GLOB ${var} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
endmacro()

# zorp_library(name [FAMILIES dir ...] [SOURCES ...] [LINK ...]): a shared library in
# the current folder, exporting that folder as its include path. FAMILIES names
# subfolders that hold a family of the library's files each: their .cpp files join
# the library and the folders join its include path, so headers are included by
# their bare names. With neither SOURCES nor FAMILIES, every .cpp of the folder.
function(zorp_library name)
  cmake_parse_arguments(ARG "" "" "FAMILIES;SOURCES;LINK" ${ARGN})
  if(NOT ARG_FAMILIES)
    zorp_default_sources(ARG_SOURCES)
  endif()
  set(family_dirs)
  foreach(family IN LISTS ARG_FAMILIES)
    file(GLOB family_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${family}/*.cpp)
    list(APPEND ARG_SOURCES ${family_sources})
    list(APPEND family_dirs ${CMAKE_CURRENT_SOURCE_DIR}/${family})
  endforeach()
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${family_dirs})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# zorp_program(name SOURCES ... [LINK ...])
function(zorp_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  zorp_default_sources(ARG_SOURCES)
  # A hang is reported (with every thread's stack) a little before ctest kills it.
  math(EXPR hang "${ARG_TIMEOUT} - 15")
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
endfunction()

# zorp_test(name [GUI] [TIMEOUT s] SOURCES ... LINK ...): one GoogleTest program.
# GUI tests get a wx application with a display (run under Xvfb by "make test");
# others a console wx initialisation. Every test has a timeout, so a hang fails
# in minutes instead of stalling CI.
function(zorp_test name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;LINK" ${ARGN})
  zorp_default_sources(ARG_SOURCES)
  if(NOT ARG_SOURCES)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  # A hang is reported (with every thread's stack) a little before ctest kills it.
  math(EXPR hang "${ARG_TIMEOUT} - 15")
  add_executable(${name} ${ARG_SOURCES})
  # GUI tests share one X server: windows of two tests would cover each other
  # (screen read-backs) and steal focus (simulated input), so they take turns.
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE zorptest_gui ${ARG_LINK})
    set(env "ASAN_OPTIONS=detect_leaks=0" "NO_AT_BRIDGE=1" "ZORP_TEST_HANG_SECONDS=${hang}")
    set(lock RESOURCE_LOCK display)
  else()
    target_link_libraries(${name} PRIVATE zorptest_console ${ARG_LINK})
    set(env "NO_AT_BRIDGE=1" "ZORP_TEST_HANG_SECONDS=${hang}")
    set(lock)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${env}" ${lock}
    DISCOVERY_MODE PRE_TEST)
endfunction()

# zorp_bench(name SOURCES ... LINK ...): a benchmark program, built by the "bench"
# target; "make test" runs each once with --smoke so they keep compiling and running.
function(zorp_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  zorp_default_sources(ARG_SOURCES)
  # A hang is reported (with every thread's stack) a little before ctest kills it.
  math(EXPR hang "${ARG_TIMEOUT} - 15")
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  add_dependencies(bench ${name})
  if(ZORP_BUILD_TESTS)
    add_test(NAME ${name}.smoke COMMAND ${name} --smoke)
    # Some benchmarks open windows: they take turns with the GUI tests.
    set_tests_properties(${name}.smoke PROPERTIES TIMEOUT 300 ENVIRONMENT "NO_AT_BRIDGE=1" RESOURCE_LOCK display)
  endif()
endfunction()
