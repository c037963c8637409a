# The start-up chain and the product data file: rules only.
target_sources(tavimor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTest.h
  ${CMAKE_CURRENT_LIST_DIR}/ProductData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductData.h
  ${CMAKE_CURRENT_LIST_DIR}/ShadowDecision.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShadowDecision.h
  ${CMAKE_CURRENT_LIST_DIR}/StartupChain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartupChain.h
  ${CMAKE_CURRENT_LIST_DIR}/StartupHost.h
  ${CMAKE_CURRENT_LIST_DIR}/Switches.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Switches.h
)

# The message boxes that stand in before any window of the menu exists.
target_sources(tavimor_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SystemBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemBoxes.h
  ${CMAKE_CURRENT_LIST_DIR}/WarningBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WarningBox.h
)
