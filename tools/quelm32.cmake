# The stand-in training program, named in the program folder exactly as the menu starts it.
add_executable(tavimor-quelm32
  ${CMAKE_CURRENT_LIST_DIR}/quelm32/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quelm32/StandInWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quelm32/StandInWindow.h
)
target_link_libraries(tavimor-quelm32 PRIVATE Qt6::Widgets)
set_target_properties(tavimor-quelm32 PROPERTIES
  OUTPUT_NAME "QUELM32.EXE"
  RUNTIME_OUTPUT_DIRECTORY ${TAVIMOR_DIST_DIR})
