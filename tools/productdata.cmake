# The tool that writes the product data file, and the ready program folder it completes.
add_executable(tavimor-productdata ${CMAKE_CURRENT_LIST_DIR}/productdata/main.cpp)
target_link_libraries(tavimor-productdata PRIVATE tavimor_core)
set_target_properties(tavimor-productdata PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(TAVIMOR_PUBLICATION_YEARS "2019-2020")
set(TAVIMOR_PRODUCT_DATA_FILE ${TAVIMOR_DIST_DIR}/Dravelon.dat)
add_custom_command(
  OUTPUT ${TAVIMOR_PRODUCT_DATA_FILE}
  COMMAND tavimor-productdata --version ${PROJECT_VERSION} --years ${TAVIMOR_PUBLICATION_YEARS}
          --out ${TAVIMOR_DIST_DIR}
  DEPENDS tavimor-productdata
  COMMENT "Writing the product data file into the program folder"
  VERBATIM)

# Building everything leaves the program folder complete: the menu, its transfer program, its product data
# and the stand-in training program.
add_custom_target(tavimor_dist ALL DEPENDS ${TAVIMOR_PRODUCT_DATA_FILE})
add_dependencies(tavimor_dist tavimor tavimor-http tavimor-quelm32)
