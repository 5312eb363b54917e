# Data the application carries (factory database, artwork, presets) is made
# at build time by the generators in tools/ and embedded as binary data.
# Each generator adds its outputs to TOREN_GENERATED_FILES.
set(TOREN_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${TOREN_GENERATED_DIR})
set(TOREN_GENERATED_FILES "")

file(GLOB TOREN_GENERATOR_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cmake)
foreach(script ${TOREN_GENERATOR_SCRIPTS})
    include(${script})
endforeach()

file(GLOB TOREN_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.*)
list(FILTER TOREN_ASSET_FILES EXCLUDE REGEX "README")

# juce_add_binary_data insists that its inputs exist when CMake configures;
# generated files get an empty placeholder that their generator overwrites.
foreach(file ${TOREN_GENERATED_FILES})
    if(NOT EXISTS ${file})
        get_filename_component(dir ${file} DIRECTORY)
        file(MAKE_DIRECTORY ${dir})
        file(TOUCH ${file})
    endif()
endforeach()

set(TOREN_BINARY_SOURCES ${TOREN_GENERATED_FILES} ${TOREN_ASSET_FILES})
if(NOT TOREN_BINARY_SOURCES)
    file(WRITE ${TOREN_GENERATED_DIR}/placeholder.txt "toren")
    set(TOREN_BINARY_SOURCES ${TOREN_GENERATED_DIR}/placeholder.txt)
endif()
juce_add_binary_data(toren_binary_data
    HEADER_NAME TorenBinaryData.h
    NAMESPACE TorenData
    SOURCES ${TOREN_BINARY_SOURCES})
set_target_properties(toren_binary_data PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
# The embedding step only depends on its list of inputs; make it depend on the
# inputs themselves, so regenerated data is embedded again.
add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_toren_binary_data/JuceLibraryCode/BinaryData1.cpp
    APPEND DEPENDS ${TOREN_BINARY_SOURCES})
