# The application's artwork is drawn at build time by toren_artgen (JUCE
# graphics, written as PNG) and embedded with the other generated data. The
# names below are the pictures the widgets look up; the generator refuses to
# run when its own table and this list differ.

set(TOREN_ART_NAMES
    panel_top panel_bottom panel_left panel_right panel_tl panel_tr panel_bl panel_br
    panel_texture panel_overlay
    list_top list_bottom list_left list_right list_tl list_tr list_bl list_br
    wood frame_texture bottom_shade grid_bg
    but_body20 but_end20 but_body24 but_end24 lamp_on lamp_off check_on check_off lamp19_on lamp19_off
    box18_body box18_right qbox_left qbox_body qbox_right lbox_body lbox_drop box180
    btn34_up btn34_down plate54 icon200 icon201
    fader_cap fader_track hfader_cap hfader_track knob_strip bigknob_strip wheel_strip
    grid_track grid_track_top grid_track_bottom grid_thumb
    ls_up ls_down ls_left ls_right ls_vthumb ls_hthumb slider_thumb
    lcd_glass lcd_strip nameslot namestrip categories kbd505 kbd341 meter
    ktrl_bg ktrl_cap ktrl_meter ktrl_wheel
    logo window_buttons about)

file(GLOB TOREN_ARTGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/artgen/*.cpp)
add_executable(toren_artgen ${TOREN_ARTGEN_SOURCES})
target_link_libraries(toren_artgen PRIVATE juce_base)
toren_warnings(toren_artgen)

set(TOREN_ART_DIR ${TOREN_GENERATED_DIR}/art)
set(TOREN_ART_FILES "")
foreach(name ${TOREN_ART_NAMES})
    list(APPEND TOREN_ART_FILES ${TOREN_ART_DIR}/${name}.png)
endforeach()

add_custom_command(
    OUTPUT ${TOREN_ART_FILES}
    COMMAND toren_artgen ${TOREN_ART_DIR} ${TOREN_ART_NAMES}
    DEPENDS toren_artgen
    COMMENT "Drawing the artwork"
    VERBATIM)

list(APPEND TOREN_GENERATED_FILES ${TOREN_ART_FILES})
