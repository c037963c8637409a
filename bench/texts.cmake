# Large texts from outside in the two text windows: time to shown, the longest block of the user-interface
# thread and the memory left after closing; run build/bench/bench_texts (offscreen).
add_executable(bench_texts ${CMAKE_CURRENT_LIST_DIR}/texts.cpp)
target_link_libraries(bench_texts PRIVATE tavimor_ui)
