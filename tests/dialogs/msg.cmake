tavimor_test(Msg_U_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Msg_U_test.cpp LIBS tavimor_ui)
