# The menu's pictures, drawn by tools/gen-pictures and kept in assets/, embedded as ":/pictures/<Name>.png".
target_sources(tavimor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PixelPack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PixelPack.h
  ${CMAKE_CURRENT_LIST_DIR}/StoredSheets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoredSheets.h
)

file(GLOB _tavimor_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.png)
qt_add_resources(tavimor_core "pictures"
  PREFIX "/pictures"
  BASE ${PROJECT_SOURCE_DIR}/assets
  FILES ${_tavimor_pictures}
)

# The main window's background and sheets once more, decoded (see PixelPack.h), as ":/pixels/menu.pixels".
# Stored uncompressed, so the program reads the pixels where they lie.
file(GLOB _tavimor_sheets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/PNGCells_*.png)
set(_tavimor_pixel_pack ${CMAKE_BINARY_DIR}/pixels/menu.pixels)
add_custom_command(
  OUTPUT ${_tavimor_pixel_pack}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/pixels
  COMMAND tavimor-pack-pictures ${_tavimor_pixel_pack} ${PROJECT_SOURCE_DIR}/assets/MainImg.png ${_tavimor_sheets}
  DEPENDS tavimor-pack-pictures ${PROJECT_SOURCE_DIR}/assets/MainImg.png ${_tavimor_sheets}
  COMMENT "Packing the menu's pictures as pixels"
)
qt_add_resources(tavimor_core "pixels"
  PREFIX "/pixels"
  BASE ${CMAKE_BINARY_DIR}/pixels
  FILES ${_tavimor_pixel_pack}
  OPTIONS --no-compress
)

# The window-shape map lies beside the program, where it is read when the shadow is off.
add_custom_command(
  OUTPUT ${TAVIMOR_DIST_DIR}/Zider.map
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVIMOR_DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/assets/Zider.map ${TAVIMOR_DIST_DIR}/Zider.map
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/Zider.map
  COMMENT "Copying Zider.map"
)
add_custom_target(tavimor_zider_map DEPENDS ${TAVIMOR_DIST_DIR}/Zider.map)
add_dependencies(tavimor_core tavimor_zider_map)
