# The update notice's rules, each on its own.
foreach(unit NoticeLines NoticeVersion SkipDay)
  tavimor_test(${unit}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${unit}_test.cpp LIBS tavimor_core)
endforeach()
# The notice's rules as a whole: what a notice shows and what the store keeps, on every earlier choice.
tavimor_test(NoticeEvaluation_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/NoticeEvaluation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoticeFixture.h LIBS tavimor_core)
