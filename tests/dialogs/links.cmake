# The viewers' document model and the conversion of addresses into links.
tavimor_test(TextDocument_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextDocument_test.cpp LIBS tavimor_core)
tavimor_test(LinkWords_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/LinkWords_test.cpp LIBS tavimor_core)
tavimor_test(Hyperlinks_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Hyperlinks_test.cpp LIBS tavimor_core)
