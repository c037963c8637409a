# What the menu is doing: busy stretches, the launch and the close.
tavimor_test(MenuState_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/MenuState_test.cpp LIBS tavimor_core)
# The settings store: what it keeps, what it survives, and the names it hides.
tavimor_test(Settings_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Settings_test.cpp LIBS tavimor_core)
# Scans the built library itself, so it needs to know where that file is.
tavimor_test(HiddenNames_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/HiddenNames_test.cpp LIBS tavimor_core)
target_compile_definitions(HiddenNames_test PRIVATE TAVIMOR_CORE_LIB="$<TARGET_FILE:tavimor_core>")
