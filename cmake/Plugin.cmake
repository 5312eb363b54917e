# The plug-in: the same processor and project sources as the application,
# wrapped as VST3 and LV2. JUCE is compiled again into the plug-in's own
# shared code with the plug-in defines, so juce_base (and toren_lib, which
# links it) must not be linked here.

set(TOREN_LV2_URI "https://quellmar.example/plugins/toren-editor")

# Writing the LV2 turtle files creates the processor, which reads and writes
# the user's library folder. JUCE runs a helper program named juce_lv2_helper
# after linking and uses an existing target of that name: ours runs the same
# dump inside a throw-away home folder.
if(NOT TARGET juce_lv2_helper)
    add_executable(juce_lv2_helper ${CMAKE_SOURCE_DIR}/tools/lv2helper/SandboxedTurtleDump.cpp)
    target_link_libraries(juce_lv2_helper PRIVATE ${CMAKE_DL_LIBS})
    toren_warnings(juce_lv2_helper)
endif()

juce_add_plugin(TorenPlugin
    PRODUCT_NAME "QuellmarToren"
    COMPANY_NAME "Quellmar"
    VERSION ${PROJECT_VERSION}
    PLUGIN_MANUFACTURER_CODE Quel
    PLUGIN_CODE Trn1
    FORMATS VST3 LV2
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE
    VST3_CATEGORIES Instrument Tools
    LV2URI ${TOREN_LV2_URI})

target_sources(TorenPlugin PRIVATE ${TOREN_SOURCES})
target_include_directories(TorenPlugin PRIVATE ${CMAKE_SOURCE_DIR})

target_compile_definitions(TorenPlugin PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0
    # The packaged JUCE ignores the LV2URI argument above.
    JucePlugin_LV2URI="${TOREN_LV2_URI}")

target_link_libraries(TorenPlugin
    PRIVATE
        toren_binary_data
        juce::juce_gui_extra
        juce::juce_audio_utils
        juce::juce_audio_devices
        juce::juce_audio_processors
        PkgConfig::JUCE_SYSLIBS
        Threads::Threads
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_lto_flags)

# The project sources are compiled with warnings as errors in the layer
# libraries (cmake/Layers.cmake); here they share a target with JUCE's own
# module code, which does not build cleanly under -Werror with this compiler.
set_target_properties(TorenPlugin PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
set(TOREN_PLUGIN_DIR ${CMAKE_BINARY_DIR}/TorenPlugin_artefacts/${CMAKE_BUILD_TYPE})
set(TOREN_VST3_BUNDLE ${TOREN_PLUGIN_DIR}/VST3/QuellmarToren.vst3)
set(TOREN_LV2_BUNDLE ${TOREN_PLUGIN_DIR}/LV2/QuellmarToren.lv2)

# The plug-in in a real host: JUCE's own VST3 and LV2 hosting code (compiled
# into juce_base) loads the bundles built above.
add_executable(toren_plugin_host_tests
    ${CMAKE_SOURCE_DIR}/tests/TestMain.cpp
    ${CMAKE_SOURCE_DIR}/tests/plugin/PluginHostTest.cpp)
target_link_libraries(toren_plugin_host_tests PRIVATE juce_base GTest::gtest)
target_compile_definitions(toren_plugin_host_tests PRIVATE
    TOREN_VST3_BUNDLE="${TOREN_VST3_BUNDLE}"
    TOREN_LV2_BUNDLE="${TOREN_LV2_BUNDLE}"
    TOREN_LV2_URI="${TOREN_LV2_URI}"
    TOREN_TESTS_SHOW_WINDOWS=1)
toren_warnings(toren_plugin_host_tests)
add_dependencies(toren_plugin_host_tests TorenPlugin_VST3 TorenPlugin_LV2)
add_test(NAME plugin_host COMMAND toren_plugin_host_tests --gtest_filter=-PluginHostEditor.*)
set_tests_properties(plugin_host PROPERTIES LABELS plugin TIMEOUT 600)

# Edits made in the plug-in's editor, by real X input: the host's editor
# window needs a display. A skipped test counts as a failure here.
find_program(TOREN_XVFB_RUN xvfb-run)
find_program(TOREN_XDOTOOL xdotool)
if(TOREN_XVFB_RUN AND TOREN_XDOTOOL)
    add_test(NAME plugin_host_editor COMMAND ${TOREN_XVFB_RUN} -a -s "-screen 0 1280x900x24"
        $<TARGET_FILE:toren_plugin_host_tests> --gtest_filter=PluginHostEditor.*)
    set_tests_properties(plugin_host_editor PROPERTIES LABELS plugin TIMEOUT 300
        FAIL_REGULAR_EXPRESSION "SKIPPED|0 tests from 0 test suites")
endif()

find_program(TOREN_LV2INFO lv2info)
if(TOREN_LV2INFO)
    add_test(NAME plugin_lv2info COMMAND ${CMAKE_COMMAND} -E env LV2_PATH=${TOREN_PLUGIN_DIR}/LV2
        ${TOREN_LV2INFO} ${TOREN_LV2_URI})
    set_tests_properties(plugin_lv2info PROPERTIES LABELS plugin PASS_REGULAR_EXPRESSION "Name: +QuellmarToren")
endif()

# jalv (GTK front end, under Xvfb) on a JACK server with a dummy driver: what
# a real LV2 host is told of the parameters' values.
find_program(TOREN_JALV_GTK jalv.gtk3)
find_program(TOREN_JACKD jackd)
find_program(TOREN_XVFB Xvfb)
if(TOREN_JALV_GTK AND TOREN_JACKD AND TOREN_XVFB)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME plugin_jalv COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/plugin/jalv_host_test.py
        ${TOREN_PLUGIN_DIR}/LV2 ${TOREN_LV2_URI})
    set_tests_properties(plugin_jalv PROPERTIES LABELS plugin TIMEOUT 180)
    # jalv embeds the plug-in's own editor; an edit made there by real X input.
    find_program(TOREN_XWININFO xwininfo)
    if(TOREN_XDOTOOL AND TOREN_XWININFO)
        add_test(NAME plugin_jalv_edit COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/plugin/jalv_host_test.py
            ${TOREN_PLUGIN_DIR}/LV2 ${TOREN_LV2_URI} edit)
        set_tests_properties(plugin_jalv_edit PROPERTIES LABELS plugin TIMEOUT 180)
    endif()
endif()
