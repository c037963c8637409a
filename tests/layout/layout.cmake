# The folders of src/ depend on each other one way only.
add_test(NAME include_directions COMMAND ${CMAKE_CURRENT_LIST_DIR}/include_directions.sh ${PROJECT_SOURCE_DIR}/src)
