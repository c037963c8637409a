# The menu on the desktops people use: a window manager with its compositing manager. The test command runs
# Xfce's xfwm4, Openbox with picom, and GNOME Flashback's metacity (where the shadow window carries the
# menu); tools/dev/desktops.sh runs every desktop of tests/e2e/desktop.sh.
add_executable(desktop_probe ${CMAKE_CURRENT_LIST_DIR}/desktop_probe.cpp)
target_link_libraries(desktop_probe PRIVATE X11::xcb)
foreach(desktop xfwm4 openbox-picom metacity)
  add_test(NAME e2e_desktop_${desktop}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/desktops.sh ${TAVIMOR_DIST_DIR} ${CMAKE_BINARY_DIR}/desktops
            $<TARGET_FILE:desktop_probe> ${desktop})
  set_tests_properties(e2e_desktop_${desktop} PROPERTIES TIMEOUT 240)
endforeach()
