# End-to-end tests: the real application under Xvfb against toren-sim.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
    file(GLOB TOREN_E2E_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/test_*.py)
    foreach(test ${TOREN_E2E_TESTS})
        get_filename_component(name ${test} NAME_WE)
        add_test(NAME e2e_${name} COMMAND ${Python3_EXECUTABLE} ${test})
        set_tests_properties(e2e_${name} PROPERTIES
            LABELS e2e
            TIMEOUT 600
            RESOURCE_LOCK display
            ENVIRONMENT "TOREN_BIN=${CMAKE_BINARY_DIR}/bin")
    endforeach()
endif()
