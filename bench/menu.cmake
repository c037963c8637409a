add_executable(tavimor_menu_bench ${CMAKE_CURRENT_LIST_DIR}/menu_bench.cpp)
target_link_libraries(tavimor_menu_bench PRIVATE tavimor_ui)
