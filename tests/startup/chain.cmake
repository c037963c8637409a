# The start-up chain, its rules and the product data file.
tavimor_test(ProductData_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProductData_test.cpp LIBS tavimor_core)
tavimor_test(Switches_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Switches_test.cpp LIBS tavimor_core)
tavimor_test(DateTest_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/DateTest_test.cpp LIBS tavimor_core)
tavimor_test(ShadowDecision_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShadowDecision_test.cpp LIBS tavimor_core)
tavimor_test(StartupChain_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupChain_test.cpp LIBS tavimor_core)
tavimor_test(SystemBoxes_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/SystemBoxes_test.cpp LIBS tavimor_ui)
