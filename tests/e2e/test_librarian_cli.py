"""Export and import of stored objects from the command line, as a scripted
backup runs them: no window, what was done printed, the exit code telling
success. The exported file is read here from the message layouts alone."""

import fcntl
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")


def run(home, *args):
    env = dict(os.environ, HOME=home)
    env.pop("DISPLAY", None)  # no window is needed, so none may be asked for
    return subprocess.run([os.path.join(BIN, "Toren")] + list(args), env=env, capture_output=True, text=True,
                          timeout=120)


def read_objects(path):
    """(kind, id) -> (name, data)."""
    return {(kind, oid): (name, data) for kind, oid, name, data in harness.read_syx(path)}


class LibrarianCommandLine(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="toren-cli-")
        self.addCleanup(self.folder.cleanup)
        self.homes = [os.path.join(self.folder.name, h) for h in ("a", "b")]
        for h in self.homes:
            os.makedirs(h)

    def test_export_then_import_into_a_fresh_home(self):
        syx = os.path.join(self.folder.name, "programs.syx")
        done = run(self.homes[0], "--export", "Programs:1-20", syx)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("Exported 20 of Programs 1-20", done.stdout)
        objects = read_objects(syx)
        self.assertEqual(sorted(i for k, i in objects), list(range(1, 21)))
        self.assertTrue(all(k == 138 for k, i in objects))

        done = run(self.homes[1], "--import", syx)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("Imported 20 Programs", done.stdout)
        bank = os.path.join(self.homes[1], ".config", "Library", "Toren", "TRN_Program_Data.dat")
        self.assertTrue(os.path.exists(bank))

        # Exported again from the second home, the objects are the same bytes.
        again = os.path.join(self.folder.name, "again.syx")
        self.assertEqual(run(self.homes[1], "--export", "Programs:1-20", again).returncode, 0)
        self.assertEqual(read_objects(again), objects)

    def test_failures_exit_non_zero_and_say_why(self):
        junk = os.path.join(self.folder.name, "junk.syx")
        with open(junk, "wb") as f:
            f.write(b"not sysex\n")
        cases = [
            (["--export", "Programz", junk], 2, "is not a kind of object"),
            (["--export", "Programs:3000-3010", junk], 1, "nothing was written"),
            (["--import", junk], 1, "holds no SysEx messages"),
            (["--import", os.path.join(self.folder.name, "missing.syx")], 1, "There is no file"),
            (["--export", "Programs"], 2, "needs a value"),
        ]
        for args, code, text in cases:
            done = run(self.homes[0], *args)
            self.assertEqual(done.returncode, code, (args, done.stdout, done.stderr))
            self.assertIn(text, done.stderr, args)

        # Never while the application has the banks open (it holds the folder's lock).
        folder = os.path.join(self.homes[0], ".config", "Library", "Toren")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, ".instance.lock"), "w") as held:
            fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
            for args in (["--export", "Programs:1-2", junk], ["--import", junk]):
                done = run(self.homes[0], *args)
                self.assertEqual(done.returncode, 1, args)
                self.assertIn("the application is running", done.stderr)
        with open(junk, "rb") as f:
            self.assertEqual(f.read(), b"not sysex\n", "a failed export leaves the file alone")
        self.assertFalse(os.path.exists(os.path.join(self.homes[0], ".config", "Library", "Toren",
                                                     "TRN_Program_Data.dat")), "nothing was saved")


if __name__ == "__main__":
    unittest.main()
