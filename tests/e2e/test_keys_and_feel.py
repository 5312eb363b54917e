"""Everyday handling by real keys and clicks against toren-sim over a socket:
the program list from the keyboard, Esc on the MIDI page, one tab click past
the MIDI page, and a double click that resets a mixer level. Every check is
on the bytes the instrument got or on the screen."""

import os
import signal
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")

# Window coordinates (the window sits at the screen's origin): the content
# area starts at (16, 64); mixer strips are 61 pixels apart from x = 25.
CX, CY = 16, 64
STRIP_X0, STRIP_PITCH = 25, 61
MIDI_TAB, PROGRAM_TAB = (527, 34), (114, 34)
PROGRAM_LIST = (CX + 10 + 50, CY + 10 + 40, 100, 20)  # the first rows of the list
MIDI_PAGE = (430, 349, 100, 20)


def name_slot(channel):
    return STRIP_X0 + (channel - 1) * STRIP_PITCH + 29, 104


def level_fader(channel):
    return STRIP_X0 + (channel - 1) * STRIP_PITCH + 35, 545


def program_select(channel, program):
    return "F0 07 41 01 00 20 %02X %02X %02X F7" % (channel - 1, program // 128, program % 128)


def online(s):
    harness.wait_until(lambda: "F0 07 41 01 00 04 00 00 00 03 00 00 F7" in s.sim_received(), 20, "identification")
    s.wait_for_splash()


def level_runs(lines, channel):
    """The values of every addressed level run on a channel, in order."""
    status = "B%X" % (channel - 1)
    head = ["%s %02X %02X" % (status, 0x6E + i, v) for i, v in enumerate([1, 0, 1, 0, 0x14])]
    values = []
    for i in range(len(lines) - 6):
        if lines[i:i + 5] == head:
            values.append(int(lines[i + 5].split()[2], 16) * 128 + int(lines[i + 6].split()[2], 16) - 8192)
    return values


class KeysAndFeel(unittest.TestCase):
    def test_the_program_list_from_the_keyboard(self):
        with harness.Session(BIN, "keys") as s:
            online(s)
            s.click_and_wait(*name_slot(5), PROGRAM_LIST, "program selection")
            # Arrows and Page Down move only the highlight: nothing is sent
            # until Enter picks (17 rows show, so a page is 16 rows).
            for key in ("Down", "Down", "Next"):
                s.xdotool("key", key)
            s.xdotool("key", "Return")
            harness.wait_until(lambda: program_select(5, 19) in s.sim_received(), 10,
                               "program 19 picked for channel 5")
            selects = [m for m in s.sim_received() if m.startswith("F0 07 41 01 00 20 04")]
            self.assertEqual(selects, [program_select(5, 19)], "one pick, no select for the rows passed")
            s.screenshot("program-list-by-keys")

            # Typed digits go to the keypad; Enter picks the typed program.
            s.xdotool("type", "42")
            s.xdotool("key", "Return")
            harness.wait_until(lambda: program_select(5, 42) in s.sim_received(), 10, "program 42 typed")
            s.screenshot("program-typed")

    def test_esc_closes_the_midi_page_and_a_tab_goes_past_it(self):
        with harness.Session(BIN, "esc") as s:
            online(s)
            mixer = s.region(MIDI_PAGE)
            s.click_and_wait(*MIDI_TAB, MIDI_PAGE, "the MIDI page")
            s.screenshot("midi-page")
            asked = s.sim_received().count("F0 7E 7F 06 01 F7")
            s.xdotool("key", "Escape")
            harness.wait_until(lambda: s.region(MIDI_PAGE) == mixer, 10, "the MIDI page to close")
            # Closing it by Esc asks the instrument again, as OK does.
            harness.wait_until(lambda: s.sim_received().count("F0 7E 7F 06 01 F7") > asked, 10,
                               "the identity request")

            # With the page open, one click on PROGRAM closes it and opens
            # program selection.
            s.click_and_wait(*MIDI_TAB, MIDI_PAGE, "the MIDI page again")
            list_before = s.region(PROGRAM_LIST)
            s.click(*PROGRAM_TAB)
            s.wait_for_change(PROGRAM_LIST, list_before, "program selection after one click")
            s.screenshot("program-after-one-click")

    def test_double_click_resets_a_level_to_0_db(self):
        with harness.Session(BIN, "reset") as s:
            online(s)
            x, y = level_fader(3)
            s.drag(x, y, x, y + 40)
            harness.wait_until(lambda: len(level_runs(s.sim_received(), 3)) >= 1, 10, "the level drag")
            harness.wait_until(lambda: level_runs(s.sim_received(), 3)[-1] < -20, 10, "the level down")
            dragged = len(level_runs(s.sim_received(), 3))
            s.xdotool("mousemove", x, y + 30, "click", "--repeat", "2", "--delay", "80", "1")
            harness.wait_until(lambda: len(level_runs(s.sim_received(), 3)) > dragged, 10, "the reset's run")
            self.assertEqual(level_runs(s.sim_received(), 3)[-1], 0, "0 dB went out")
            self.assertEqual(level_runs(s.sim_received(), 3)[dragged:], [0], "one run for the reset")
            s.screenshot("level-reset")

    def test_the_window_keeps_its_minimum_size(self):
        with harness.Session(BIN, "minsize") as s:
            online(s)
            wid = s.window_id()
            s.xdotool("windowsize", wid, 800, 600)

            def size():
                out = s.xdotool("getwindowgeometry", wid).stdout
                for line in out.splitlines():
                    if "Geometry:" in line:
                        w, h = line.split("Geometry:")[1].strip().split("x")
                        return int(w), int(h)
                return None
            harness.wait_until(lambda: size() == (1024, 768), 10, "the window back at 1024 x 768")
            s.screenshot("after-shrink")

    def test_at_zoom_150_the_whole_interface_shows_and_clicks_land_scaled(self):
        with harness.Session(BIN, "zoom", screen="1600x1200x24") as s:
            online(s)
            self.assertEqual(s.stop_app(signal.SIGTERM), 0)
            s.write_settings({43: "150"})
            s.start_app()
            online(s)
            geometry = s.xdotool("getwindowgeometry", s.window_id()).stdout
            self.assertIn("Geometry: 1536x1152", geometry)
            s.screenshot("zoom-150")

            # Channel 5's name slot and then the third program of the list,
            # both where the zoom puts them.
            z = 1.5
            x, y = name_slot(5)
            lx, ly, lw, lh = PROGRAM_LIST
            s.click_and_wait(int(x * z), int(y * z), (int(lx * z), int(ly * z), int(lw * z), int(lh * z)),
                             "program selection")
            s.screenshot("zoom-150-program-selection")
            s.click(int((CX + 10 + 100) * z), int((CY + 10 + 34 * 2 + 17) * z))
            harness.wait_until(lambda: program_select(5, 3) in s.sim_received(), 10, "program 3 for channel 5")
            self.assertEqual(s.stop_app(signal.SIGTERM), 0)
            self.assertEqual(s.settings()[43], "150", "the zoom is kept")


if __name__ == "__main__":
    unittest.main()
