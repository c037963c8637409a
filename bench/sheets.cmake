# Decoding and cutting the 26 sprite sheets against bare libpng decoding; run build/bench/bench_sheets.
add_executable(bench_sheets ${CMAKE_CURRENT_LIST_DIR}/sheets.cpp)
target_link_libraries(bench_sheets PRIVATE tavimor_core PNG::PNG)
target_compile_definitions(bench_sheets PRIVATE TAVIMOR_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
