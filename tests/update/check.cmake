# The update check against a local server: a notice end to end, hostile servers, and the end of
# the program while a request hangs.
add_executable(update_child ${CMAKE_CURRENT_LIST_DIR}/update_child.cpp)
target_include_directories(update_child PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(update_child PRIVATE tavimor_core)
tavimor_uses_http_helper(update_child)
tavimor_test(UpdateCheck_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/UpdateCheck_test.cpp ${TAVIMOR_HTTP_SERVER_SOURCES}
  LIBS tavimor_core Qt6::Network)
tavimor_uses_http_helper(UpdateCheck_test)
target_compile_definitions(UpdateCheck_test PRIVATE UPDATE_CHILD="$<TARGET_FILE:update_child>")
add_dependencies(UpdateCheck_test update_child)

# The maker's site as the end-to-end tests see it (tests/e2e/update_notice.sh).
add_executable(notice_server ${CMAKE_CURRENT_LIST_DIR}/notice_server.cpp ${TAVIMOR_HTTP_SERVER_SOURCES})
target_include_directories(notice_server PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(notice_server PRIVATE Qt6::Network)
