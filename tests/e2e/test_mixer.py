"""The first whole application: mixer, program selection and the instrument
driving the screen, by real clicks against toren-sim over a socket."""

import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")

# Window coordinates (the window sits at the screen's origin): the content
# area starts at (16, 64); mixer strips are 61 pixels apart from x = 25.
CONTENT_X, CONTENT_Y = 16, 64
STRIP_X0, STRIP_PITCH = 25, 61


def name_slot(channel):
    return STRIP_X0 + (channel - 1) * STRIP_PITCH + 29, 104


def level_cap(channel):
    return STRIP_X0 + (channel - 1) * STRIP_PITCH + 35, 545


def program_row(row):
    return CONTENT_X + 10 + 100, CONTENT_Y + 10 + 34 * row + 17


def channel_program(state_file, channel):
    data = open(state_file, "rb").read()
    assert data.startswith(b"TorenPluginSettings"), data[:30]
    offset = 29 + 24 + 2 * (channel - 1)
    return data[offset] * 256 + data[offset + 1]


def online(s):
    harness.wait_until(lambda: "F0 07 41 01 00 04 00 00 00 03 00 00 F7" in s.sim_received(), 20, "identification")
    s.wait_for_splash()


class Mixer(unittest.TestCase):
    def test_pick_a_program_for_channel_five(self):
        with harness.Session(BIN, "pick") as s:
            online(s)
            x, y = program_row(2)
            s.click_and_wait(*name_slot(5), (x - 50, y - 10, 100, 20), "program selection")
            s.screenshot("program-selection")
            s.click(*program_row(2))  # the third program of the list: 0003
            harness.wait_until(lambda: "F0 07 41 01 00 20 04 00 03 F7" in s.sim_received(), 10,
                               "program select for channel 5")
            s.click(336, 34)  # MIXER
            time.sleep(0.4)
            s.screenshot("mixer-after-pick")
            self.assertEqual(s.stop_app(), 0)
            self.assertEqual(channel_program(s.library_file("preset.torenarr"), 5), 3)

    def test_level_drag_sends_the_addressed_controller_run(self):
        with harness.Session(BIN, "level") as s:
            online(s)
            x, y = level_cap(3)
            s.drag(x, y, x, y + 40)
            harness.wait_until(lambda: "B2 72 14" in s.sim_received(), 10, "addressed run for the level")
            run = s.sim_received()
            start = run.index("B2 6E 01")
            self.assertEqual(run[start:start + 5], ["B2 6E 01", "B2 6F 00", "B2 70 01", "B2 71 00", "B2 72 14"])
            self.assertTrue(run[start + 5].startswith("B2 76 "))
            self.assertTrue(run[start + 6].startswith("B2 77 "))
            s.screenshot("mixer-after-drag")

    def test_the_instrument_changes_a_program_and_a_controller(self):
        with harness.Session(BIN, "follow") as s:
            online(s)
            before = len(s.sim_received())
            x, y = name_slot(3)
            slot = (x - 25, y - 20, 50, 30)
            shown = s.region(slot)
            s.sim_send("B2 20 00")  # bank select LSB on channel 3
            s.sim_send("C2 0A")     # program 10
            s.sim_send("B2 07 64")  # controller 7 = 100
            s.wait_for_change(slot, shown, "channel 3's name slot to show program 10")
            s.screenshot("mixer-after-instrument")
            # A level drag on channel 1 behind it all is the marker: once its
            # run has arrived, so has anything sent before it.
            x, y = level_cap(1)
            s.drag(x, y, x, y + 40)
            harness.wait_until(lambda: "B0 72 14" in s.sim_received()[before:], 10, "the marker run")
            # Nothing is echoed back for changes made on the instrument:
            # neither the program select nor the controller.
            echoed = [m for m in s.sim_received()[before:]
                      if m.startswith("F0 07 41 01 00 20 02") or m.startswith("B2 07")]
            self.assertEqual(echoed, [])
            self.assertEqual(s.stop_app(), 0)
            self.assertEqual(channel_program(s.library_file("preset.torenarr"), 3), 10)

    def test_received_programs_are_there_after_a_restart(self):
        with harness.Session(BIN, "restart", sim_args=["--user-objects", "138:1024-1030"]) as s:
            online(s)
            s.receive_programs(1030)
            bank = s.library_file("TRN_Program_Data.dat")
            harness.wait_until(lambda: os.path.exists(bank), 30, "programs received and saved")
            self.assertEqual(s.stop_app(), 0)

            s.start_app()  # the same home, a new run
            s.wait_for_splash()
            self.assertEqual(s.stop_app(), 0)
            data = open(bank, "rb").read()
            self.assertIn(b"User 138 1024", data)
            self.assertIn(b"User 138 1030", data)


if __name__ == "__main__":
    unittest.main()
