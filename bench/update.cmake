add_executable(tavimor_update_bench ${CMAKE_CURRENT_LIST_DIR}/update_bench.cpp)
target_link_libraries(tavimor_update_bench PRIVATE tavimor_ui Qt6::Network)
target_compile_definitions(tavimor_update_bench PRIVATE HTTP_HELPER="$<TARGET_FILE:tavimor-http>")
add_dependencies(tavimor_update_bench tavimor-http)
