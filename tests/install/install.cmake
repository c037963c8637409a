# Installing like a Linux program: the tree `cmake --install` lays out, and the .deb CPack builds, installed
# into a scratch root and removed again. Both start the installed menu under their own Xvfb.
add_test(NAME install_layout COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_layout.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install_layout PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE)
add_test(NAME install_deb COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_deb.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install_deb PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
