"""Favorites by real clicks and keys against toren-sim over a socket: a slot
held for a second takes a program from the value list, the favorites file
keeps it over a restart, and a press of the slot selects the program on the
instrument."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")

CX, CY = 16, 64
PROGRAM_TAB = (114, 34)
FAVORITES = (CX + 840 + 60, CY + 110 + 17)
SECOND_ROW = (CX + 10 + 100, CY + 10 + 34 + 17)  # program 0002 in the full list
# The 32 slots fill the page's height: four columns of eight, scaled so that
# eight rows of 110 fit between the heading (52) and the foot (44).
SCALE = (684 - 52 - 44) / (8 * 110.0)
LEFT = (992 - round((3 * 224 + 214) * SCALE)) // 2


def slot(i):
    x = CX + LEFT + round((i % 4) * 224 * SCALE) + round(214 * SCALE) // 2
    y = CY + 52 + round((i // 4) * 110 * SCALE) + round(105 * SCALE) // 2
    return x, y


def program_select(channel, program):
    return "F0 07 41 01 00 20 %02X %02X %02X F7" % (channel - 1, program // 128, program % 128)


IDENTITY = "F0 07 41 01 00 04 00 00 00 03 00 00 F7"


class Favorites(unittest.TestCase):
    def test_a_held_slot_keeps_its_program_over_a_restart(self):
        with harness.Session(BIN, "favorites") as s:
            harness.wait_until(lambda: IDENTITY in s.sim_received(), 20, "identification")
            s.wait_for_splash()
            s.click_and_wait(*PROGRAM_TAB, (CX + 20, CY + 20, 200, 60), "program selection")
            box = (slot(0)[0] - 40, slot(0)[1] - 20, 80, 40)
            s.click_and_wait(*FAVORITES, box, "the favorites panel")
            s.screenshot("favorites-open")

            # Held for more than the second: the value list of programs.
            shown = s.region((760, 60, 200, 100))
            x, y = slot(0)
            s.xdotool("mousemove", x, y, "mousedown", 1)
            time.sleep(1.4)
            s.xdotool("mouseup", 1)
            s.wait_for_change((760, 60, 200, 100), shown, "the value list")
            s.screenshot("favorites-value-list")
            # Program 5 typed on the list's keypad, then closed.
            s.xdotool("type", "5")
            s.xdotool("key", "Return")
            harness.wait_until(lambda: os.path.exists(s.library_file("Favorites.dat")), 10,
                               "the favorites saved")
            s.xdotool("key", "Escape")
            time.sleep(0.5)
            s.screenshot("favorites-assigned")
            data = open(s.library_file("Favorites.dat"), "rb").read()
            self.assertEqual(len(data), 96)
            self.assertEqual(list(data[0:3]), [0, 0, 5], "slot 1: program 5")
            self.assertEqual(s.stop_app(), 0)

            # A new run: another program first, then the slot.
            identities = s.sim_received().count(IDENTITY)
            s.start_app()
            harness.wait_until(lambda: s.sim_received().count(IDENTITY) > identities, 20, "identification again")
            s.wait_for_splash()
            s.click_and_wait(*PROGRAM_TAB, (CX + 20, CY + 20, 200, 60), "program selection")
            before = len(s.sim_received())
            s.click(*SECOND_ROW)
            harness.wait_until(lambda: program_select(1, 2) in s.sim_received()[before:], 10, "program 2 picked")
            s.click_and_wait(*FAVORITES, box, "the favorites panel")
            s.screenshot("favorites-after-restart")
            before = len(s.sim_received())
            s.click(*slot(0))
            harness.wait_until(lambda: program_select(1, 5) in s.sim_received()[before:], 10,
                               "the favorite's program select")
            self.assertEqual(s.stop_app(), 0)


if __name__ == "__main__":
    unittest.main()
