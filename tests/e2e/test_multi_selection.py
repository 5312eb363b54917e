"""Multi selection by real clicks against toren-sim over a socket: the MULTI
tab, a multi picked from the list (its select message on the instrument, its
zones drawn from the record the instrument holds, read here on our own), the
FX chain selector and the FX editor opened from the program editor, and a
favorite of the other kind switching the mode."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")

CX, CY = 16, 64
PROGRAM_TAB, MULTI_TAB = (114, 34), (215, 34)
IDENTITY = "F0 07 41 01 00 04 00 00 00 03 00 00 F7"
MULTI, FX_CHAIN = 155, 156

# The zone overview: at (310, 174) on the page; a row every 28 pixels from 10;
# the key strip 206 pixels into a row, 341 wide and 14 high.
STRIP_X = CX + 310 + 206
WHITE = {0, 2, 4, 5, 7, 9, 11}
OFFSETS_341 = [0, 4, 5, 9, 10, 15, 19, 20, 24, 25, 29, 30]
EDITOR_X = CX + (992 - 950) // 2

SCALE = (684 - 52 - 44) / (8 * 110.0)
LEFT = (992 - round((3 * 224 + 214) * SCALE)) // 2


def slot(i):
    x = CX + LEFT + round((i % 4) * 224 * SCALE) + round(214 * SCALE) // 2
    y = CY + 52 + round((i // 4) * 110 * SCALE) + round(105 * SCALE) // 2
    return x, y


def strip_y(zone):
    return CY + 174 + 10 + 28 * zone + 1


def key_x(k):
    return STRIP_X + 35 * (k // 12) + OFFSETS_341[k % 12]


def list_row(row):
    return CX + 10 + 100, CY + 10 + 34 * row + 17


def right_button(y):
    return CX + 840 + 60, CY + y + 17


def keypad(key):
    """The keypad of the selectors: digits in three rows, 0 and Enter on
    the right."""
    at = {"1": (626, 37), "2": (675, 37), "3": (725, 37), "4": (626, 73), "5": (675, 73), "6": (725, 73),
          "7": (626, 109), "8": (675, 109), "9": (725, 109), "0": (783, 109), "Enter": (783, 73)}[key]
    return CX + at[0], CY + at[1]


def hexes(values):
    return " ".join("%02X" % v for v in values)


def multi_select(multi_id):
    return "F0 07 41 01 00 11 " + hexes([multi_id // 128, multi_id % 128]) + " F7"


def program_select(channel, program):
    return "F0 07 41 01 00 20 " + hexes([channel - 1, program // 128, program % 128]) + " F7"


def runs(lines, status, address):
    """The values of every addressed run to `address`, in order."""
    a = ["%s %02X %02X" % (status, 0x6E + i, v) for i, v in enumerate(address)]
    values = []
    for i in range(len(lines) - 6):
        if lines[i:i + 5] == a and lines[i + 5].startswith(status + " 76 ") \
                and lines[i + 6].startswith(status + " 77 "):
            values.append(int(lines[i + 5].split()[2], 16) * 128 + int(lines[i + 6].split()[2], 16) - 8192)
    return values


class Record:
    """A multi record read with this test's own walk of the layout."""

    def __init__(self, data):
        self.d = data

    def u8(self, at):
        return self.d[at] if 0 <= at < len(self.d) else 0

    def s8(self, at):
        v = self.u8(at)
        return v - 256 if v > 127 else v

    def u16(self, at):
        return self.u8(at) * 256 + self.u8(at + 1)

    def s16(self, at):
        v = self.u16(at)
        return v - 65536 if v > 32767 else v

    def u32(self, at):
        return (self.u16(at) << 16) | self.u16(at + 2)

    def sequence_end(self, r):
        a = r + 52
        if self.u8(r + 42) == 1:
            a1 = a + self.u8(a) + 6
            a2 = a1 + self.u8(a1) + 6
            a3 = a2 + self.u8(a2) + 4
            a4 = a3 + 6
            return a4 + self.u8(a4) + 4 - 8
        if self.s8(r + 49) > 0:
            a += self.u16(r + 51)
        for _ in range(3):
            a = a + 6 if self.s8(a + 3) < 1 else a + self.u16(a + 5) + 6
        return a

    def zones(self):
        """[(program, low key, high key)] of the zones lying inside the record."""
        if len(self.d) < 1000:
            return []
        extended = self.u8(23) == 3 and self.u8(24) > 10
        count = self.u8(67 if extended else 49)
        b = 462 if extended else 369
        out = []
        for _ in range(min(count, 16)):
            start = b
            b += 35
            controllers = self.u32(b + 5)
            b += 8
            for _ in range(min(controllers, len(self.d))):
                b += 3 if self.u8(b + 3) == 0xFF else 53
            switches = self.u32(b + 5)
            b += 8
            for _ in range(min(switches, len(self.d))):
                b += 4 if self.u8(b + 4) == 0xFF else (157 if extended else 153)
            for _ in range(8):
                b += {0: 10, 1: 12, 2: 21, 3: 39, 4: 9}.get(self.u32(b + 3), 6)
            b += 4
            b = self.sequence_end(b)
            tail = b + 44
            b = tail + 5
            b += 4 * self.u16(b + 3) + 4
            if b + 3 > len(self.d):
                break
            out.append((self.s16(tail + 1), self.u8(start + 18), self.u8(start + 19)))
            b += 3
        return out


