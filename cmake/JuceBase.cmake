# JUCE is compiled once into a static library that the application, the
# simulator and every test program link against. Compiling the modules into
# each target separately costs about a minute per target on this kind of
# machine. The plug-in cannot share it (it needs other JUCE defines) and
# compiles the project sources itself.

add_library(juce_base STATIC)

target_link_libraries(juce_base
    PRIVATE
        juce::juce_gui_extra
        juce::juce_audio_utils
        juce::juce_audio_devices
        juce::juce_audio_processors
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_lto_flags
        PkgConfig::JUCE_SYSLIBS)

target_compile_definitions(juce_base
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_LV2=1
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    INTERFACE
        $<TARGET_PROPERTY:juce_base,COMPILE_DEFINITIONS>)

# Consumers see the JUCE headers as system headers, so the project's
# warnings-as-errors do not trip over the framework's own code.
target_include_directories(juce_base SYSTEM
    INTERFACE
        $<TARGET_PROPERTY:juce_base,INCLUDE_DIRECTORIES>)

set_target_properties(juce_base PROPERTIES
    POSITION_INDEPENDENT_CODE TRUE
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)
