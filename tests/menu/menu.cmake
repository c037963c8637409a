tavimor_test(Main_U_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Main_U_test.cpp ${CMAKE_CURRENT_LIST_DIR}/MenuFixture.h
  LIBS tavimor_ui)
tavimor_test(Main_U_Close_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Main_U_Close_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuFixture.h ${CMAKE_CURRENT_LIST_DIR}/LaunchFixture.h LIBS tavimor_ui)
tavimor_test(Main_U_Launch_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Main_U_Launch_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuFixture.h ${CMAKE_CURRENT_LIST_DIR}/LaunchFixture.h LIBS tavimor_ui)
tavimor_test(Main_U_Documents_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Main_U_Documents_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuFixture.h ${PROJECT_SOURCE_DIR}/tests/common/WhenModal.h LIBS tavimor_ui)
tavimor_test(Main_U_Accessible_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Main_U_Accessible_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuFixture.h LIBS tavimor_ui)
