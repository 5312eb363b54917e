"""The multi editor by real clicks against toren-sim over a socket: a zone's
key range and a zone's level on the mix page, a zone copied from another
multi, a slider assigned on a controller page, and the multi written to a
free ID and read back into the multi bank; a zone's arpeggiator on the ARP
tab. Every check is on the bytes the instrument got and on what its multi
edit buffer holds afterwards."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")

# The content area starts at (16, 64) and is 996 wide; the editor's 950-wide
# box is centred in it.
CX, CY = 16, 64
EX = CX + (996 - 950) // 2
PAGE_X, PAGE_Y = EX + 110, CY + 160

ZONE_REQUEST_0 = "F0 07 41 01 00 0B 00 00 00 02 00 00 F7"
ZONE_DATA_0 = "F0 07 41 01 00 0B 00 00 00 02 00 01 "
STORE_1025 = "F0 07 41 01 00 0B 08 01 00 00 00 11 "
INFO_1025 = "F0 07 41 01 00 5A 20 00 1B 01 01 08 F7"

TABS = ["ZONE", "COMMON", "MULTI FX", "WHEEL", "PEDAL SW", "CC PEDAL", "PRESSURE", "SWITCH", "SLIDER",
        "KEYS", "ARP", "MIX"]


def tab(name):
    return EX + 10 + 43, CY + 160 + 39 * TABS.index(name) + 19


def zone_button(zone):
    return EX + 114 + 52 * zone + 24, CY + 130 + 15


def editor_button(x, y, w=100, h=38):
    return EX + x + w // 2, CY + y + h // 2


def online(s):
    harness.wait_until(lambda: "F0 07 41 01 00 04 00 00 00 03 00 00 F7" in s.sim_received(), 20, "identification")
    s.wait_for_splash()


def open_multi_editor(s):
    """MULTI shows multi selection; its EDIT opens the editor on the multi
    chosen there."""
    s.click_and_wait(16 + 151 + 48, 34, (CX + 20, CY + 20, 200, 60), "multi selection")
    s.click_and_wait(CX + 840 + 60, CY + 22 + 17, (EX + 110, CY + 160, 400, 200), "the multi editor")
    harness.wait_until(lambda: ZONE_REQUEST_0 in s.sim_received(), 10, "the zone request")


def runs(lines, address):
    """The values of every addressed run on channel 1 to `address`, in order."""
    a = ["B0 %02X %02X" % (0x6E + i, v) for i, v in enumerate(address)]
    values = []
    for i in range(len(lines) - 6):
        if lines[i:i + 5] == a and lines[i + 5].startswith("B0 76 ") and lines[i + 6].startswith("B0 77 "):
            values.append(int(lines[i + 5].split()[2], 16) * 128 + int(lines[i + 6].split()[2], 16) - 8192)
    return values


def sim_multi_value(s, zone, group, number):
    """What the instrument's multi edit buffer holds for a parameter."""
    path = os.path.join(s.dir, "multi-value-%d-%d-%d.txt" % (zone, group, number))
    if os.path.exists(path):
        os.remove(path)
    s.sim.stdin.write("multi-value %d %d %d %s\n" % (zone, group, number, path))
    s.sim.stdin.flush()
    def answer():
        if not os.path.exists(path):
            return None
        with open(path) as f:
            return f.read().strip() or None
    harness.wait_until(answer, 10, "the simulator's answer")
    return int(answer())


