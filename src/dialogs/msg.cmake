target_sources(tavimor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Cp1251.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cp1251.h
)
target_sources(tavimor_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DataMod_U.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataMod_U.h
  ${CMAKE_CURRENT_LIST_DIR}/Msg_U.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Msg_U.h
  ${CMAKE_CURRENT_LIST_DIR}/Msg_U_Input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Msg_U_Layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Msg_U_Layout.h
)
