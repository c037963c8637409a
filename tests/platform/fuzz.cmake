# Fuzzing the hive's text form and the hive built from it. Code page 1251 comes from the core library.
tavimor_fuzz_target(fuzz_hive HARNESS HiveFuzz.cpp CORPUS hive
  SOURCES ${PROJECT_SOURCE_DIR}/src/platform/RegistryHive.cpp ${PROJECT_SOURCE_DIR}/src/platform/RegistryHiveFormat.cpp
          ${PROJECT_SOURCE_DIR}/src/platform/RegistryValue.cpp
  LIBS tavimor_core)
