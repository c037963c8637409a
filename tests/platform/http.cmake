# The HTTP GET of the update notice, against a local server.
tavimor_test(HttpGet_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HttpGet_test.cpp ${TAVIMOR_HTTP_SERVER_SOURCES}
  LIBS tavimor_core Qt6::Network)
tavimor_uses_http_helper(HttpGet_test)
# Starting the transfer program and reading its report, with stand-ins for it that misbehave.
tavimor_test(HttpTransfer_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HttpTransfer_test.cpp ${TAVIMOR_HTTP_SERVER_SOURCES}
  LIBS tavimor_core Qt6::Network)
tavimor_uses_http_helper(HttpTransfer_test)
