"""The compare page by real clicks against toren-sim over a socket: opened
from the main menu, a stored program picked from its list is compared with
the channel's program, and comparing sends the instrument nothing."""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")
CX, CY = 16, 64  # the content area's origin in the window


def online(s):
    harness.wait_until(lambda: "F0 07 41 01 00 04 00 00 00 03 00 00 F7" in s.sim_received(), 20, "identification")
    s.wait_for_splash()


def colours(shot, box):
    """How many colours the screenshot has inside box = (x, y, width, height)."""
    x, y, w, h = box
    out = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-unique-colors", "txt:-"],
                         capture_output=True, text=True).stdout
    return len(out.splitlines()) - 1


class ProgramCompare(unittest.TestCase):
    def test_compare_from_the_main_menu(self):
        with harness.Session(BIN, "compare") as s:
            online(s)
            time.sleep(0.5)
            before = len(s.sim_received())
            s.click(41, 36)  # the main menu
            time.sleep(0.5)
            s.click_and_wait(105, 111, (CX + 342, CY + 36, 300, 30), "the compare page")  # "Compare Programs"
            s.click(CX + 170, CY + 40 + 3 * 34 + 17)  # program 0004 in the list
            time.sleep(0.6)
            shot = s.screenshot("compare")
            # The table fills with rows: its area is no longer one flat colour.
            self.assertGreater(colours(shot, (CX + 342, CY + 110, 610, 200)), 20)
            s.click(CX + 842 + 55, CY + 630 + 17)  # CLOSE

            # What the instrument gets after all this is what program selection
            # sends next (channel 2 made current, its program chosen): comparing
            # sent nothing.
            row = (CX + 10 + 100, CY + 10 + 34 * 2 + 17)  # program 0003
            # Channel 2's name slot on the mixer, where CLOSE returned to.
            s.click_and_wait(25 + 61 + 29, 104, (row[0] - 50, row[1] - 10, 100, 20), "program selection")
            s.click(*row)
            select = "F0 07 41 01 00 20 01 00 03 F7"
            harness.wait_until(lambda: select in s.sim_received()[before:], 10, "the program select")
            new = s.sim_received()[before:]
            self.assertEqual(new, ["F0 07 41 01 00 40 01 F7", select])


if __name__ == "__main__":
    unittest.main()
