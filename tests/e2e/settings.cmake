# The settings store as the menu uses it, the menu killed while it writes. 100 kills take about a
# minute and a half; the script takes the number as its last argument.
add_test(NAME e2e_settings_killed
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/settings_killed.sh ${TAVIMOR_DIST_DIR} $<TARGET_FILE:settings_probe>
          $<TARGET_FILE:kill_on_write> 100)
set_tests_properties(e2e_settings_killed PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
