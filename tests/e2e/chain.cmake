# The start-up chain as the user meets it: the real program under a private X server.
add_test(NAME ChainMissingData_e2e
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/chain_missing_data.sh $<TARGET_FILE:tavimor>)
add_test(NAME ChainSecondStart_e2e
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/chain_second_start.sh $<TARGET_FILE:tavimor>
          $<TARGET_FILE:tavimor-productdata>)
set_tests_properties(ChainMissingData_e2e ChainSecondStart_e2e PROPERTIES TIMEOUT 60)
add_test(NAME ChainUndecodableFolder_e2e
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/chain_undecodable_folder.sh $<TARGET_FILE:tavimor>
          $<TARGET_FILE:tavimor-productdata>)
add_test(NAME ChainNoDisplay_e2e
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/chain_no_display.sh $<TARGET_FILE:tavimor>
          $<TARGET_FILE:tavimor-productdata>)
set_tests_properties(ChainUndecodableFolder_e2e ChainNoDisplay_e2e PROPERTIES TIMEOUT 60)
