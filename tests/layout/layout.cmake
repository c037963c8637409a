# The folders of src/ depend on each other one way only: two files of different folders can never include
# each other, since the order the check keeps has no two folders that may use one another.
add_test(NAME include_directions COMMAND ${CMAKE_CURRENT_LIST_DIR}/include_directions.sh ${PROJECT_SOURCE_DIR}/src)
# No file of the core library includes a header of the ui library.
add_test(NAME core_includes COMMAND ${CMAKE_CURRENT_LIST_DIR}/core_includes.sh ${PROJECT_SOURCE_DIR}/src)
