# The update check against a local server: the notice's rules end to end, hostile servers, and the end of
# the program while a request hangs.
add_executable(update_child ${CMAKE_CURRENT_LIST_DIR}/update_child.cpp)
target_include_directories(update_child PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(update_child PRIVATE tavimor_core)
target_compile_definitions(update_child PRIVATE HTTP_HELPER="$<TARGET_FILE:tavimor-http>")
add_dependencies(update_child tavimor-http)
tavimor_test(UpdateCheck_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/UpdateCheck_test.cpp ${PROJECT_SOURCE_DIR}/tests/common/HttpTestServer.h
          ${PROJECT_SOURCE_DIR}/tests/common/HttpTestServer.cpp
  LIBS tavimor_core Qt6::Network)
target_compile_definitions(UpdateCheck_test PRIVATE UPDATE_CHILD="$<TARGET_FILE:update_child>"
                                                   HTTP_HELPER="$<TARGET_FILE:tavimor-http>")
add_dependencies(UpdateCheck_test update_child)

# The maker's site as the end-to-end tests see it (tests/e2e/update_notice.sh).
add_executable(notice_server ${CMAKE_CURRENT_LIST_DIR}/notice_server.cpp
  ${PROJECT_SOURCE_DIR}/tests/common/HttpTestServer.h ${PROJECT_SOURCE_DIR}/tests/common/HttpTestServer.cpp)
target_include_directories(notice_server PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(notice_server PRIVATE Qt6::Network)
