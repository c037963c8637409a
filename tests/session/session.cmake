# What the menu is doing: busy stretches, the launch and the close.
tavimor_test(MenuState_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/MenuState_test.cpp LIBS tavimor_core)
