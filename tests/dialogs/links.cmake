# The viewers' document model and the conversion of addresses into links.
tavimor_test(TextDocument_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextDocument_test.cpp LIBS tavimor_core)
tavimor_test(LinkWords_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/LinkWords_test.cpp LIBS tavimor_core)
tavimor_test(Hyperlinks_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Hyperlinks_test.cpp LIBS tavimor_core)
# The viewer control both text windows show their texts in.
tavimor_test(DocumentView_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/DocumentView_test.cpp LIBS tavimor_ui)
# The document viewer, with the program's own documents.
tavimor_test(Txt_U_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Txt_U_test.cpp ${PROJECT_SOURCE_DIR}/tests/common/WhenModal.h
  LIBS tavimor_ui)
target_compile_definitions(Txt_U_test PRIVATE TAVIMOR_DOCUMENTS_DIR="${PROJECT_SOURCE_DIR}/assets/documents")
