# Fuzzing the update notice's rules, the stored choice included.
tavimor_fuzz_target(fuzz_notice HARNESS NoticeFuzz.cpp CORPUS notice
  SOURCES ${PROJECT_SOURCE_DIR}/src/update/NoticeEvaluation.cpp ${PROJECT_SOURCE_DIR}/src/update/NoticeLines.cpp
          ${PROJECT_SOURCE_DIR}/src/update/NoticeVersion.cpp ${PROJECT_SOURCE_DIR}/src/update/SkipDay.cpp
  LIBS tavimor_core)