class MultiEditor(unittest.TestCase):
    def test_edit_copy_assign_and_write(self):
        with harness.Session(BIN, "multi-editor") as s:
            online(s)
            open_multi_editor(s)
            time.sleep(0.5)
            s.screenshot("multi-editor")

            # Key Zone Low of zone 1, dragged up by three steps.
            before = len(s.sim_received())
            low_before = sim_multi_value(s, 0, 43, 17)
            x, y = PAGE_X + 210 + 23, PAGE_Y + 57 + 12
            s.drag(x, y, x, y - 12, steps=6)
            harness.wait_until(lambda: runs(s.sim_received()[before:], [5, 0, 0, 0, 15]), 10, "key runs")
            time.sleep(0.3)
            lows = runs(s.sim_received()[before:], [5, 0, 0, 0, 15])
            self.assertEqual(lows[-1], min(127, low_before + 3), lows)
            self.assertEqual(sim_multi_value(s, 0, 43, 17), lows[-1])
            s.screenshot("multi-editor-key-low")

            # Zone 1's level on the mix page: its fader dragged.
            s.click(*tab("MIX"))
            time.sleep(0.4)
            before = len(s.sim_received())
            fx, fy = PAGE_X + 60 + 30, PAGE_Y + 192 + 120
            s.drag(fx, fy, fx, fy - 30, steps=6)
            harness.wait_until(lambda: runs(s.sim_received()[before:], [5, 0, 0, 0, 23]), 10, "level runs")
            time.sleep(0.3)
            levels = runs(s.sim_received()[before:], [5, 0, 0, 0, 23])
            self.assertEqual(sim_multi_value(s, 0, 43, 26), levels[-1])
            s.screenshot("multi-editor-mix")

            # Ctrl+Z sends the level from before the drag.
            before = len(s.sim_received())
            s.xdotool("key", "ctrl+z")
            harness.wait_until(lambda: runs(s.sim_received()[before:], [5, 0, 0, 0, 23]), 10, "undo")
            undone = runs(s.sim_received()[before:], [5, 0, 0, 0, 23])
            self.assertEqual(len(undone), 1)
            self.assertEqual(sim_multi_value(s, 0, 43, 26), undone[0])
            self.assertNotEqual(undone[0], levels[-1])

            # IMPORT ZONE: zone 1 of the second multi copied over zone 1.
            s.click(*tab("ZONE"))
            time.sleep(0.3)
            s.click_and_wait(*editor_button(140, 60), (EX + 60, CY + 80, 400, 30), "the zone copy dialog")
            s.click(EX + 30 + 100, CY + 120 + 34 + 17)  # the second multi of the list
            time.sleep(0.4)
            s.screenshot("zone-copy-list")
            before = len(s.sim_received())
            s.click(EX + 342 + 100, CY + 124 + 10 + 14)  # its zone 1
            harness.wait_until(lambda: any(l.startswith(ZONE_DATA_0) for l in s.sim_received()[before:]), 10,
                               "the zone data message")
            time.sleep(0.3)
            s.screenshot("zone-copied")
            copied = [l for l in s.sim_received()[before:] if l.startswith(ZONE_DATA_0)]
            self.assertEqual(len(copied), 1)
            s.click(EX + 860 + 30, CY + 600 + 18)  # CLOSE
            time.sleep(0.4)

            # SLIDER: the destination of the first slider that is on, stepped
            # with the wheel.
            s.click(*tab("SLIDER"))
            time.sleep(0.4)
            s.screenshot("multi-editor-sliders")
            sliders = [4, 5, 6, 7, 14, 15]  # the blocks the page shows without scrolling
            on = [i for i, c in enumerate(sliders) if sim_multi_value(s, 0, 37, c * 10 + 7) == 0]
            self.assertTrue(on, "a slider that is on in zone 1 of the multi")
            block, controller = on[0], sliders[on[0]]
            destination = sim_multi_value(s, 0, 37, controller * 10)
            before = len(s.sim_received())
            s.xdotool("mousemove", PAGE_X + 191 + 65, PAGE_Y + 76 * block + 32 + 12, "click", 4)
            harness.wait_until(lambda: runs(s.sim_received()[before:], [5, 0, 2, controller, 0]), 10,
                               "destination run")
            sent = runs(s.sim_received()[before:], [5, 0, 2, controller, 0])
            self.assertEqual(sent, [min(181, destination + 1)])
            self.assertEqual(sim_multi_value(s, 0, 37, controller * 10), sent[0])
            s.screenshot("multi-editor-slider-assigned")

            # WRITE to the first free user slot, 1025, named "Split Stage", and the read-back.
            s.click_and_wait(*editor_button(140, 14), (400, 60, 400, 40), "the write dialog")
            s.click_and_wait(400 + 300 + 12 + 45, 176 + 3 + 12, (400, 210, 220, 50), "the name panel")
            s.xdotool("key", "--clearmodifiers", "ctrl+a")
            s.xdotool("type", "Split Stage")
            s.click(400 + 166 + 25, 216 + 26 + 9)  # OK
            time.sleep(0.3)
            s.screenshot("multi-write-dialog")
            s.click(400 + 65, 660 + 18)  # WRITE
            harness.wait_until(lambda: INFO_1025 in s.sim_received(), 10, "the store command and the read-back")
            lines = s.sim_received()
            stores = [i for i, l in enumerate(lines) if l.startswith(STORE_1025)]
            self.assertEqual(len(stores), 1)
            name = " ".join("%02X" % ord(c) for c in "Split Stage     ")
            self.assertIn(STORE_1025 + name + " 00 00 F7", lines)
            self.assertLess(stores[0], lines.index(INFO_1025))
            time.sleep(1.0)
            s.screenshot("after-multi-write")
            self.assertEqual(s.stop_app(), 0)
            # The stored multi (the instrument's edit buffer, copy and edits
            # included) came back into the multi bank, which is saved at quit.
            bank = s.library_file("TRN_Setup_Data.dat")
            def kept():
                if not os.path.exists(bank):
                    return False
                with open(bank, "rb") as f:
                    return b"Split Stage" in f.read()
            harness.wait_until(kept, 10, "the read-back kept in the multi bank file")

    def test_zone_arpeggiator(self):
        with harness.Session(BIN, "multi-editor-arp") as s:
            online(s)
            open_multi_editor(s)
            time.sleep(0.5)

            # The ARP tab: the arpeggiator editor of zone 1 asks for the zone.
            before = len(s.sim_received())
            s.click(*tab("ARP"))
            harness.wait_until(lambda: ZONE_REQUEST_0 in s.sim_received()[before:], 10, "the zone request")
            time.sleep(0.5)
            s.screenshot("multi-editor-arp")

            # State (the zone's sequence field 16) switched by a click; the
            # run goes to the zone's arpeggiator address.
            state_before = sim_multi_value(s, 0, 470, 16)
            before = len(s.sim_received())
            s.click(EX + 74 + 40, CY + 3 + 20)
            harness.wait_until(lambda: runs(s.sim_received()[before:], [5, 0, 5, 0, 2]), 10, "the state run")
            sent = runs(s.sim_received()[before:], [5, 0, 5, 0, 2])
            self.assertEqual(sent, [1 - state_before])
            self.assertEqual(sim_multi_value(s, 0, 470, 16), 1 - state_before)
            s.screenshot("multi-editor-arp-state")

            # Ctrl+Z sends the earlier state again.
            before = len(s.sim_received())
            s.xdotool("key", "ctrl+z")
            harness.wait_until(lambda: runs(s.sim_received()[before:], [5, 0, 5, 0, 2]), 10, "undo")
            self.assertEqual(runs(s.sim_received()[before:], [5, 0, 5, 0, 2]), [state_before])
            self.assertEqual(sim_multi_value(s, 0, 470, 16), state_before)

            # Its CLOSE returns to the zone page: Key Zone Low takes a drag there.
            s.click(EX + 830 + 50, CY + 76 + 17)
            time.sleep(0.6)
            s.screenshot("multi-editor-arp-closed")
            before = len(s.sim_received())
            x, y = PAGE_X + 210 + 23, PAGE_Y + 57 + 12
            s.drag(x, y, x, y - 12, steps=6)
            harness.wait_until(lambda: runs(s.sim_received()[before:], [5, 0, 0, 0, 15]), 10, "the zone page")
            self.assertEqual(s.stop_app(), 0)


if __name__ == "__main__":
    unittest.main()
