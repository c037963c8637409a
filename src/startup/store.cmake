target_sources(tavimor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HiddenNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Probes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrambledText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrambledText.h
  ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
)
