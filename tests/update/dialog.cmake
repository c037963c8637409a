# The update notice dialog: its looks, every way of closing it, its links and its copies.
tavimor_test(UpdMsg_U_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/UpdMsg_U_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/common/WhenModal.h ${PROJECT_SOURCE_DIR}/tests/common/ScopedXdg.h
  LIBS tavimor_ui)
# Which of the notice's links may be opened.
tavimor_test(NoticeLink_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/NoticeLink_test.cpp LIBS tavimor_core)
