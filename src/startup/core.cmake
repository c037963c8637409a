target_sources(tavimor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppState.h
  ${CMAKE_CURRENT_LIST_DIR}/Texts.h
)
