# The HTTP GET of the update notice, against a local server.
tavimor_test(HttpGet_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HttpGet_test.cpp ${PROJECT_SOURCE_DIR}/tests/common/HttpTestServer.h
          ${PROJECT_SOURCE_DIR}/tests/common/HttpTestServer.cpp
  LIBS tavimor_core Qt6::Network)
