tavimor_test(StoredPictures_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoredPictures_test.cpp
  LIBS tavimor_core Qt6::Gui)
target_compile_definitions(StoredPictures_test PRIVATE TAVIMOR_DIST_DIR="${TAVIMOR_DIST_DIR}")
add_dependencies(StoredPictures_test tavimor_zider_map)
