add_test(NAME e2e_menu_window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/menu_window.sh ${TAVIMOR_DIST_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(e2e_menu_window PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
add_test(NAME e2e_menu_clicks COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/menu_clicks.sh ${TAVIMOR_DIST_DIR})
set_tests_properties(e2e_menu_clicks PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
add_test(NAME e2e_menu_shadow
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/menu_shadow.sh ${TAVIMOR_DIST_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(e2e_menu_shadow PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
add_test(NAME e2e_menu_accessibility
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/menu_accessibility.sh ${TAVIMOR_DIST_DIR})
set_tests_properties(e2e_menu_accessibility PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
add_test(NAME e2e_menu_plugins COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/menu_plugins.sh ${TAVIMOR_DIST_DIR})
set_tests_properties(e2e_menu_plugins PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