def saved_record(s, kind, object_id):
    path = os.path.join(s.dir, "record-%d-%d.bin" % (kind, object_id))
    s.sim.stdin.write("save %d %d %s\n" % (kind, object_id, path))
    s.sim.stdin.flush()
    harness.wait_until(lambda: os.path.exists(path), 10, "the instrument's record %d/%d" % (kind, object_id))
    return open(path, "rb").read()


def occupied(s, kind, first, count):
    ids = []
    object_id = first
    while len(ids) < count and object_id < first + 200:
        if saved_record(s, kind, object_id):
            ids.append(object_id)
        object_id += 1
    return ids


def brightness(s, shot, x, y):
    return sum(s.pixel(shot, x, y)) / 3.0


def online(s):
    harness.wait_until(lambda: IDENTITY in s.sim_received(), 20, "identification")
    s.wait_for_splash()


class MultiSelection(unittest.TestCase):
    def test_a_picked_multi_is_selected_and_its_zones_drawn(self):
        with harness.Session(BIN, "multi-selection") as s:
            online(s)
            # The multis the list shows first, as the instrument holds them.
            listed = occupied(s, MULTI, 1, 12)
            records = {i: Record(saved_record(s, MULTI, i)) for i in listed}
            # A multi of several zones, one of them not the whole keyboard.
            row = next(r for r, i in enumerate(listed)
                       if len(records[i].zones()) >= 2 and any(z[1:] != (0, 127) for z in records[i].zones()))
            multi_id = listed[row]
            zones = records[multi_id].zones()

            s.click_and_wait(*MULTI_TAB, (CX + 20, CY + 20, 200, 60), "multi selection")
            s.screenshot("multi-selection")
            before = len(s.sim_received())
            s.click_and_wait(*list_row(row), (STRIP_X, strip_y(0), 341, 28 * 3), "the zones of the multi")
            harness.wait_until(lambda: multi_select(multi_id) in s.sim_received()[before:], 10,
                               "the multi select")
            selects = [m for m in s.sim_received()[before:] if m.startswith("F0 07 41 01 00 11 ")]
            self.assertEqual(selects, [multi_select(multi_id)], "one select, for the picked multi")
            shot = s.screenshot("multi-picked")

            for zone, (_, low, high) in enumerate(zones):
                y = strip_y(zone) + 11
                inside = next(k for k in range(low, high + 1) if k % 12 in WHITE)
                lit = brightness(s, shot, key_x(inside) + 2, y)
                self.assertGreater(lit, 150, "zone %d: key %d inside its range is lit" % (zone + 1, inside))
                outside = [k for k in list(range(low - 1, -1, -1)) + list(range(high + 1, 128)) if k % 12 in WHITE]
                if outside:
                    dim = brightness(s, shot, key_x(outside[0]) + 2, y)
                    self.assertLess(dim, lit - 40, "zone %d: key %d outside %d-%d is dimmed"
                                    % (zone + 1, outside[0], low, high))
            if len(zones) < 16:
                empty = brightness(s, shot, key_x(64) + 2, strip_y(len(zones)) + 11)
                self.assertLess(empty, 80, "no strip for a zone the multi does not have")

    def test_the_fx_chain_selector_and_the_fx_editor(self):
        with harness.Session(BIN, "fx-chain") as s:
            online(s)
            chains = occupied(s, FX_CHAIN, 1, 3)
            s.click_and_wait(*PROGRAM_TAB, (CX + 20, CY + 20, 200, 60), "program selection")
            s.click_and_wait(*right_button(22), (EDITOR_X, CY + 200, 300, 60), "the program editor")
            s.click_and_wait(EDITOR_X + 14 + 90, CY + 200 + 22 + 20, (CX + 376, CY + 190, 400, 40),
                             "the FX chain selector")
            s.screenshot("fx-chain-selector")
            before = len(s.sim_received())
            # The list opens scrolled to the channel's chain: the keypad
            # reaches the chain wherever the list stands.
            for digit in str(chains[2]):
                s.click(*keypad(digit))
                time.sleep(0.15)
            s.click(*keypad("Enter"))
            harness.wait_until(lambda: chains[2] in runs(s.sim_received()[before:], "B0", [1, 0, 5, 0, 1]), 10,
                               "the insert chain sent")
            s.click_and_wait(*right_button(110), (CX + 250, CY + 10, 400, 40), "the FX editor")
            s.screenshot("fx-editor")
            s.click_and_wait(CX + 992 - 70 + 30, CY + 684 - 50 + 18, (EDITOR_X, CY + 200, 300, 60),
                             "back to the program editor")
            s.screenshot("fx-editor-closed")

    def test_a_favorite_of_the_other_kind_switches_the_mode(self):
        session = harness.Session(BIN, "multi-favorites")
        folder = os.path.dirname(session.library_file("Favorites.dat"))
        os.makedirs(folder, exist_ok=True)
        with session as s:
            online(s)
            multi_id = occupied(s, MULTI, 1, 3)[2]
            table = bytearray(96)
            table[0:3] = bytes([1, multi_id >> 8, multi_id & 0xFF])
            table[3:6] = bytes([0, 0, 7])
            with open(s.library_file("Favorites.dat"), "wb") as f:
                f.write(table)

            s.click_and_wait(*PROGRAM_TAB, (CX + 20, CY + 20, 200, 60), "program selection")
            box = (slot(0)[0] - 40, slot(0)[1] - 20, 80, 40)
            s.click_and_wait(*right_button(110), box, "the favorites panel")
            before = len(s.sim_received())
            s.click(*slot(0))
            harness.wait_until(lambda: multi_select(multi_id) in s.sim_received()[before:], 10,
                               "the favorite multi selected")
            self.assertEqual(runs(s.sim_received()[before:], "B0", [12, 0, 0, 0, 11]), [2], "multi mode")
            s.screenshot("favorite-multi")

            before = len(s.sim_received())
            s.click(*slot(1))
            harness.wait_until(lambda: program_select(1, 7) in s.sim_received()[before:], 10,
                               "the favorite program selected")
            self.assertEqual(runs(s.sim_received()[before:], "B0", [12, 0, 0, 0, 11]), [1], "program mode")
            s.screenshot("favorite-program")


if __name__ == "__main__":
    unittest.main()
