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
  # clang 14 cannot emit its function-type check into coroutines built for coverage ("Cannot represent a
  # difference across sections"); g++'s sanitizer build has no such check either.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
  add_link_options(-fno-sanitize=function)
  add_custom_target(fuzz)
endif()

function(skid_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS" ${ARGN})
  set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  if(SKID_FUZZ)
    set(target fuzz_${name})
    add_executable(${target} ${ARG_SOURCE})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz ${target})
  else()
    set(target fuzz_${name}_replay)
    add_executable(${target} ${ARG_SOURCE} ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp)
    add_test(NAME fuzz_replay.${name} COMMAND ${target} ${corpus})
    set_tests_properties(fuzz_replay.${name} PROPERTIES LABELS fuzz)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
  target_compile_definitions(${target} PRIVATE SKID_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
