# The PNG picture over libpng and the sprite sheet cut from it.
target_sources(tavimor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PNGPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PNGPicture.h
  ${CMAKE_CURRENT_LIST_DIR}/PNGCells.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PNGCells.h
)
