# The menu's first paint, memory and CPU against a bare window, both started whole and watched through
# the display server; run it with bench/run_menu_bench.sh BUILD [ROUNDS].
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB_BENCH REQUIRED IMPORTED_TARGET xcb xcb-damage xcb-shape xcb-xtest)

add_executable(tavimor_menu_bench
  ${CMAKE_CURRENT_LIST_DIR}/firstpaint/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firstpaint/Child.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firstpaint/Child.h
  ${CMAKE_CURRENT_LIST_DIR}/firstpaint/DisplayObserver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firstpaint/DisplayObserver.h
  ${CMAKE_CURRENT_LIST_DIR}/firstpaint/Spread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firstpaint/Spread.h
)
target_link_libraries(tavimor_menu_bench PRIVATE PkgConfig::XCB_BENCH)
set_target_properties(tavimor_menu_bench PROPERTIES AUTOMOC OFF AUTORCC OFF)

# The baseline: a bare frameless Qt window with the menu's background embedded as its only resource.
add_executable(tavimor-bench-bare ${CMAKE_CURRENT_LIST_DIR}/firstpaint/BareWindow.cpp)
target_link_libraries(tavimor-bench-bare PRIVATE Qt6::Widgets)
qt_add_resources(tavimor-bench-bare "bare_picture"
  PREFIX "/"
  BASE ${PROJECT_SOURCE_DIR}/assets
  FILES ${PROJECT_SOURCE_DIR}/assets/MainImg.png
)
