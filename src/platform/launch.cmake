target_sources(tavimor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessRunner.h
  ${CMAKE_CURRENT_LIST_DIR}/ProcessRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessRunnerLinux.cpp
)
target_sources(tavimor_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Shell.h
  ${CMAKE_CURRENT_LIST_DIR}/ShellLinux.cpp
)
