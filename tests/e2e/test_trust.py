"""Files that survive: a second start on the same files, saves that fail at
quit, and a crash in the middle of a long receive, in the real application
against toren-sim."""

import os
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")
IDENTIFIED = "F0 07 41 01 00 04 00 00 00 03 00 00 F7"


def library_state(folder):
    """Every file in the library folder with its size and modification time."""
    out = {}
    for name in sorted(os.listdir(folder)):
        st = os.stat(os.path.join(folder, name))
        out[name] = (st.st_size, st.st_mtime_ns)
    return out


def asked_info_ids(session):
    """The program IDs the instrument was asked about, in order."""
    ids = []
    for line in session.sim_received():
        b = line.split()
        if len(b) == 13 and b[5] == "5A" and b[6] == "20" and b[8] == "0A" and b[9] == "01":
            ids.append(int(b[10], 16) + 128 * int(b[11], 16))
    return ids


def window_named(session, title, timeout=20):
    """Waits for a window whose title holds `title` (a message box) and gives its id."""
    def found():
        out = session.xdotool("search", "--name", title).stdout.split()
        return out[0] if out else None
    harness.wait_until(found, timeout, "a window named " + title)
    return found()


class Trust(unittest.TestCase):
    def test_a_second_start_on_the_same_files_says_so_and_writes_nothing(self):
        with harness.Session(BIN, "instance") as s:
            harness.wait_until(lambda: IDENTIFIED in s.sim_received(), 20, "identification")
            s.wait_for_splash()
            folder = s.library_file("")
            before = library_state(folder)
            env = dict(os.environ, HOME=s.home, DISPLAY=s.display)
            second = subprocess.Popen([os.path.join(BIN, "Toren"), "--midi-socket", s.socket], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            try:
                message = window_named(s, "already running")
                s.screenshot("second-start")
                s.xdotool("windowfocus", "--sync", message)
                s.xdotool("key", "Return")
                self.assertEqual(second.wait(20), 0)
                self.assertIn("already running", second.stderr.read())
            finally:
                if second.poll() is None:
                    second.kill()
                    second.wait()
            self.assertEqual(library_state(folder), before, "the second start wrote nothing")
            self.assertIsNone(s.app.poll(), "the first one runs on")

    def test_saves_that_fail_at_quit_are_shown_and_the_old_files_stay(self):
        with harness.Session(BIN, "quitfail") as s:
            harness.wait_until(lambda: IDENTIFIED in s.sim_received(), 20, "identification")
            s.wait_for_splash()
            # The settings file cannot be replaced: a folder has taken its name.
            settings = s.library_file("queliptoren.dat")
            os.remove(settings)
            os.makedirs(os.path.join(settings, "keep"))
            s.click(977, 15)  # the close zone of the window buttons

            window_named(s, "Could not save")
            s.screenshot("quit-failed")
            self.assertIsNone(s.app.poll(), "it asks before quitting")
            # A signal quits without asking.
            self.assertEqual(s.stop_app(signal.SIGTERM), 0)
            self.assertTrue(os.path.isdir(os.path.join(settings, "keep")), "left as it was")

    def test_a_crash_in_a_long_receive_loses_seconds_and_no_temp_file_stays(self):
        sim_args = ["--user-objects", "138:1024-1423", "--delay", "40"]
        with harness.Session(BIN, "crash", sim_args=sim_args) as s:
            harness.wait_until(lambda: IDENTIFIED in s.sim_received(), 20, "identification")
            s.wait_for_splash()
            s.receive_programs(1423)
            harness.wait_until(lambda: len(asked_info_ids(s)) > 60, 60, "the run under way")
            # Where the run was some seconds before the crash.
            time.sleep(7)
            earlier = max(asked_info_ids(s))
            time.sleep(6)
            at_crash = max(asked_info_ids(s))
            self.assertLess(at_crash, 1423, "the crash comes in the middle of the run")
            s.stop_app(signal.SIGKILL)

            # A write the crash cut off leaves its temporary file behind.
            leftover = s.library_file(".TRN_Program_Data.dat.tmp-999999999-1a2b")
            with open(leftover, "wb") as f:
                f.write(b"\0" * 100000)
            bank = s.library_file("TRN_Program_Data.dat")
            data = open(bank, "rb").read()
            missing = [i for i in range(1024, earlier) if i % 7 != 3 and b"User 138 %d" % i not in data]
            self.assertEqual(missing, [], "everything received up to a few seconds before the crash")

            s.start_app()
            s.wait_for_splash()
            self.assertFalse(os.path.exists(leftover), "removed at the next start")
            temps = [n for n in os.listdir(s.library_file("")) if ".tmp-" in n]
            self.assertEqual(temps, [])
            self.assertEqual(s.stop_app(signal.SIGTERM), 0)
            self.assertIn(b"User 138 %d" % (earlier - 1 if (earlier - 1) % 7 != 3 else earlier - 2),
                          open(bank, "rb").read())

    def test_a_bank_file_without_a_bank_is_reported_and_started_afresh_by_choice(self):
        session = harness.Session(BIN, "damaged")
        os.makedirs(session.library_file(""))
        zeros = b"\0" * 40000
        for name in ("TRN_Program_Data.dat", "TRN_KeyMap_Data.dat"):
            with open(session.library_file(name), "wb") as f:
                f.write(zeros)
        with session as s:
            harness.wait_until(lambda: IDENTIFIED in s.sim_received(), 20, "identification")
            s.wait_for_splash()
            # One row per file in the order of the kinds: key maps, then programs.
            s.screenshot("unusable-files")
            panel = (182, 264, 660, 240)
            s.click_and_wait(764, 388, panel, "the program row to change")  # START AFRESH, second row
            s.screenshot("unusable-files-afresh")
            with open(s.library_file("TRN_Program_Data.dat.damaged"), "rb") as f:
                self.assertEqual(f.read(), zeros, "moved aside, never deleted")
            with open(s.library_file("TRN_Program_Data.dat"), "rb") as f:
                self.assertTrue(f.read(10) == b"Prog*Bank>", "the bank is saved in its place")
            s.click_and_wait(764, 478, panel, "the panel to close")  # KEEP FILES
            self.assertEqual(s.stop_app(signal.SIGTERM), 0)
            with open(s.library_file("TRN_KeyMap_Data.dat"), "rb") as f:
                self.assertEqual(f.read(), zeros, "kept as it was")

    def test_a_full_disk_during_a_receive_is_shown_and_the_old_files_stay(self):
        session = harness.Session(BIN, "fulldisk", sim_args=["--user-objects", "138:1024-1030"])
        folder = session.library_file("")
        os.makedirs(folder)
        # A small filesystem of its own: room for the settings, not for a
        # program bank of several megabytes.
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", folder],
                                 capture_output=True).returncode == 0
        if not mounted:
            session.close()
            self.skipTest("mounting a small filesystem needs root")
        try:
            with session as s:
                harness.wait_until(lambda: IDENTIFIED in s.sim_received(), 20, "identification")
                s.wait_for_splash()
                harness.wait_until(lambda: os.path.exists(s.library_file("queliptoren.dat")), 20, "settings")
                settings = open(s.library_file("queliptoren.dat"), "rb").read()
                s.receive_programs(1030)
                harness.wait_until(lambda: "F0 07 41 01 00 5A 20 00 0A 01 06 08 F7" in s.sim_received(), 30,
                                   "the last program asked for")
                # The run ends with its progress bar full and the result below
                # the title, saying which file could not be saved and why.
                def finished():
                    r, g, b = s.pixel(s.screenshot("fulldisk-result"), 778, 352)
                    return b > 200 and r < 180
                harness.wait_until(finished, 30, "the result of the run")
                self.assertEqual([n for n in os.listdir(folder) if ".tmp-" in n], [], "no partial file stays")
                self.assertFalse(os.path.exists(s.library_file("TRN_Program_Data.dat")))
                self.assertEqual(open(s.library_file("queliptoren.dat"), "rb").read(), settings)

                # The result read, quitting from the window: the banks still do
                # not fit, and it asks.
                s.click(735, 395)  # OK
                harness.wait_until(lambda: not finished(), 20, "the result to close")
                s.click_and_wait(710, 255, (400, 170, 440, 240), "the receive dialog to close")  # CLOSE
                s.click(977, 15)

                window_named(s, "Could not save")
                s.screenshot("fulldisk-quit")
                self.assertIsNone(s.app.poll(), "it asks before quitting")
                self.assertEqual(s.stop_app(signal.SIGTERM), 0)
                self.assertEqual(open(s.library_file("queliptoren.dat"), "rb").read(), settings)
        finally:
            subprocess.run(["umount", folder], capture_output=True)

    def test_a_read_only_library_folder_is_shown_and_the_old_files_stay(self):
        session = harness.Session(BIN, "readonly")
        folder = session.library_file("")
        os.makedirs(folder)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64m", "tmpfs", folder],
                          capture_output=True).returncode != 0:
            session.close()
            self.skipTest("mounting a filesystem needs root")
        try:
            with session as s:
                harness.wait_until(lambda: IDENTIFIED in s.sim_received(), 20, "identification")
                s.wait_for_splash()
                self.assertEqual(s.stop_app(signal.SIGTERM), 0)
                before = library_state(folder)
                # Read-only from here on (write permissions alone do not stop root).
                self.assertEqual(subprocess.run(["mount", "-o", "remount,ro", folder]).returncode, 0)
                s.start_app()
                harness.wait_until(lambda: s.sim_received().count(IDENTIFIED) >= 2, 20, "identification again")
                s.wait_for_splash()
                s.screenshot("readonly-running")
                s.click(977, 15)  # the close zone of the window buttons

                window_named(s, "Could not save")
                s.screenshot("readonly-quit")
                self.assertIsNone(s.app.poll(), "it asks before quitting")
                self.assertEqual(s.stop_app(signal.SIGTERM), 0)
                self.assertEqual(library_state(folder), before, "every file as it was")
        finally:
            subprocess.run(["umount", folder], capture_output=True)

if __name__ == "__main__":
    unittest.main()
