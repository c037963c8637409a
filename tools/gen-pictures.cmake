# Draws the menu's pictures and Zider.map from code. Built with the rest, run by hand only:
#   QT_QPA_PLATFORM=offscreen tavimor-gen-pictures assets
set(_gp ${CMAKE_CURRENT_LIST_DIR}/gen-pictures)
add_executable(tavimor-gen-pictures
  ${_gp}/main.cpp
  ${_gp}/BackgroundArt.cpp
  ${_gp}/ButtonArt.cpp
  ${_gp}/Canvas.cpp
  ${_gp}/DialogIcons.cpp
  ${_gp}/HeaderArt.cpp
  ${_gp}/LineIcons.cpp
  ${_gp}/Looks.cpp
  ${_gp}/Mockup.cpp
  ${_gp}/PictureSet.cpp
  ${_gp}/PngWriter.cpp
  ${_gp}/RoadScene.cpp
  ${_gp}/SelectorArt.cpp
  ${_gp}/Theme.cpp
  ${_gp}/VehicleArt.cpp
  ${_gp}/WindowShape.cpp
)
target_link_libraries(tavimor-gen-pictures PRIVATE Qt6::Gui PNG::PNG)
