# The project's code is built as one static library per layer, in dependency
# order. Each layer compiles against an include root of its own: a folder in
# the build tree holding links to exactly the source folders the layer may
# include. An include against the direction names a file the compiler cannot
# find, so it fails to build rather than quietly tying the layers together.
#
#   layer    sources                   may include
#   model    model/                    model
#   widgets  ui/widgets/               model, ui/widgets
#   core     core/, core/dialogs/      model, ui/widgets, core
#   library  library/                  model, ui/widgets, core, library
#   ui       ui/, ui/multi/            model, core, library, ui
#   sim      sim/                      model, core, sim
#   app      app/                      all of the above
#
# JUCE and the embedded data (TorenBinaryData.h) are open to every layer.
# The two program entry points, the tests, the benchmarks and the tools see
# the whole source tree through toren_lib.

set(TOREN_LAYERS model widgets core library ui sim app)

set(TOREN_LAYER_model_VISIBLE model)
set(TOREN_LAYER_widgets_VISIBLE model ui/widgets)
set(TOREN_LAYER_core_VISIBLE model ui/widgets core)
set(TOREN_LAYER_library_VISIBLE model ui/widgets core library)
set(TOREN_LAYER_ui_VISIBLE model core library ui)
set(TOREN_LAYER_sim_VISIBLE model core sim)
set(TOREN_LAYER_app_VISIBLE model core library ui sim app)

set(TOREN_LAYER_model_DEPENDS)
set(TOREN_LAYER_widgets_DEPENDS model)
set(TOREN_LAYER_core_DEPENDS widgets model)
set(TOREN_LAYER_library_DEPENDS core widgets model)
set(TOREN_LAYER_ui_DEPENDS library core widgets model)
set(TOREN_LAYER_sim_DEPENDS core model)
set(TOREN_LAYER_app_DEPENDS ui sim library core widgets model)

# Upward includes still in the tree, each as "<source file>:<folder it may
# also include>". Every line is a debt: delete it once the include is gone.
set(TOREN_LAYER_EXCEPTIONS)

set(TOREN_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

function(toren_layer_sources layer outvar)
    if(layer STREQUAL "widgets")
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/ui/widgets/*.cpp)
    else()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
    endif()
    if(layer STREQUAL "ui")
        list(FILTER sources EXCLUDE REGEX "/ui/widgets/")
    endif()
    list(FILTER sources EXCLUDE REGEX "/app/Main\\.cpp$|/sim/SimMain\\.cpp$")
    set(${outvar} ${sources} PARENT_SCOPE)
endfunction()

# A folder of links named like the source folders given, each pointing at
# the real one, made afresh at every configure so a narrowed rule takes.
function(toren_make_include_root root)
    file(REMOVE_RECURSE ${root})
    foreach(folder ${ARGN})
        get_filename_component(parent ${root}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endforeach()
endfunction()

foreach(layer ${TOREN_LAYERS})
    toren_make_include_root(${TOREN_LAYER_ROOT}/${layer} ${TOREN_LAYER_${layer}_VISIBLE})
endforeach()
foreach(entry ${TOREN_LAYER_EXCEPTIONS})
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 1 folder)
    toren_make_include_root(${TOREN_LAYER_ROOT}/exception-${folder} ${folder})
endforeach()

set(TOREN_SOURCES "")
foreach(layer ${TOREN_LAYERS})
    toren_layer_sources(${layer} sources)
    list(APPEND TOREN_SOURCES ${sources})
endforeach()

# toren_add_library(<name> [SANITIZE] [EXCLUDE_FROM_ALL] [COMPILE_OPTIONS ...])
# builds every layer as toren_<layer><suffix>, the suffix being what follows
# "toren_lib" in <name>, and <name> as the one target that links them all.
function(toren_add_library name)
    cmake_parse_arguments(ARG "SANITIZE;EXCLUDE_FROM_ALL" "" "COMPILE_OPTIONS" ${ARGN})
    string(REGEX REPLACE "^toren_lib" "" suffix ${name})
    set(exclude "")
    if(ARG_EXCLUDE_FROM_ALL)
        set(exclude EXCLUDE_FROM_ALL)
    endif()

    foreach(layer ${TOREN_LAYERS})
        set(target toren_${layer}${suffix})
        toren_layer_sources(${layer} sources)
        add_library(${target} STATIC ${exclude} ${sources})
        target_include_directories(${target} PRIVATE ${TOREN_LAYER_ROOT}/${layer})
        target_link_libraries(${target} PUBLIC juce_base toren_binary_data Threads::Threads)
        foreach(dep ${TOREN_LAYER_${layer}_DEPENDS})
            target_link_libraries(${target} PUBLIC toren_${dep}${suffix})
        endforeach()
        toren_warnings(${target})
        if(ARG_COMPILE_OPTIONS)
            target_compile_options(${target} PRIVATE ${ARG_COMPILE_OPTIONS})
        endif()
        if(ARG_SANITIZE)
            # The sanitizer run also stops at a message-thread function
            # called from another thread.
            target_compile_definitions(${target} PUBLIC TOREN_CHECK_THREADS=1)
            target_compile_options(${target} PUBLIC ${TOREN_SANITIZER_FLAGS})
            target_link_options(${target} PUBLIC ${TOREN_SANITIZER_FLAGS})
        endif()
    endforeach()

    foreach(entry ${TOREN_LAYER_EXCEPTIONS})
        string(REPLACE ":" ";" parts ${entry})
        list(GET parts 0 file)
        list(GET parts 1 folder)
        string(REGEX REPLACE "^ui/widgets/.*" "widgets" layer ${file})
        string(REGEX REPLACE "/.*" "" layer ${layer})
        set_property(SOURCE ${CMAKE_SOURCE_DIR}/${file} TARGET_DIRECTORY toren_${layer}${suffix}
            APPEND PROPERTY INCLUDE_DIRECTORIES ${TOREN_LAYER_ROOT}/exception-${folder})
    endforeach()

    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    foreach(layer ${TOREN_LAYERS})
        target_link_libraries(${name} INTERFACE toren_${layer}${suffix})
    endforeach()
endfunction()

# toren_layer_probe(<target> <layer> <source>): compiles one file as if it were part
# of the layer, for the tests that show the include rules hold.
function(toren_layer_probe target layer source)
    add_library(${target} OBJECT EXCLUDE_FROM_ALL ${source})
    target_include_directories(${target} PRIVATE ${TOREN_LAYER_ROOT}/${layer})
    target_link_libraries(${target} PRIVATE juce_base toren_binary_data)
    toren_warnings(${target})
endfunction()
