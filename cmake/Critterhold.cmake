# Helpers shared by every folder's CMakeLists.txt.

# Warnings are errors for our own code; third-party headers come in as system headers.
function(critterhold_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12's flow-based warnings misfire inside libstdc++'s own string and vector code once
    # optimisation inlines it; they stay visible as warnings but do not fail the build.
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=stringop-overflow
                                             -Wno-error=array-bounds -Wno-error=stringop-overread)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Silences the one deprecated call libstdc++ 12 makes inside std::stable_sort (the header
    # says why); C sources do not get it.
    target_compile_options(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/ClangLibstdcxxCompat.h>")
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PUBLIC
    CRITTERHOLD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CRITTERHOLD_SOURCE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
endfunction()

# critterhold_library(NAME [SOURCES ...] [DEPS ...])
# Without SOURCES, every .cpp file of the calling folder is compiled.
function(critterhold_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_SOURCES)
    # A header-only folder is an interface library.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  critterhold_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# critterhold_test(NAME [SOURCES ...] DEPS ... [LABELS ...])
# One GoogleTest executable per folder; every TEST becomes a CTest test.
function(critterhold_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_SOURCES)
    # A test folder still being written: nothing to build yet.
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  critterhold_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  set(_props "")
  if(ARG_LABELS)
    set(_props PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${_props})
endfunction()

# critterhold_bench(NAME [SOURCES ...] DEPS ...)
function(critterhold_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  critterhold_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# critterhold_fuzz(NAME SOURCES ... DEPS ...): a libFuzzer target, built by the fuzz preset only.
function(critterhold_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  critterhold_defaults(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY CRITTERHOLD_FUZZ_TARGETS ${name})
endfunction()
