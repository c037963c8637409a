# The window-less controls toolkit.
tavimor_test(ImageForm_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ImageForm_test.cpp ${CMAKE_CURRENT_LIST_DIR}/FormFixture.h
  LIBS tavimor_ui)
tavimor_test(Control_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Control_test.cpp ${CMAKE_CURRENT_LIST_DIR}/FormFixture.h
  LIBS tavimor_ui)
tavimor_test(Label_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Label_test.cpp ${CMAKE_CURRENT_LIST_DIR}/FormFixture.h
  LIBS tavimor_ui)
tavimor_test(WindowPlacement_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement_test.cpp LIBS tavimor_ui)
tavimor_test(FontDatabaseWarmUp_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/FontDatabaseWarmUp_test.cpp LIBS tavimor_ui)
# The session bus connected ahead for the screen reader's bridge; a bus of the test's own.
tavimor_test(SessionBusWarmUp_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/SessionBusWarmUp_test.cpp LIBS tavimor_ui Qt6::DBus)
tavimor_test(RgbRows_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/RgbRows_test.cpp LIBS tavimor_ui)
