# The text primitives every folder uses.
tavimor_test(Cp1251_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Cp1251_test.cpp LIBS tavimor_core)
tavimor_test(AsciiCase_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/AsciiCase_test.cpp LIBS tavimor_core)
tavimor_test(LineBreaks_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/LineBreaks_test.cpp LIBS tavimor_core)
tavimor_test(Utf8_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Utf8_test.cpp LIBS tavimor_core)
