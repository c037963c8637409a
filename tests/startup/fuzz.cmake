# Fuzzing the window-shape map reader.
tavimor_fuzz_target(fuzz_shapemap HARNESS ShapeMapFuzz.cpp CORPUS shapemap
  SOURCES ${PROJECT_SOURCE_DIR}/src/startup/ShapeMap.cpp
  LIBS Qt6::Core)
# Fuzzing the product data file's reader, from the file on disk to the texts the menu takes.
tavimor_fuzz_target(fuzz_productdata HARNESS ProductDataFuzz.cpp CORPUS productdata
  SOURCES ${PROJECT_SOURCE_DIR}/src/startup/ProductData.cpp
  LIBS tavimor_core)
