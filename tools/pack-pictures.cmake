# Packs the main window's pictures as decoded pixels for the build (src/menu/pictures.cmake runs it). It
# carries its own copy of the picture decoder: the library that embeds the pack cannot be its input.
add_executable(tavimor-pack-pictures
  ${CMAKE_CURRENT_LIST_DIR}/pack-pictures/main.cpp
  ${PROJECT_SOURCE_DIR}/src/controls/PNGPicture.cpp
  ${PROJECT_SOURCE_DIR}/src/controls/PixelPack.cpp
)
target_include_directories(tavimor-pack-pictures PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tavimor-pack-pictures PRIVATE Qt6::Core PNG::PNG)
