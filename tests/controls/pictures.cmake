# The PNG picture and the sprite sheet. Test pictures are written with libpng's own writer, which,
# unlike Qt's, writes every colour type and depth.
tavimor_test(PNGPicture_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PNGPicture_test.cpp ${CMAKE_CURRENT_LIST_DIR}/TestPng.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AllocationWatch.cpp
  LIBS tavimor_core)
tavimor_test(PNGCells_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PNGCells_test.cpp ${CMAKE_CURRENT_LIST_DIR}/TestPng.cpp
  LIBS tavimor_core)
tavimor_test(PixelPack_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/PixelPack_test.cpp LIBS tavimor_core)
