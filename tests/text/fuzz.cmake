# Fuzzing the documents' UTF-8 decoding.
tavimor_fuzz_target(fuzz_utf8 HARNESS Utf8Fuzz.cpp CORPUS utf8
  SOURCES ${PROJECT_SOURCE_DIR}/src/text/Utf8.cpp
  LIBS Qt6::Core)
