# Links in a generated 1 MB document against splitting it into words; run build/bench/bench_hyperlinks.
add_executable(bench_hyperlinks ${CMAKE_CURRENT_LIST_DIR}/hyperlinks.cpp)
target_link_libraries(bench_hyperlinks PRIVATE tavimor_core)
