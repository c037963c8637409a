add_test(NAME e2e_update_notice
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/update_notice.sh ${TAVIMOR_DIST_DIR} $<TARGET_FILE:notice_server>
          ${CMAKE_BINARY_DIR})
set_tests_properties(e2e_update_notice PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
add_test(NAME e2e_update_hostile
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/update_hostile.sh ${TAVIMOR_DIST_DIR} $<TARGET_FILE:notice_server>)
set_tests_properties(e2e_update_hostile PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
