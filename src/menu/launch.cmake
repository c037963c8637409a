target_sources(tavimor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Launcher.h
  ${CMAKE_CURRENT_LIST_DIR}/Launcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebAddresses.h
  ${CMAKE_CURRENT_LIST_DIR}/WebAddresses.cpp
)
