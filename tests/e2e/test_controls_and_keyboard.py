"""The controls page and the virtual keyboard by real clicks and keys against
toren-sim over a socket: a slider sends its controller, the instrument's own
controller moves its channel's miniature, a piano key and a letter key play
notes. Every check is on the bytes the instrument got or on the screen."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")

# Window coordinates (the window sits at the screen's origin). The content
# area starts at (16, 64) and is 992 wide, so the controls panel (950 wide)
# starts at (16 + 21, 64 + 20).
CONTROLS_TAB, KEYS_TAB = (437, 34), (614, 34)
PANEL_X, PANEL_Y = 37, 84


def channel_button(channel):
    i = channel - 1
    return PANEL_X + 740 + 46 * (i % 4) + 22, PANEL_Y + 60 + 36 * (i // 4) + 18


def slider_x(k):
    return PANEL_X + 190 + 60 * k + 20


def miniature(channel):
    i = channel - 1
    rows = (260, 356, 452, 544)
    return PANEL_X + 239 * (i % 4), PANEL_Y + rows[i // 4], 230, 80


# The keyboard panel rests at y = 315 with its keys 50 below its top; white
# key 0 starts at x = 130 of the panel.
KEYS_X, KEYS_Y = 16 + 130, 315 + 50


def online(s):
    harness.wait_until(lambda: "F0 07 41 01 00 04 00 00 00 03 00 00 F7" in s.sim_received(), 20, "identification")
    s.wait_for_splash()


class ControlsPage(unittest.TestCase):
    def test_slider_sends_its_controller_and_the_instrument_moves_a_miniature(self):
        with harness.Session(BIN, "controls") as s:
            online(s)
            s.click_and_wait(*CONTROLS_TAB, miniature(1), "the controls page")
            s.click(*channel_button(4))
            time.sleep(0.3)
            before = len(s.sim_received())
            # Slider 3 ("C", controller 22) of channel 4, dragged up from
            # its bottom.
            x = slider_x(2)
            s.drag(x, PANEL_Y + 200, x, PANEL_Y + 120)
            harness.wait_until(lambda: any(m.startswith("B3 16 ") for m in s.sim_received()[before:]), 10,
                               "controller 22 on MIDI channel 4")
            time.sleep(0.3)
            sent = s.sim_received()[before:]
            self.assertTrue(sent)
            for m in sent:
                self.assertRegex(m, r"^B3 16 [0-7][0-9A-F]$", "nothing but the slider's controller")
            self.assertGreater(int(sent[-1].split()[2], 16), 0)
            s.screenshot("controls-after-slider")

            # The instrument moves slider D (controller 23) on channel 9.
            box = miniature(9)
            shown = s.region(box)
            after_slider = len(s.sim_received())
            s.sim_send("B8 17 7F")
            s.wait_for_change(box, shown, "channel 9's miniature to follow the instrument")
            s.screenshot("controls-after-instrument")
            time.sleep(0.3)
            self.assertEqual(s.sim_received()[after_slider:], [], "nothing is echoed back")
            self.assertEqual(s.stop_app(), 0)


class VirtualKeyboard(unittest.TestCase):
    def test_a_piano_key_and_a_letter_key_play_notes(self):
        with harness.Session(BIN, "keys") as s:
            online(s)
            s.click_and_wait(*KEYS_TAB, (KEYS_X, KEYS_Y + 100, 60, 60), "the keyboard panel")
            s.screenshot("keyboard-shown")
            before = len(s.sim_received())
            # White key 0 (note 36 at octave 3) struck 241 pixels down its
            # face: velocity 127 on channel 1.
            s.click(KEYS_X + 30, KEYS_Y + 241)
            harness.wait_until(lambda: "80 24 00" in s.sim_received()[before:], 10, "the key's note-off")
            self.assertEqual(s.sim_received()[before:], ["90 24 7F", "80 24 00"])

            # The letter D is white key 4: note 40, the letters' velocity 100.
            before = len(s.sim_received())
            s.xdotool("key", "d")
            harness.wait_until(lambda: "80 28 00" in s.sim_received()[before:], 10, "the letter's note-off")
            self.assertEqual(s.sim_received()[before:], ["90 28 64", "80 28 00"])

            # Held down, the letter's repeats play nothing more.
            before = len(s.sim_received())
            s.xdotool("keydown", "g")
            time.sleep(1.0)
            s.xdotool("keyup", "g")
            harness.wait_until(lambda: "80 2B 00" in s.sim_received()[before:], 10, "the held letter's note-off")
            self.assertEqual(s.sim_received()[before:], ["90 2B 64", "80 2B 00"])
            self.assertEqual(s.stop_app(), 0)

    def test_the_footer_handle_slides_the_panel_up_and_a_drag_puts_it_away(self):
        with harness.Session(BIN, "handle") as s:
            online(s)
            keys = (KEYS_X, KEYS_Y + 100, 60, 60)
            hidden = s.region(keys)
            # Pressing the footer brings the panel up; let go high, it stays.
            s.drag(500, 756, 500, 300)
            s.wait_for_change(keys, hidden, "the keyboard panel")
            shown = s.region(keys)
            s.screenshot("keyboard-from-handle")
            # Its top edge dragged down past the middle puts it away.
            s.drag(60, 315 + 20, 60, 700)
            s.wait_for_change(keys, shown, "the keyboard panel to go")
            self.assertEqual(s.stop_app(), 0)


if __name__ == "__main__":
    unittest.main()
