# The window-shape map: the block reader alone, then applied to a window with its warning.
tavimor_test(ShapeMap_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShapeMap_test.cpp LIBS tavimor_core)
tavimor_test(ApplyWindowShape_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ApplyWindowShape_test.cpp LIBS tavimor_ui)
