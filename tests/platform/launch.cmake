tavimor_test(ProcessRunner_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProcessRunner_test.cpp LIBS tavimor_core)
tavimor_test(Shell_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Shell_test.cpp ${CMAKE_CURRENT_LIST_DIR}/PrivateDisplay.h
          ${CMAKE_CURRENT_LIST_DIR}/PrivateDisplay.cpp
  LIBS tavimor_ui)
tavimor_test(DesktopWindows_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DesktopWindows_test.cpp ${CMAKE_CURRENT_LIST_DIR}/PrivateDisplay.h
          ${CMAKE_CURRENT_LIST_DIR}/PrivateDisplay.cpp ${CMAKE_CURRENT_LIST_DIR}/ServerPixels.h
          ${CMAKE_CURRENT_LIST_DIR}/ServerPixels.cpp
  LIBS tavimor_ui ${X11_Xext_LIB} X11::X11_xcb X11::xcb_xtest)
tavimor_test(FirstFrame_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FirstFrame_test.cpp ${CMAKE_CURRENT_LIST_DIR}/PrivateDisplay.h
          ${CMAKE_CURRENT_LIST_DIR}/PrivateDisplay.cpp ${CMAKE_CURRENT_LIST_DIR}/ServerPixels.h
          ${CMAKE_CURRENT_LIST_DIR}/ServerPixels.cpp
  LIBS tavimor_ui)
tavimor_test(FrameWatch_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameWatch_test.cpp ${CMAKE_CURRENT_LIST_DIR}/PrivateDisplay.h
          ${CMAKE_CURRENT_LIST_DIR}/PrivateDisplay.cpp
  LIBS tavimor_ui)
