"""Bulk receive in the real application against toren-sim over a socket,
driven by real clicks; the received bank is on disk as soon as the run ends,
so a crash right after loses nothing."""

import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")


class Transfer(unittest.TestCase):
    def test_receive_programs_then_crash_keeps_them(self):
        with harness.Session(BIN, "receive", sim_args=["--user-objects", "138:1024-1040"]) as s:
            harness.wait_until(lambda: "F0 07 41 01 00 04 00 00 00 03 00 00 F7" in s.sim_received(), 20,
                               "identification")
            s.wait_for_splash()
            s.receive_programs(1040)
            # Info request for program 1040, the last of the range.
            harness.wait_until(lambda: "F0 07 41 01 00 5A 20 00 0A 01 10 08 F7" in s.sim_received(), 30,
                               "the whole range asked for")
            bank = s.library_file("TRN_Program_Data.dat")
            harness.wait_until(lambda: os.path.exists(bank), 20, "program bank saved at the end of the run")
            s.screenshot("received")
            s.stop_app(signal.SIGKILL)
            data = open(bank, "rb").read()
            self.assertIn(b"User 138 1030", data)
            self.assertIn(b"User 138 1040", data)
            self.assertNotIn(b"User 138 1025", data, "the instrument has no program 1025")


if __name__ == "__main__":
    unittest.main()
