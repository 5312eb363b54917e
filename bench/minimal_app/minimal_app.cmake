# The empty-window JUCE application the start-up benchmark measures against.
add_executable(toren_minimal_app EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/MinimalApp.cpp)
target_link_libraries(toren_minimal_app PRIVATE juce_base)
toren_warnings(toren_minimal_app)
add_dependencies(benchmarks toren_minimal_app)
