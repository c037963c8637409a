# Fuzzing the PNG picture and the sprite sheet cut from it.
#
# CTest always replays the seed corpus (tests/fuzz/corpus/png) and any crash inputs saved there through a
# plain driver, so no clang is needed for that. The libFuzzer target needs clang as the compiler:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTAVIMOR_FUZZ=ON
#   cmake --build build-fuzz --target fuzz_png
#   build-fuzz/tests/fuzz_png -max_total_time=120 <scratch corpus folder> tests/fuzz/corpus/png
set(TAVIMOR_FUZZ_DIR ${PROJECT_SOURCE_DIR}/tests/fuzz)

add_executable(fuzz_png_replay ${TAVIMOR_FUZZ_DIR}/PngFuzz.cpp ${TAVIMOR_FUZZ_DIR}/FuzzReplay.cpp)
target_include_directories(fuzz_png_replay PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(fuzz_png_replay PRIVATE tavimor_core)
add_test(NAME fuzz_png_replay COMMAND fuzz_png_replay ${TAVIMOR_FUZZ_DIR}/corpus/png)

if(TAVIMOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TAVIMOR_FUZZ needs clang as the C++ compiler (CXX=clang++)")
  endif()
  # The picture's own sources are built into the target so that libFuzzer sees their branches.
  add_executable(fuzz_png ${TAVIMOR_FUZZ_DIR}/PngFuzz.cpp
    ${PROJECT_SOURCE_DIR}/src/controls/PNGPicture.cpp ${PROJECT_SOURCE_DIR}/src/controls/PNGCells.cpp
    ${PROJECT_SOURCE_DIR}/src/controls/PNGCells.h)
  target_include_directories(fuzz_png PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(fuzz_png PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_png PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_png PRIVATE Qt6::Core PNG::PNG)
endif()
