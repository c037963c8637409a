tavimor_test(RegistryHiveFormat_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/RegistryHiveFormat_test.cpp LIBS tavimor_core)
tavimor_test(FileSystem_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileSystem_test.cpp LIBS tavimor_core)
tavimor_test(ToolkitPlugins_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ToolkitPlugins_test.cpp LIBS tavimor_core)
tavimor_test(SideThread_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/SideThread_test.cpp LIBS tavimor_core)
tavimor_test(FilePages_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/FilePages_test.cpp LIBS tavimor_core)

# Several processes share the user's hive: the writer is one of them.
add_executable(registry_writer ${CMAKE_CURRENT_LIST_DIR}/registry_writer.cpp)
target_link_libraries(registry_writer PRIVATE tavimor_core)
tavimor_test(Registry_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Registry_test.cpp LIBS tavimor_core)
target_compile_definitions(Registry_test PRIVATE REGISTRY_WRITER="$<TARGET_FILE:registry_writer>")
add_dependencies(Registry_test registry_writer)

# The guard is held across processes: the holder is the other process.
add_executable(guard_holder ${CMAKE_CURRENT_LIST_DIR}/guard_holder.cpp)
target_link_libraries(guard_holder PRIVATE tavimor_core)
tavimor_test(InstanceGuard_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/InstanceGuard_test.cpp LIBS tavimor_core)
target_compile_definitions(InstanceGuard_test PRIVATE GUARD_HOLDER="$<TARGET_FILE:guard_holder>")
add_dependencies(InstanceGuard_test guard_holder)
