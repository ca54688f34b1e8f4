# Shared build settings and helpers for every library, program, test and benchmark.

add_compile_options(-Wall -Wextra)
if(ZORP_SANITIZE)
  # -O1 keeps sanitized tests of large texts fast enough. -g1 (line tables)
  # is all a sanitizer's report needs; full debug information made compiling
  # the test build about 45 % dearer.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1 -g1)
  add_link_options(-fsanitize=address,undefined)
endif()

# Build speed: every unit parses the toolkit's headers and every test program
# links the GUI stack; on CI's two cores that was most of a run's time.
option(ZORP_UNITY_BUILD "Compile the units of each target in batches" ON)
option(ZORP_PCH "Precompile the toolkit, library and test-framework headers" ON)
set(ZORP_UNITY_BATCH_SIZE 12 CACHE STRING "Units per batch of a unity build")
set(CMAKE_UNITY_BUILD ${ZORP_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ZORP_UNITY_BATCH_SIZE})
if(ZORP_UNITY_BUILD)
  # In a batch every unit is an included file, so GCC takes types that use a
  # unit's anonymous namespace (test fixtures, tables) for a header's fault.
  add_compile_options(-Wno-subobject-linkage)
endif()

# mold links the large debug, sanitized binaries much faster than ld.bfd.
find_program(ZORP_MOLD mold)
if(ZORP_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# ccache accepts units built with a precompiled header only with these sloppiness
# settings; set here so that every build of the tree (CI's fresh clone too) gets them.
if(CCACHE_PROGRAM)
  set(launcher ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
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

# What GTK writes when a window lays out or draws a control at a size it
# cannot have, or a call breaks its contract: a test or benchmark whose output
# holds it fails, whatever it checked itself.
set(ZORP_TOOLKIT_FAULTS
  "Gtk-CRITICAL|GLib-GObject-CRITICAL|Drawing a gadget with negative|Negative content width|Negative content height|attempt to allocate widget with")

# Test code itself is compiled without optimisation: the sanitizers still
# check it, the code under test keeps -O1, and the test programs' units (most
# of the build's time) compile in about half the time. Their precompiled
# header is made alike, or GCC would refuse it.
function(zorp_test_code_options name)
  if(ZORP_SANITIZE)
    target_compile_options(${name} PRIVATE -O0)
  endif()
endfunction()

# One precompiled header per kind of target: libraries (-fPIC), programs (-fPIE)
# and test programs (-fPIE, GoogleTest's definitions and headers); GCC refuses a
# header built with other such flags. Every target reuses the one of its kind,
# so each header is compiled once per build.
if(ZORP_PCH)
  set(pch_dir ${CMAKE_CURRENT_LIST_DIR}/pch)
  add_library(zorp_pch_lib OBJECT ${pch_dir}/PchAnchor.cpp)
  add_library(zorp_pch_exe OBJECT ${pch_dir}/PchAnchor.cpp)
  set(kinds lib exe)
  if(ZORP_BUILD_TESTS)
    find_package(GTest REQUIRED)
    add_library(zorp_pch_test OBJECT ${pch_dir}/PchAnchor.cpp)
    target_link_libraries(zorp_pch_test PRIVATE GTest::gtest GTest::gmock)
    list(APPEND kinds test)
  endif()
  foreach(kind IN LISTS kinds)
    target_link_libraries(zorp_pch_${kind} PRIVATE wx::gui)
    if(kind STREQUAL "test")
      set(header ZorpTestPch.h)
    else()
      set(header ZorpPch.h)
    endif()
    target_precompile_headers(zorp_pch_${kind} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${pch_dir}/${header}>)
    if(NOT kind STREQUAL "lib")
      set_target_properties(zorp_pch_${kind} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(zorp_pch_${kind} PRIVATE -fPIE)
    endif()
    if(kind STREQUAL "test")
      zorp_test_code_options(zorp_pch_test)
    endif()
  endforeach()
endif()

# zorp_links_wx_gui(target var): whether target links, directly or through its
# libraries, a toolkit component beyond wx::base.
function(zorp_links_wx_gui name var)
  set(seen ${name})
  set(queue ${name})
  set(result FALSE)
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(type ${current} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      list(APPEND links ${direct})
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    list(APPEND links ${interface})
    foreach(link IN LISTS links)
      # $<LINK_ONLY:x> names a target too.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link MATCHES "^wx::" AND NOT link STREQUAL "wx::base")
        set(result TRUE)
        break()
      endif()
      if(TARGET ${link} AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
    if(result)
      break()
    endif()
  endwhile()
  set(${var} ${result} PARENT_SCOPE)
endfunction()

# Every C++ target of the tree starts its units from one of the shared headers;
# applied once all folders are read, so that targets made without the helpers
# below (static cores, the test harness) get it too. Targets on wx::base alone
# go without: the toolkit's GUI headers would make them need its GUI libraries.
function(zorp_use_pch_everywhere dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(name IN LISTS targets)
    get_target_property(type ${name} TYPE)
    if(name MATCHES "^zorp_pch_" OR NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY)$")
      continue()
    endif()
    zorp_links_wx_gui(${name} gui)
    if(NOT gui)
      continue()
    endif()
    get_target_property(kind ${name} ZORP_PCH_KIND)
    if(NOT kind)
      if(type STREQUAL "EXECUTABLE")
        set(kind exe)
      else()
        set(kind lib)
      endif()
    endif()
    target_precompile_headers(${name} REUSE_FROM zorp_pch_${kind})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    zorp_use_pch_everywhere(${subdir})
  endforeach()
endfunction()
if(ZORP_PCH)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zorp_use_pch_everywhere ${CMAKE_SOURCE_DIR})
endif()

# The targets as the include check (scripts/check-includes) reads them: one line
# per target and property, "name<TAB>property<TAB>value;value...", written once
# all folders are read into zorp-targets.txt of the build folder.
function(zorp_collect_targets dir var)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    zorp_collect_targets(${subdir} more)
    list(APPEND targets ${more})
  endforeach()
  set(${var} ${targets} PARENT_SCOPE)
endfunction()
function(zorp_write_targets)
  zorp_collect_targets(${CMAKE_SOURCE_DIR} targets)
  set(text "")
  foreach(name IN LISTS targets)
    foreach(property TYPE SOURCE_DIR SOURCES INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES
                     LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(value ${name} ${property})
      if(value)
        string(APPEND text "${name}\t${property}\t${value}\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/zorp-targets.txt "${text}")
endfunction()
if(ZORP_BUILD_TESTS)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zorp_write_targets)
endif()

# With no SOURCES given, a target takes every .cpp of its folder.
macro(zorp_default_sources var)
  if(NOT ${var})
    file(GLOB ${var} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
endmacro()

# zorp_library(name [FAMILIES dir ...] [SOURCES ...] [LINK ...]): a shared library in
# the current folder, exporting that folder as its include path. FAMILIES names
# subfolders that hold a family of the library's files each: their .cpp files join
# the library, and the folders are on its own include path only. The library's
# sources name its family headers bare; everyone else (other libraries, tests,
# the library's own headers, which others include) names them by their path from
# the library's folder ("keys/ZORPResourceKeys.h"), so an include shows where the
# header lives. With neither SOURCES nor FAMILIES, every .cpp of the folder.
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
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(family_dirs)
    target_include_directories(${name} PRIVATE ${family_dirs})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# zorp_soname(target suffix library): defines ZORP_<SUFFIX>_SONAME in target's sources as
# the soname of library (a path found by find_library), for a library the code
# loads on first use instead of linking (ZORPSharedLibrary).
function(zorp_soname target suffix library)
  get_filename_component(soname "${library}" NAME)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p "${library}" OUTPUT_VARIABLE dump ERROR_QUIET)
  if(dump MATCHES "SONAME +([^ \n]+)")
    set(soname "${CMAKE_MATCH_1}")
  endif()
  target_compile_definitions(${target} PRIVATE "ZORP_${suffix}_SONAME=\"${soname}\"")
endfunction()

# zorp_program(name SOURCES ... [LINK ...])
function(zorp_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  zorp_default_sources(ARG_SOURCES)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
endfunction()

# zorp_test(name [GUI] [TIMEOUT s] [REAL_INPUT filter] SOURCES ... LINK ...): one
# GoogleTest program. GUI tests get a wx application with a display (run under
# Xvfb by "make test"); others a console wx initialisation. Every test has a
# timeout, so a hang fails in minutes instead of stalling CI. REAL_INPUT names
# (as a --gtest_filter pattern) the tests that send real input through the X
# server: a loaded virtual X server now and then drops or delays it, so these
# alone carry the "real_x_input" label that "make test" runs once more on failure.
function(zorp_test name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT;REAL_INPUT" "SOURCES;LINK" ${ARGN})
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
  set_target_properties(${name} PROPERTIES ZORP_PCH_KIND test)
  zorp_test_code_options(${name})
  # Each GUI test takes an X server of the pool scripts/run-tests starts, alone:
  # windows of two tests on one server would cover each other (screen
  # read-backs) and steal focus (simulated input).
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE zorptest_gui ${ARG_LINK})
    set(env "ASAN_OPTIONS=detect_leaks=0" "NO_AT_BRIDGE=1" "ZORP_TEST_HANG_SECONDS=${hang}")
    set(lock RESOURCE_GROUPS displays:1)
  else()
    target_link_libraries(${name} PRIVATE zorptest_console ${ARG_LINK})
    set(env "NO_AT_BRIDGE=1" "ZORP_TEST_HANG_SECONDS=${hang}")
    set(lock)
  endif()
  # A program given a longer time starts first (ctest runs the costliest
  # first), so that its tests do not end a parallel run alone.
  set(properties TIMEOUT ${ARG_TIMEOUT} COST ${ARG_TIMEOUT} ENVIRONMENT "${env}" ${lock}
    FAIL_REGULAR_EXPRESSION "${ZORP_TOOLKIT_FAULTS}")
  if(ARG_REAL_INPUT)
    gtest_discover_tests(${name} TEST_FILTER "-${ARG_REAL_INPUT}"
      DISCOVERY_TIMEOUT 60 PROPERTIES ${properties} DISCOVERY_MODE PRE_TEST)
    gtest_discover_tests(${name} TEST_FILTER "${ARG_REAL_INPUT}"
      DISCOVERY_TIMEOUT 60 PROPERTIES ${properties} LABELS real_x_input DISCOVERY_MODE PRE_TEST)
  else()
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60 PROPERTIES ${properties} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

# zorp_bench(name SOURCES ... LINK ...): a benchmark program, built by the "bench"
# target; "make test" runs each once with --smoke so they keep compiling and running.
function(zorp_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  zorp_default_sources(ARG_SOURCES)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  add_dependencies(bench ${name})
  if(ZORP_BUILD_TESTS)
    # Some benchmarks open windows: each run takes an X server of the pool.
    add_test(NAME ${name}.smoke COMMAND ${CMAKE_SOURCE_DIR}/scripts/on-test-display $<TARGET_FILE:${name}> --smoke)
    set_tests_properties(${name}.smoke PROPERTIES TIMEOUT 300 ENVIRONMENT "NO_AT_BRIDGE=1" RESOURCE_GROUPS displays:1
      FAIL_REGULAR_EXPRESSION "${ZORP_TOOLKIT_FAULTS}")
  endif()
endfunction()
