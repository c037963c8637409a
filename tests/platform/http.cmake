# The HTTP GET of the update notice, against a local server.
tavimor_test(HttpGet_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HttpGet_test.cpp ${PROJECT_SOURCE_DIR}/tests/common/HttpTestServer.h
          ${PROJECT_SOURCE_DIR}/tests/common/HttpTestServer.cpp
  LIBS tavimor_core Qt6::Network)
target_compile_definitions(HttpGet_test PRIVATE HTTP_HELPER="$<TARGET_FILE:tavimor-http>")
add_dependencies(HttpGet_test tavimor-http)
# Starting the transfer program and reading its report, with stand-ins for it that misbehave.
tavimor_test(HttpTransfer_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HttpTransfer_test.cpp ${PROJECT_SOURCE_DIR}/tests/common/HttpTestServer.h
          ${PROJECT_SOURCE_DIR}/tests/common/HttpTestServer.cpp
  LIBS tavimor_core Qt6::Network)
target_compile_definitions(HttpTransfer_test PRIVATE HTTP_HELPER="$<TARGET_FILE:tavimor-http>")
add_dependencies(HttpTransfer_test tavimor-http)
