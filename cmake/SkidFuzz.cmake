# Fuzz targets. Each is one source under fuzz/ that defines LLVMFuzzerTestOneInput, declared with
#   skid_fuzz_target(NAME SOURCE file.cpp DEPS libraries...)
# With SKID_FUZZ (the fuzz preset, clang) it becomes the libFuzzer binary fuzz_<NAME>, built by the
# `fuzz` target. In every other build it becomes fuzz_<NAME>_replay, a test that feeds each file of
# fuzz/corpus/<NAME> to the same entry point once, so inputs that once crashed stay fixed.
option(SKID_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(SKID_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SKID_FUZZ needs clang (use the fuzz preset)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_custom_target(fuzz)
endif()

function(skid_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS" ${ARGN})
  set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  if(SKID_FUZZ)
    add_executable(fuzz_${name} ${ARG_SOURCE})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz fuzz_${name})
  else()
    add_executable(fuzz_${name}_replay ${ARG_SOURCE} ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp)
    target_link_libraries(fuzz_${name}_replay PRIVATE ${ARG_DEPS})
    add_test(NAME fuzz_replay.${name} COMMAND fuzz_${name}_replay ${corpus})
    set_tests_properties(fuzz_replay.${name} PROPERTIES LABELS fuzz)
  endif()
endfunction()
