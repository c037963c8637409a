target_sources(tavimor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FileSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileSystemTesting.h
  ${CMAKE_CURRENT_LIST_DIR}/InstanceGuard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistryFirmware.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistryFirmware.h
  ${CMAKE_CURRENT_LIST_DIR}/RegistryHive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistryHive.h
  ${CMAKE_CURRENT_LIST_DIR}/RegistryHiveFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistryHiveFile.h
  ${CMAKE_CURRENT_LIST_DIR}/RegistryHiveFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistryHiveFormat.h
  ${CMAKE_CURRENT_LIST_DIR}/RegistryValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VmPort.h
)

# The port query needs an x86 processor; elsewhere there is no backdoor to ask.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
  target_sources(tavimor_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/VmPortX86.cpp)
else()
  target_sources(tavimor_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/VmPortOther.cpp)
endif()
