# Draws the menu's pictures and Zider.map from code. Built with the rest, run by hand only:
#   QT_QPA_PLATFORM=offscreen tavimor-gen-pictures assets
# The shadow window's picture shows the menu drawn with the pictures the generator was built with: after
# pictures change, build and run it a second time.
set(_gp ${CMAKE_CURRENT_LIST_DIR}/gen-pictures)
add_executable(tavimor-gen-pictures
  ${_gp}/main.cpp
  ${_gp}/AppIcon.cpp
  ${_gp}/BackgroundArt.cpp
  ${_gp}/ButtonArt.cpp
  ${_gp}/Canvas.cpp
  ${_gp}/CategorySheet.cpp
  ${_gp}/DialogIcons.cpp
  ${_gp}/HeaderArt.cpp
  ${_gp}/LineIcons.cpp
  ${_gp}/Looks.cpp
  ${_gp}/Mockup.cpp
  ${_gp}/PictureSet.cpp
  ${_gp}/PngWriter.cpp
  ${_gp}/RoadScene.cpp
  ${_gp}/SelectorArt.cpp
  ${_gp}/ShadowMask.cpp
  ${_gp}/Theme.cpp
  ${_gp}/VehicleArt.cpp
  ${_gp}/WindowShape.cpp
)
# The shadow window's picture is the real main menu window drawn offscreen.
target_link_libraries(tavimor-gen-pictures PRIVATE tavimor_ui PNG::PNG)
