# Fuzzing the PNG picture and the sprite sheet cut from it.
tavimor_fuzz_target(fuzz_png HARNESS PngFuzz.cpp CORPUS png
  SOURCES ${PROJECT_SOURCE_DIR}/src/controls/PNGPicture.cpp ${PROJECT_SOURCE_DIR}/src/controls/PNGCells.cpp
          ${PROJECT_SOURCE_DIR}/src/controls/PNGCells.h
  LIBS Qt6::Core PNG::PNG)
