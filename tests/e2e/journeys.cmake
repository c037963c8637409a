# The journeys: a user's stories told end to end, each on its own display with a compositing manager.
# They wait for what they see rather than for fixed times, so they run beside other tests.
foreach(journey start_shadow hover_tips language_category documents training web_buttons update_notice
                second_start missing_files exits)
  add_test(NAME e2e_journey_${journey}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/journeys/${journey}.sh ${TAVIMOR_DIST_DIR}
            ${CMAKE_BINARY_DIR}/journeys $<TARGET_FILE:notice_server>)
  set_tests_properties(e2e_journey_${journey} PROPERTIES TIMEOUT 240)
endforeach()
