# zorp_fuzz_target(name HARNESS file [INCLUDE dir ...] LINK lib ... CORPUS dir):
# a fuzz target (LLVMFuzzerTestOneInput). With ZORP_LIBFUZZER (a clang build)
# it is a libFuzzer program; otherwise its seed corpus runs through it as the
# test "<name>.SeedCorpus", a short smoke run of every `make test`.
option(ZORP_LIBFUZZER "Build the fuzz targets as libFuzzer programs (clang)" OFF)
function(zorp_fuzz_target name)
  cmake_parse_arguments(ARG "" "HARNESS;CORPUS" "INCLUDE;LINK" ${ARGN})
  add_executable(${name} ${ARG_HARNESS})
  target_include_directories(${name} PRIVATE ${ARG_INCLUDE} ${CMAKE_SOURCE_DIR}/tests/common)
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  if(ZORP_LIBFUZZER)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common/FuzzCorpusMain.cpp)
    add_test(NAME ${name}.SeedCorpus COMMAND ${name} ${ARG_CORPUS})
    set_tests_properties(${name}.SeedCorpus PROPERTIES TIMEOUT 120 ENVIRONMENT "NO_AT_BRIDGE=1")
  endif()
endfunction()
