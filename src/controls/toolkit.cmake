# The window-less controls toolkit: forms, picture controls and labels.
target_sources(tavimor_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Control.h
  ${CMAKE_CURRENT_LIST_DIR}/ImageForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageForm.h
  ${CMAKE_CURRENT_LIST_DIR}/ImageMouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageMouse.h
  ${CMAKE_CURRENT_LIST_DIR}/Label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Label.h
  ${CMAKE_CURRENT_LIST_DIR}/PictureImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureImage.h
)
target_sources(tavimor_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FontDatabaseWarmUp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontDatabaseWarmUp.h
)
