# The layer include rules hold: a file of a lower layer that includes the
# central state does not build, because the header is not found (not for any
# other reason), while the same layer builds an include it is allowed. Each
# probe is a target outside the default build that the test builds itself.
foreach(layer model widgets)
    toren_layer_probe(toren_probe_${layer}_upward ${layer} ${CMAKE_CURRENT_LIST_DIR}/IncludesCentralState.cpp)
    toren_layer_probe(toren_probe_${layer}_allowed ${layer} ${CMAKE_CURRENT_LIST_DIR}/IncludesDeviceModel.cpp)

    add_test(NAME layers_${layer}_cannot_include_core
        COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target toren_probe_${layer}_upward)
    set_tests_properties(layers_${layer}_cannot_include_core PROPERTIES
        LABELS unit TIMEOUT 300 RESOURCE_LOCK toren_build_tree
        PASS_REGULAR_EXPRESSION "core/MidiCntrState\\.h'?:? (No such file or directory|file not found)")

    add_test(NAME layers_${layer}_can_include_model
        COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target toren_probe_${layer}_allowed)
    set_tests_properties(layers_${layer}_can_include_model PROPERTIES
        LABELS unit TIMEOUT 300 RESOURCE_LOCK toren_build_tree)
endforeach()
