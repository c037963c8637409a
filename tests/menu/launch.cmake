tavimor_test(Launcher_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Launcher_test.cpp LIBS tavimor_core)
