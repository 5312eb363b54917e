# libFuzzer targets for the parsers of instrument data (bank images, multi
# walk, FX chain walk, program blocks), of the object transfer protocol and of
# the state chunks a plug-in host hands the processor, and of arrangement
# library files with the arrangements in them. Built only with
# TOREN_BUILD_FUZZERS (clang); `make fuzz` builds them in their own build
# folder and runs each for a bounded time with tests/fuzz/run-fuzzers.sh.
if(TOREN_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "The fuzz targets need clang (libFuzzer)")
    endif()

    # The parsers are compiled into each target with the sanitizers; JUCE
    # itself comes from the shared library.
    set(TOREN_FUZZ_MODEL_SOURCES
        ${CMAKE_SOURCE_DIR}/model/ObjectBank.cpp
        ${CMAKE_SOURCE_DIR}/model/ProgramLayout.cpp
        ${CMAKE_SOURCE_DIR}/model/MultiLayout.cpp
        ${CMAKE_SOURCE_DIR}/model/FxChainLayout.cpp
        ${CMAKE_SOURCE_DIR}/model/ArpSettings.cpp)
    set(TOREN_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

    add_custom_target(fuzzers)
    foreach(name fuzz_bank_load fuzz_multi_walk fuzz_fx_chain_walk fuzz_program_blocks fuzz_arp_settings)
        add_executable(${name} EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp ${TOREN_FUZZ_MODEL_SOURCES})
        target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR})
        target_compile_options(${name} PRIVATE ${TOREN_FUZZ_FLAGS})
        target_link_options(${name} PRIVATE ${TOREN_FUZZ_FLAGS})
        target_link_libraries(${name} PRIVATE juce_base)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
        toren_warnings(${name})
        add_dependencies(fuzzers ${name})
    endforeach()
    # Arpeggiator object records: the bank list's description.
    target_sources(fuzz_arp_settings PRIVATE ${CMAKE_SOURCE_DIR}/model/ObjArpClass.cpp
        ${CMAKE_SOURCE_DIR}/model/ObjBankHolder.cpp)
    # The multi edit buffer and the live dumps' updates of its copies.
    target_sources(fuzz_multi_walk PRIVATE ${CMAKE_SOURCE_DIR}/model/ObjMultiClass.cpp
        ${CMAKE_SOURCE_DIR}/model/subObjMltCommon.cpp ${CMAKE_SOURCE_DIR}/model/subObjZone.cpp)

    # The object transfer protocol: messages, the reader and writer with its
    # mailbox, and the edit-buffer dump parser routed into a real device model.
    file(GLOB TOREN_FUZZ_ALL_MODEL_SOURCES ${CMAKE_SOURCE_DIR}/model/*.cpp)
    set(TOREN_FUZZ_TRANSFER_SOURCES
        ${CMAKE_SOURCE_DIR}/core/ObjectMessages.cpp
        ${CMAKE_SOURCE_DIR}/core/ObjectTransfer.cpp
        ${CMAKE_SOURCE_DIR}/core/Packing.cpp
        ${CMAKE_SOURCE_DIR}/core/SysExFile.cpp
        ${CMAKE_SOURCE_DIR}/core/SysExMessages.cpp
        ${CMAKE_SOURCE_DIR}/model/FIFO_Class.cpp)
    foreach(name fuzz_object_messages fuzz_object_transfer fuzz_edit_buffer_dumps fuzz_sysex_file)
        if(name STREQUAL "fuzz_edit_buffer_dumps")
            # The multi records come from the model tests' builders.
            add_executable(${name} EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp
                ${CMAKE_SOURCE_DIR}/core/EditBufferDumps.cpp ${CMAKE_SOURCE_DIR}/core/Packing.cpp
                ${CMAKE_SOURCE_DIR}/tests/support/ModelBuilders.cpp ${TOREN_FUZZ_ALL_MODEL_SOURCES})
            target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
            target_link_libraries(${name} PRIVATE juce_base toren_binary_data)
        else()
            add_executable(${name} EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp ${TOREN_FUZZ_TRANSFER_SOURCES})
            target_link_libraries(${name} PRIVATE juce_base)
        endif()
        target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR})
        target_compile_options(${name} PRIVATE ${TOREN_FUZZ_FLAGS})
        target_link_options(${name} PRIVATE ${TOREN_FUZZ_FLAGS})
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
        toren_warnings(${name})
        add_dependencies(fuzzers ${name})
    endforeach()

    # The host's state chunks go through the processor itself, so the whole
    # project library, layer by layer, is built once more with the fuzzer's
    # instrumentation.
    toren_add_library(toren_lib_fuzz EXCLUDE_FROM_ALL COMPILE_OPTIONS -fsanitize=fuzzer-no-link,address,undefined
        -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    foreach(name fuzz_state_chunks fuzz_arrangement_library)
        add_executable(${name} EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
        target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR})
        target_compile_options(${name} PRIVATE ${TOREN_FUZZ_FLAGS})
        target_link_options(${name} PRIVATE ${TOREN_FUZZ_FLAGS})
        target_link_libraries(${name} PRIVATE toren_lib_fuzz)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
        toren_warnings(${name})
        add_dependencies(fuzzers ${name})
    endforeach()
endif()
