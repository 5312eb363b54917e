"""The arrangement library window by real clicks against toren-sim over a
socket: the current arrangement added, renamed and saved, the application
quit from its own button and started again, the library loaded and the entry
applied, with the program selects checked byte for byte in the simulator's
log; and damaged library files refused with a message on screen and left
byte for byte as they were. The library files are read here, from their
layout alone."""

import os
import random
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402
from test_librarian import answer_file_dialog, menu_item  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")
CX, CY = 16, 64  # the content area's origin in the window
IDENTITY = "F0 07 41 01 00 04 00 00 00 03 00 00 F7"
PROGRAM_TAB = (114, 34)
PROGRAM_MODE = ["B0 6E 0C", "B0 6F 00", "B0 70 00", "B0 71 00", "B0 72 0B", "B0 76 40", "B0 77 01"]
QUIT_BUTTON = (16 + 992 - 76 + 46, 14)
LIBRARY_ITEM = 6  # rows down the main menu

# The library window covers the whole window.
TITLE = (40, 20, 300, 32)
LIST = (40, 70, 560, 536)
PREVIEW = (620, 70, 364, 536)
MESSAGE = (40, 610, 944, 56)


def button(row, column):
    return (40 + column * 119 + 55, 670 + row * 44 + 17)


ADD_CURRENT, RENAME, APPLY = button(0, 0), button(0, 1), button(0, 5)
LOAD, SAVE, DONE, CANCEL = button(1, 0), button(1, 2), button(1, 7), button(1, 6)
NAME_FIELD = (512, 380)
OK_OF_TWO = (449, 445)


def row(i):
    return (300, 70 + 1 + 30 * i + 15)


def program_select(channel, program):
    return "F0 07 41 01 00 20 %02X %02X %02X F7" % (channel - 1, program // 128, program % 128)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def number(data, at):
    return sum(data[at + i] << (7 * i) for i in range(10))


def read_library(path):
    """[(name, arrangement)] from a .torenarrlib file, every length checked."""
    data = read_bytes(path)
    count, at, out = number(data, 0), 10, []
    for _ in range(count):
        length = number(data, at)
        at += 10
        entry = data[at:at + length]
        assert len(entry) == length and length >= 300
        name = bytes(b for b in entry[:256] if b >= 14).decode("latin-1").strip()
        out.append((name, entry[300:]))
        at += length
    assert at == len(data), "bytes after the last entry"
    return out


def channel_programs(arrangement):
    assert arrangement.startswith(b"TorenPluginSettings")
    block = arrangement[29:]
    return [block[24 + 2 * c] * 256 + block[25 + 2 * c] for c in range(16)]


def online(s, identities=0):
    harness.wait_until(lambda: s.sim_received().count(IDENTITY) > identities, 20, "identification")
    s.wait_for_splash()


def warning_pixels(shot, box):
    """How many pixels inside box have the warning colour of a refusal."""
    x, y, w, h = box
    out = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth", "8", "txt:-"],
                         capture_output=True, text=True).stdout
    n = 0
    for line in out.splitlines()[1:]:
        rgb = line.split("#")[1][:6] if "#" in line else ""
        if len(rgb) == 6:
            r, g, b = int(rgb[0:2], 16), int(rgb[2:4], 16), int(rgb[4:6], 16)
            if r > 200 and 140 < g < 215 and b < 110:
                n += 1
    return n


def open_library(s):
    before = s.region(TITLE)
    menu_item(s, LIBRARY_ITEM)
    s.wait_for_change(TITLE, before, "the library window")
    time.sleep(0.3)


def quit_by_click(s):
    s.click(*QUIT_BUTTON)
    code = s.app.wait(30)
    s.app = None
    s.app_out.close()
    return code


def type_name(s, text):
    s.click(*NAME_FIELD)
    s.xdotool("key", "--clearmodifiers", "ctrl+a")
    s.xdotool("type", "--delay", "40", text)
    s.click(*OK_OF_TWO)
    time.sleep(0.4)


