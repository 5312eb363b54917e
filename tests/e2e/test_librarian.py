"""The librarian in the window, by real clicks and keys against toren-sim over
a socket: the search field of program selection narrows the list to the
programs whose names hold what is typed, and programs received from the
instrument are exported to a .syx file through the file dialog and imported
into a fresh home, where their bank records come out byte for byte the same.
The exported file and the program names are read here, from the message
layouts alone."""

import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")
CX, CY = 16, 64  # the content area's origin in the window
PROGRAM_TAB = (114, 34)
PROGRAM_LIST = (CX + 10 + 50, CY + 10 + 40, 100, 20)
WHOLE_LIST = (CX + 10, CY + 10, 356, 600)
SEARCH_FIELD = (CX + 10 + 178, CY + 628 + 15)
FIRST_ROW = (CX + 10 + 100, CY + 10 + 17)
MAIN_MENU = (41, 36)
LIBRARIAN_TITLE = (CX + 40, CY + 16, 300, 30)
FROM_FIELD, TO_FIELD = (CX + 40 + 45, CY + 256 + 14), (CX + 150 + 45, CY + 256 + 14)
EXPORT_BUTTON = (CX + 460 + 66, CY + 252 + 17)
REPORT = (CX + 40, CY + 378, 912, 236)


def online(s):
    harness.wait_until(lambda: "F0 07 41 01 00 04 00 00 00 03 00 00 F7" in s.sim_received(), 20, "identification")
    s.wait_for_splash()


