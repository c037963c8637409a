# Fuzzing the conversion of addresses into links and back.
tavimor_fuzz_target(fuzz_links HARNESS LinksFuzz.cpp CORPUS links
  SOURCES ${PROJECT_SOURCE_DIR}/src/dialogs/DocumentStyles.cpp ${PROJECT_SOURCE_DIR}/src/dialogs/Hyperlinks.cpp
          ${PROJECT_SOURCE_DIR}/src/dialogs/LinkStyle.cpp ${PROJECT_SOURCE_DIR}/src/dialogs/LinkWords.cpp
          ${PROJECT_SOURCE_DIR}/src/dialogs/TextDocument.cpp
  LIBS Qt6::Core)
