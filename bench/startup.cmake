# What the start-up checks add to a bare QApplication start (run by hand, not a test).
add_executable(tavimor-bench-startup ${CMAKE_CURRENT_LIST_DIR}/startup_chain.cpp)
target_link_libraries(tavimor-bench-startup PRIVATE tavimor_core Qt6::Widgets)