def program_select(channel, program):
    return "F0 07 41 01 00 20 %02X %02X %02X F7" % (channel - 1, program // 128, program % 128)


def bank_records(path, ids):
    """The bytes of each slot of a program bank file: from its head tag to the
    next slot's head tag (or the bank's tail)."""
    data = open(path, "rb").read()
    out = {}
    for i in ids:
        a = data.find(b"Prog*Dat*>%04d" % i)
        b = data.find(b"Prog*Dat*>%04d" % (i + 1))
        if b < 0:
            b = data.find(b"<Prog*Bank")
        out[i] = data[a:b] if a >= 0 else None
    return out


def run_cli(home, *args):
    env = dict(os.environ, HOME=home)
    env.pop("DISPLAY", None)
    return subprocess.run([os.path.join(BIN, "Toren")] + list(args), env=env, capture_output=True, text=True,
                          timeout=120)


def answer_file_dialog(s, title, path, timeout=20):
    """The framework's own file dialog (no desktop dialog tool here): the path
    typed into its file name box, then Return to go to the folder and Return
    again to take the file."""
    found = []

    def dialog():
        out = s.xdotool("search", "--name", title).stdout.split()
        found[:] = out
        return bool(out)
    harness.wait_until(dialog, timeout, "the file dialog " + title)
    wid = found[-1]
    geometry = s.xdotool("getwindowgeometry", wid).stdout
    x, y = map(int, re.search(r"Position: (\d+),(\d+)", geometry).groups())
    w, h = map(int, re.search(r"Geometry: (\d+)x(\d+)", geometry).groups())
    time.sleep(0.5)
    s.screenshot("file-dialog")
    # The name box runs along the dialog's bottom, above its buttons.
    s.click(x + w // 2, y + h - 66)
    s.xdotool("key", "--clearmodifiers", "ctrl+a")
    s.xdotool("type", path)
    s.xdotool("key", "Return")
    time.sleep(0.3)
    s.xdotool("key", "Return")
    harness.wait_until(lambda: not s.xdotool("search", "--name", title).stdout.split(), timeout,
                       "the file dialog to close")


def menu_item(s, downs):
    """The main menu, then its item `downs` rows down, by keys."""
    s.click(*MAIN_MENU)
    time.sleep(0.5)
    for _ in range(downs):
        s.xdotool("key", "Down")
    s.xdotool("key", "Return")


class Librarian(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="toren-librarian-")
        self.addCleanup(self.folder.cleanup)

    def test_search_lists_exactly_the_programs_whose_names_hold_it(self):
        # The names, read apart from the window: every program exported by the
        # command line from a home of its own, and read here.
        home = os.path.join(self.folder.name, "names")
        os.makedirs(home)
        syx = os.path.join(self.folder.name, "all.syx")
        done = run_cli(home, "--export", "Programs", syx)
        self.assertEqual(done.returncode, 0, done.stderr)
        names = {oid: name for kind, oid, name, data in harness.read_syx(syx)}
        wanted = sorted(i for i, n in names.items() if "gra" in n.lower())
        self.assertGreater(len(wanted), 1)
        # (Every channel starts on program 1: picking that again would change nothing.)
        other = min(i for i, n in names.items() if "gra" not in n.lower() and i > 1)

        with harness.Session(BIN, "search") as s:
            online(s)
            s.click_and_wait(*PROGRAM_TAB, PROGRAM_LIST, "program selection")
            # A program without "gra" first, typed on the keypad, so that
            # every row picked below is a change the instrument hears of.
            s.xdotool("type", str(other))
            s.xdotool("key", "Return")
            harness.wait_until(lambda: program_select(1, other) in s.sim_received(), 10, "the first pick")
            before = len(s.sim_received())

            list_before = s.region(WHOLE_LIST)
            s.click(*SEARCH_FIELD)
            s.xdotool("type", "--delay", "120", "gra")
            s.wait_for_change(WHOLE_LIST, list_before, "the list narrowed")
            time.sleep(0.5)
            s.screenshot("search-gra")
            self.assertEqual(s.sim_received()[before:], [], "typing a search sends nothing")

            # Every row, picked in turn from the top: the first by a click,
            # the others by Down and Return.
            s.click(*FIRST_ROW)
            picked = []

            def next_pick():
                new = [m for m in s.sim_received()[before:] if m.startswith("F0 07 41 01 00 20 00")]
                if len(new) > len(picked):
                    picked.append(int(new[len(picked)].split()[7], 16) * 128 + int(new[len(picked)].split()[8], 16))
                    return True
                return False
            harness.wait_until(next_pick, 10, "the first row picked")
            for _ in range(len(wanted) - 1):
                s.xdotool("key", "Down")
                s.xdotool("key", "Return")
                harness.wait_until(next_pick, 10, "row %d picked" % (len(picked) + 1))
            self.assertEqual(sorted(picked), wanted)
            # Past the last row nothing more is listed: Down stays on the last
            # row, whose program is picked again if anything.
            s.xdotool("key", "Down")
            s.xdotool("key", "Return")
            time.sleep(1.0)
            last = picked[-1]
            while next_pick():
                pass
            self.assertEqual(set(picked[len(wanted):]) - {last}, set(), "a row beyond the programs with \"gra\"")
            picked = picked[:len(wanted)]
            self.assertEqual(len(picked), len(set(picked)), "no program twice")

            # Esc in the field empties it: the whole list is back.
            s.click(*SEARCH_FIELD)
            s.xdotool("key", "Escape")
            time.sleep(0.5)
            s.screenshot("search-cleared")

    def test_received_programs_exported_and_imported_into_a_fresh_home(self):
        syx = os.path.join(self.folder.name, "received.syx")
        ids = range(1024, 1041)
        with harness.Session(BIN, "export", sim_args=["--user-objects", "138:1024-1040"]) as a:
            online(a)
            a.receive_programs(1040)
            bank_a = a.library_file("TRN_Program_Data.dat")

            def received():
                return os.path.exists(bank_a) and b"User 138 1040" in open(bank_a, "rb").read()
            harness.wait_until(received, 60, "programs 1024-1040 received and saved")
            time.sleep(0.5)
            a.click(735, 395)  # OK on the result
            time.sleep(0.8)
            a.xdotool("key", "Escape")  # the receive dialog's CLOSE
            time.sleep(0.5)
            a.xdotool("key", "Escape")  # the MIDI page
            time.sleep(0.5)

            title = a.region(LIBRARIAN_TITLE)
            menu_item(a, 4)  # "Export Objects..."
            a.wait_for_change(LIBRARIAN_TITLE, title, "the librarian page")
            time.sleep(0.5)
            for field, value in ((FROM_FIELD, 1024), (TO_FIELD, 1040)):
                a.click(*field)
                a.xdotool("key", "--clearmodifiers", "ctrl+a")
                a.xdotool("type", str(value))
            a.screenshot("export-range")
            a.click(*EXPORT_BUTTON)
            answer_file_dialog(a, "Export Objects", syx)
            harness.wait_until(lambda: os.path.exists(syx), 10, "the exported file")
            time.sleep(0.5)
            a.screenshot("export-report")
            records_a = bank_records(bank_a, ids)

        objects = harness.read_syx(syx)
        # The instrument leaves a few slots of the range empty: those are not
        # in the bank, so not in the file.
        received_ids = [i for i in ids if records_a[i] and b"User 138 %d" % i in records_a[i]]
        self.assertGreater(len(received_ids), 10)
        self.assertEqual([(k, i) for k, i, n, d in objects], [(138, i) for i in received_ids])
        for k, i, name, data in objects:
            self.assertEqual(name, ("User 138 %d" % i).ljust(20))
            self.assertIn(bytes(data), records_a[i], "the record's body, as the bank file holds it")

        with harness.Session(BIN, "import") as b:
            online(b)
            before = len(b.sim_received())
            menu_item(b, 5)  # "Import Objects..."
            answer_file_dialog(b, "Import Objects", syx)
            bank_b = b.library_file("TRN_Program_Data.dat")
            harness.wait_until(lambda: os.path.exists(bank_b), 30, "the imported programs saved")
            time.sleep(1.0)
            b.screenshot("import-report")
            self.assertEqual(bank_records(bank_b, ids), records_a, "byte for byte the received records")
            self.assertEqual([m for m in b.sim_received()[before:] if "5A" in m.split()[5:6]], [],
                             "importing asks the instrument nothing")


if __name__ == "__main__":
    unittest.main()
