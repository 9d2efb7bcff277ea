# tl_library(name SOURCES ... DEPS ... PRIVATE_DEPS ...): a facility library.
# Headers are included from the repository root ("platform/engine/World.h"), so
# the root is the include path; which layer may include which is checked by
# scripts/check-layers.sh. DEPS are the libraries the public headers need;
# PRIVATE_DEPS only the implementation's.
function(tl_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()
# tl_test(name [THREADS] SOURCES ... DEPS ...): one GoogleTest executable registered
# with CTest. THREADS marks tests that cross threads; they also run under TSan.
function(tl_test name)
  cmake_parse_arguments(A "THREADS" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_DEPS} tl_test_main)
  target_compile_definitions(${name} PRIVATE TL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(labels unit)
  if(A_THREADS)
    set(labels threads)
    # The TSan run builds only these.
    add_dependencies(threaded_tests ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS ${labels})
endfunction()
include(GoogleTest)

# Adds every immediate subfolder that has a CMakeLists.txt, so a new facility
# or test folder needs no edit of its parent.
function(tl_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# tl_fuzz(name SOURCES ... DEPS ...): a libFuzzer harness (LLVMFuzzerTestOneInput),
# built only in the fuzz build (-DTL_FUZZ=ON with clang, see scripts/fuzz.sh).
# Its seed corpus is tests/fuzz/corpus/<name>/; CTest runs it briefly over that
# corpus (label fuzz). One line in tests/fuzz/CMakeLists.txt adds a harness.
function(tl_fuzz name)
  if(NOT TL_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_all ${name})
  set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "fuzz harness ${name} has no seed corpus folder ${corpus}")
  endif()
  add_test(NAME fuzz.${name}
    COMMAND ${PROJECT_SOURCE_DIR}/tests/fuzz/run.sh $<TARGET_FILE:${name}> ${corpus} ${TL_FUZZ_SECONDS}
            ${PROJECT_BINARY_DIR}/fuzz-artifacts)
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()
