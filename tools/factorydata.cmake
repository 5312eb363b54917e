# The factory set: a generator program writes the built-in bank images, the
# effect-type table and the host program presets at build time; they are
# embedded with the other generated files.
find_package(ZLIB REQUIRED)

file(GLOB TOREN_FACTORYGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/factorygen/*.cpp)
add_executable(toren_factorygen ${TOREN_FACTORYGEN_SOURCES} ${CMAKE_SOURCE_DIR}/model/MultiLayout.cpp)
target_include_directories(toren_factorygen PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(toren_factorygen PRIVATE ZLIB::ZLIB)
set_target_properties(toren_factorygen PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
toren_warnings(toren_factorygen)

set(TOREN_FACTORY_OUTPUTS "")
foreach(kind 138 155 156 133 103 163 164 168)
    list(APPEND TOREN_FACTORY_OUTPUTS ${TOREN_GENERATED_DIR}/factory_${kind}.zimg)
endforeach()
foreach(name fx_type_table host_preset_edm host_preset_hiphop host_preset_rock host_preset_blank)
    list(APPEND TOREN_FACTORY_OUTPUTS ${TOREN_GENERATED_DIR}/${name}.bin)
endforeach()

# The binary-data step checks at configure time that its inputs exist: empty
# stand-ins until the first build writes the real files.
foreach(output ${TOREN_FACTORY_OUTPUTS})
    if(NOT EXISTS ${output})
        file(TOUCH ${output})
    endif()
endforeach()

add_custom_command(OUTPUT ${TOREN_FACTORY_OUTPUTS}
    COMMAND toren_factorygen ${TOREN_GENERATED_DIR}
    DEPENDS toren_factorygen
    COMMENT "Generating the factory set"
    VERBATIM)
list(APPEND TOREN_GENERATED_FILES ${TOREN_FACTORY_OUTPUTS})

# The binary-data step itself only depends on its list of inputs; make it
# run again whenever the generator writes new files. Deferred until the step
# exists (it is declared after the generators are included).
cmake_language(DEFER CALL add_custom_command
    OUTPUT ${CMAKE_BINARY_DIR}/juce_binarydata_toren_binary_data/JuceLibraryCode/BinaryData1.cpp
    APPEND DEPENDS ${TOREN_FACTORY_OUTPUTS})
