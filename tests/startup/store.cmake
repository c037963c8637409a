tavimor_test(Probes_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Probes_test.cpp LIBS tavimor_core)
# The failures the user is spared on purpose, told in the program's logging categories.
tavimor_test(SilentFailures_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/SilentFailures_test.cpp LIBS tavimor_core)

# The end-to-end scripts read the user's hive through the store's own reader.
add_executable(settings_probe ${CMAKE_CURRENT_LIST_DIR}/settings_probe.cpp)
target_link_libraries(settings_probe PRIVATE tavimor_core)
add_executable(kill_on_write ${CMAKE_CURRENT_LIST_DIR}/kill_on_write.cpp)
