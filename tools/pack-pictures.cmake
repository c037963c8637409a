# Packs the main window's pictures as decoded pixels, and the shadow's composed, for the build
# (src/menu/CMakeLists.txt runs it). It carries its own copy of the picture decoder and of the shadow's
# composing: the library that embeds the pack cannot be its input.
add_executable(tavimor-pack-pictures
  ${CMAKE_CURRENT_LIST_DIR}/pack-pictures/main.cpp
  ${PROJECT_SOURCE_DIR}/src/controls/PNGPicture.cpp
  ${PROJECT_SOURCE_DIR}/src/controls/PixelPack.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/MemoryLinux.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/ServerPicture.cpp
  ${PROJECT_SOURCE_DIR}/src/shadow/AlphaLayer.cpp
  ${PROJECT_SOURCE_DIR}/src/shadow/AlphaMulTable.cpp
  ${PROJECT_SOURCE_DIR}/src/shadow/ShadowLayer.cpp
)
target_include_directories(tavimor-pack-pictures PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tavimor-pack-pictures PRIVATE Qt6::Core PNG::PNG)
