"""The arpeggiator editor by real clicks against toren-sim over a socket:
opened from the program editor of channel 3, its mode changed, four steps of
the note lane drawn in one stroke, then one step undone. Every check is on the
bytes the instrument got and on what its edit buffer holds."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")

# Window coordinates (the window sits at the screen's origin). The content
# area starts at (16, 64) and is 992 wide; the editors are 950 wide, centred.
CX, CY = 16, 64
EDITOR_X = CX + (992 - 950) // 2

SELECT_3_ON_CH3 = "F0 07 41 01 00 20 02 00 03 F7"
EDIT_BUFFER_REQUEST_CH3 = "F0 07 41 01 00 02 00 00 02 00 00 00 F7"
ARP_REQUEST_CH3 = "F0 07 41 01 00 02 00 00 02 06 00 00 F7"

# The step-sequencer editor inside the panel, and its note lane (expanded,
# 294 high, values drawn over its lower 274 pixels).
STEPS_X, STEPS_Y = EDITOR_X + 40, CY + 126
NOTE_TOP = STEPS_Y + 36


def online(s):
    harness.wait_until(lambda: "F0 07 41 01 00 04 00 00 00 03 00 00 F7" in s.sim_received(), 20, "identification")
    s.wait_for_splash()


def run(channel_status, address, value):
    v = value + 8192
    return (["%s %02X %02X" % (channel_status, 0x6E + i, a) for i, a in enumerate(address)]
            + ["%s 76 %02X" % (channel_status, v // 128), "%s 77 %02X" % (channel_status, v % 128)])


def step_x(k):
    return STEPS_X + 54 * k + 27


def lane_y(local):
    return NOTE_TOP + local


def arp_block(s, channel):
    path = os.path.join(s.dir, "arp-%d.hex" % channel)
    if os.path.exists(path):
        os.remove(path)
    s.sim.stdin.write("arp %d %s\n" % (channel, path))
    s.sim.stdin.flush()
    def text():
        if not os.path.exists(path):
            return ""
        with open(path) as f:
            return f.read()

    harness.wait_until(lambda: text().endswith("\n"), 10, "the simulator's block")
    return [int(x, 16) for x in text().split()]


def signed(b):
    return b - 256 if b > 127 else b


class ArpEditor(unittest.TestCase):
    def test_mode_drawn_steps_and_undo_reach_the_instrument(self):
        with harness.Session(BIN, "arp-editor") as s:
            online(s)
            # Channel 3's program button on the mixer, then program 0003 and EDIT.
            s.click_and_wait(25 + 61 * 2 + 29, 104, (CX + 60, CY + 10, 100, 20), "program selection")
            s.click(CX + 110, CY + 10 + 34 * 2 + 17)
            harness.wait_until(lambda: SELECT_3_ON_CH3 in s.sim_received(), 10, "program select")
            s.click(CX + 840 + 60, CY + 22 + 17)  # EDIT
            harness.wait_until(lambda: EDIT_BUFFER_REQUEST_CH3 in s.sim_received(), 10, "edit-buffer request")
            time.sleep(0.5)

            # ARP opens the editor, which asks for the channel's arpeggiator.
            s.click(EDITOR_X + 490 + 50, CY + 6 + 17)
            harness.wait_until(lambda: ARP_REQUEST_CH3 in s.sim_received(), 10, "arpeggiator request")
            time.sleep(0.5)
            s.screenshot("arp-editor")

            # "Mode": a click steps it to the step sequencer; the settings that
            # go with it are asked for.
            before = len(s.sim_received())
            s.click_and_wait(EDITOR_X + 360 + 55, CY + 16 + 20, (STEPS_X, NOTE_TOP, 300, 200), "the step lanes")
            lines = s.sim_received()[before:]
            self.assertEqual(lines[:8], run("B2", [1, 0, 6, 0, 28], 1) + [ARP_REQUEST_CH3], lines)
            self.assertEqual(signed(arp_block(s, 2)[41]), 1, "the instrument's arpeggiator is a step sequencer")
            time.sleep(0.5)
            s.screenshot("arp-step-mode")

            # One stroke over the note lane: pressed on step 1 low, then up
            # over steps 2 and 3 and above the lane at step 4 (kept at the top).
            before = len(s.sim_received())
            s.xdotool("mousemove", step_x(0), lane_y(226), "mousedown", 1)
            time.sleep(0.1)
            for k, local in ((1, 89), (2, 20), (3, -46)):
                s.xdotool("mousemove", step_x(k), lane_y(local))
                time.sleep(0.15)
            s.xdotool("mouseup", 1)
            expected = (run("B2", [1, 0, 6, 0, 34], -64) + run("B2", [1, 0, 6, 1, 34], 63)
                        + run("B2", [1, 0, 6, 2, 34], 127) + run("B2", [1, 0, 6, 3, 34], 127))
            harness.wait_until(lambda: len(s.sim_received()) - before >= len(expected), 10, "the step messages")
            time.sleep(0.3)
            self.assertEqual(s.sim_received()[before:], expected)
            block = arp_block(s, 2)
            self.assertEqual([signed(b) for b in block[52:57]], [-64, 63, 127, 127, 0])
            s.screenshot("arp-steps-drawn")

            # Ctrl+Z: step 4 goes back to what it was, and the instrument hears it.
            before = len(s.sim_received())
            s.xdotool("key", "ctrl+z")
            harness.wait_until(lambda: len(s.sim_received()) - before >= 7, 10, "undo")
            time.sleep(0.3)
            self.assertEqual(s.sim_received()[before:], run("B2", [1, 0, 6, 3, 34], 0))
            self.assertEqual([signed(b) for b in arp_block(s, 2)[52:56]], [-64, 63, 127, 0])
            s.screenshot("arp-undone")
            self.assertEqual(s.stop_app(), 0)


if __name__ == "__main__":
    unittest.main()
