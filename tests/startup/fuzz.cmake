# Fuzzing the window-shape map reader.
tavimor_fuzz_target(fuzz_shapemap HARNESS ShapeMapFuzz.cpp CORPUS shapemap
  SOURCES ${PROJECT_SOURCE_DIR}/src/startup/ShapeMap.cpp
  LIBS Qt6::Core)
