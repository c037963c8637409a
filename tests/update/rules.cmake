# The update notice's rules, each on its own.
foreach(unit NoticeLines NoticeVersion SkipDay)
  tavimor_test(${unit}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${unit}_test.cpp LIBS tavimor_core)
endforeach()
