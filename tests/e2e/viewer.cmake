add_test(NAME e2e_viewer_documents
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/viewer_documents.sh ${TAVIMOR_DIST_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(e2e_viewer_documents PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
