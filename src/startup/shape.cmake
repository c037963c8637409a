# The window-shape map: the block reader is a rule (core), applying it to a window needs widgets (ui).
target_sources(tavimor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ShapeMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShapeMap.h
)
target_sources(tavimor_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ApplyWindowShape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApplyWindowShape.h
)
