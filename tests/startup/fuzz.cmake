# Fuzzing the window-shape map reader.
#
# CTest always replays the seed corpus (tests/fuzz/corpus/shapemap) and any crash inputs saved there
# through a plain driver, so no clang is needed for that. The libFuzzer target needs clang as the compiler:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTAVIMOR_FUZZ=ON
#   cmake --build build-fuzz --target fuzz_shapemap
#   build-fuzz/tests/fuzz_shapemap -max_total_time=120 <scratch corpus folder> tests/fuzz/corpus/shapemap
set(TAVIMOR_FUZZ_DIR ${PROJECT_SOURCE_DIR}/tests/fuzz)

add_executable(fuzz_shapemap_replay ${TAVIMOR_FUZZ_DIR}/ShapeMapFuzz.cpp ${TAVIMOR_FUZZ_DIR}/FuzzReplay.cpp)
target_include_directories(fuzz_shapemap_replay PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(fuzz_shapemap_replay PRIVATE tavimor_core)
add_test(NAME fuzz_shapemap_replay COMMAND fuzz_shapemap_replay ${TAVIMOR_FUZZ_DIR}/corpus/shapemap)

if(TAVIMOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TAVIMOR_FUZZ needs clang as the C++ compiler (CXX=clang++)")
  endif()
  # The reader's own source is built into the target so that libFuzzer sees its branches.
  add_executable(fuzz_shapemap ${TAVIMOR_FUZZ_DIR}/ShapeMapFuzz.cpp ${PROJECT_SOURCE_DIR}/src/startup/ShapeMap.cpp)
  target_include_directories(fuzz_shapemap PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(fuzz_shapemap PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_shapemap PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_shapemap PRIVATE Qt6::Core)
endif()
