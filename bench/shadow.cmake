# The menu's first paint and memory with its shadow window against the bare window and the menu alone
# (bench/run_shadow_bench.sh), and composing the layered picture against a plain loop (alpha_bench).
find_library(XCB_DAMAGE_LIB xcb-damage REQUIRED)
add_executable(shadow_bench ${CMAKE_CURRENT_LIST_DIR}/shadow_bench.cpp)
target_link_libraries(shadow_bench PRIVATE tavimor_ui ${X11_xcb_LIB} ${XCB_DAMAGE_LIB})
# Its menu children have the toolkit look for plugins as the program does: the program folder's plugin links
# (src/app/CMakeLists.txt) lie beside the benchmark too.
file(REMOVE_RECURSE ${CMAKE_CURRENT_BINARY_DIR}/plugins)
file(COPY ${CMAKE_BINARY_DIR}/plugins DESTINATION ${CMAKE_CURRENT_BINARY_DIR})
add_executable(alpha_bench ${CMAKE_CURRENT_LIST_DIR}/alpha_bench.cpp)
target_link_libraries(alpha_bench PRIVATE tavimor_core)
