# The check that a display can be opened before the toolkit tries and aborts.
target_sources(tavimor_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DisplayCheck.h
  ${CMAKE_CURRENT_LIST_DIR}/DisplayCheckXcb.cpp
)
target_link_libraries(tavimor_ui PUBLIC X11::xcb)
