target_sources(tavimor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StoredPictureDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoredPictureDecoder.h
  ${CMAKE_CURRENT_LIST_DIR}/Tips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tips.h
)
target_sources(tavimor_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Main_U.h
  ${CMAKE_CURRENT_LIST_DIR}/Main_U.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Main_U_Sheets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Main_U_Events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Main_U_Tips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Main_U_Lang.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Main_U_Init.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Main_U_Commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Main_U_Launch.cpp
)
find_package(Threads REQUIRED)
target_link_libraries(tavimor_core PUBLIC Threads::Threads)
