# Watches the X server for a program's first painted window (start-up benchmark).
find_package(X11)
if(X11_FOUND)
    add_executable(toren_startup_probe EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/StartupProbe.cpp)
    target_link_libraries(toren_startup_probe PRIVATE X11::X11)
    toren_warnings(toren_startup_probe)
    add_dependencies(benchmarks toren_startup_probe)
endif()