class LibraryWindow(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="toren-libwin-")
        self.addCleanup(self.folder.cleanup)

    def test_add_rename_save_quit_load_and_apply(self):
        saved = os.path.join(self.folder.name, "gigs.torenarrlib")
        with harness.Session(BIN, "library") as s:
            online(s)
            # Program 7 on channel 1, typed on program selection's keypad.
            s.click_and_wait(*PROGRAM_TAB, (CX + 20, CY + 20, 200, 60), "program selection")
            s.xdotool("type", "7")
            s.xdotool("key", "Return")
            harness.wait_until(lambda: program_select(1, 7) in s.sim_received(), 10, "program 7 picked")

            open_library(s)
            s.screenshot("library-empty")
            s.click(*ADD_CURRENT)
            time.sleep(0.5)
            s.screenshot("library-name-question")
            type_name(s, "Gig One")
            s.click(*RENAME)
            time.sleep(0.5)
            type_name(s, "Gig Renamed")
            s.screenshot("library-renamed")
            s.click(*SAVE)
            answer_file_dialog(s, "Save Arrangements", saved)
            harness.wait_until(lambda: os.path.exists(saved), 10, "the saved library")
            entries = read_library(saved)
            self.assertEqual([n for n, _ in entries], ["Gig Renamed"])
            self.assertEqual(channel_programs(entries[0][1]), [7] + [1] * 15)
            s.click(*DONE)
            time.sleep(0.5)
            self.assertEqual(read_library(s.library_file("Lib.torenarrlib")), entries, "DONE keeps the list")
            self.assertEqual(quit_by_click(s), 0)

            # A new run: another program first, then the library.
            identities = s.sim_received().count(IDENTITY)
            s.start_app()
            online(s, identities)
            # The new run may already show program selection (the mode is
            # kept), so the click need not change anything: the pick below
            # is what shows the list took the keys.
            s.click(*PROGRAM_TAB)
            time.sleep(1.0)
            s.xdotool("type", "9")
            s.xdotool("key", "Return")
            harness.wait_until(lambda: program_select(1, 9) in s.sim_received(), 10, "program 9 picked")
            open_library(s)
            s.click(*CANCEL)  # the working file's list, unchanged: closes without a question
            time.sleep(0.5)
            open_library(s)
            s.click(*LOAD)
            answer_file_dialog(s, "Load Arrangements", saved)
            time.sleep(0.5)
            preview = s.region(PREVIEW)
            s.click(*row(0))
            s.wait_for_change(PREVIEW, preview, "the preview")
            before = len(s.sim_received())
            s.click(*APPLY)
            expected = [program_select(c, 7 if c == 1 else 1) for c in range(1, 17)]
            harness.wait_until(lambda: expected[-1] in s.sim_received()[before:], 10, "the program selects")
            time.sleep(0.5)
            s.screenshot("library-applied")
            new = s.sim_received()[before:]
            # Program mode first (the addressed parameter every program pick
            # sends before its select), then every channel's program, in
            # channel order.
            self.assertEqual(new, PROGRAM_MODE + expected)
            self.assertEqual(read_bytes(saved)[:10], bytes([1] + [0] * 9))
            s.click(*DONE)
            self.assertEqual(quit_by_click(s), 0)

    def test_damaged_libraries_are_refused_on_screen_and_left_as_they_are(self):
        good = bytearray(bytes([2] + [0] * 9))
        for name in (b"First", b"Second"):
            entry = name.ljust(256, b"\0") + bytes(44) + b"TorenPluginSettingsVersion100" + bytes(300)
            good += bytes([len(entry) % 128, len(entry) // 128] + [0] * 8) + entry
        rng = random.Random(7)
        past_end = bytearray(good)
        second = 10 + 10 + (len(good) - 10) // 2 - 10
        past_end[second:second + 10] = bytes([0, 0, 1] + [0] * 7)  # 16384 bytes, far past the end
        damaged = {
            "truncated.torenarrlib": bytes(good[:len(good) - 200]),
            "random.torenarrlib": bytes([3] + [rng.randrange(256) for _ in range(900)]),
            "past-end.torenarrlib": bytes(past_end),
        }
        paths = {}
        for name, data in damaged.items():
            paths[name] = os.path.join(self.folder.name, name)
            with open(paths[name], "wb") as f:
                f.write(data)

        # The working library is damaged too, before the application starts.
        session = harness.Session(BIN, "library-damaged")
        os.makedirs(os.path.dirname(session.library_file("Lib.torenarrlib")), exist_ok=True)
        with open(session.library_file("Lib.torenarrlib"), "wb") as f:
            f.write(damaged["past-end.torenarrlib"])
        with session as s:
            online(s)
            open_library(s)
            time.sleep(0.3)
            shot = s.screenshot("library-working-damaged")
            self.assertGreater(warning_pixels(shot, MESSAGE), 30, "the refusal is on screen")
            s.click(*DONE)  # must not write over it
            time.sleep(0.5)
            self.assertEqual(read_bytes(s.library_file("Lib.torenarrlib")), damaged["past-end.torenarrlib"])

            for name, data in damaged.items():
                message = s.region(MESSAGE)
                s.click(*LOAD)
                answer_file_dialog(s, "Load Arrangements", paths[name])
                s.wait_for_change(MESSAGE, message, "the refusal of " + name)
                time.sleep(0.3)
                shot = s.screenshot("library-refused-" + name.split(".")[0])
                self.assertGreater(warning_pixels(shot, MESSAGE), 30, name)
                self.assertEqual(read_bytes(paths[name]), data, name)
            s.click(*CANCEL)
            time.sleep(0.3)
            self.assertEqual(quit_by_click(s), 0)
            self.assertEqual(read_bytes(s.library_file("Lib.torenarrlib")), damaged["past-end.torenarrlib"])
            for name, data in damaged.items():
                self.assertEqual(read_bytes(paths[name]), data, name)


if __name__ == "__main__":
    unittest.main()
