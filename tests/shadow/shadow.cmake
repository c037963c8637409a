# The layered window's rules, the layered window and the shadow window behind the menu.
tavimor_test(AlphaLayer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/AlphaLayer_test.cpp LIBS tavimor_core)
tavimor_test(Alpha_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Alpha_test.cpp LIBS tavimor_ui)
tavimor_test(Shadow_U_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Shadow_U_test.cpp LIBS tavimor_ui)
tavimor_test(ShadowPictures_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShadowPictures_test.cpp LIBS tavimor_ui)
tavimor_test(ShadowPictureDecoder_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShadowPictureDecoder_test.cpp LIBS tavimor_core)
tavimor_test(ShadowFollower_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShadowFollower_test.cpp LIBS tavimor_core)
