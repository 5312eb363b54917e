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

    def test_faulty_answers_are_asked_for_again_and_the_run_completes(self):
        # Every fifth answer names the wrong ID, every seventh is cut short,
        # and refusals carry their reason before the kind and ID; the
        # instrument has no program 1025, 1032 or 1039.
        sim_args = ["--user-objects", "138:1024-1042", "--wrong-id-every", "5", "--truncate-every", "7",
                    "--refusal-reason-first"]
        with harness.Session(BIN, "faults", sim_args=sim_args) as s:
            harness.wait_until(lambda: "F0 07 41 01 00 04 00 00 00 03 00 00 F7" in s.sim_received(), 20,
                               "identification")
            s.wait_for_splash()
            s.receive_programs(1040)
            bank = s.library_file("TRN_Program_Data.dat")

            def complete():
                if not os.path.exists(bank):
                    return False
                data = open(bank, "rb").read()
                return all(b"User 138 %d" % i in data for i in (1024, 1040))
            harness.wait_until(complete, 240, "the whole range received and saved")
            s.screenshot("faults-result")
            data = open(bank, "rb").read()
            for i in range(1024, 1041):
                if i in (1025, 1032, 1039):
                    self.assertNotIn(b"User 138 %d" % i, data, "empty on the instrument")
                else:
                    self.assertIn(b"User 138 %d" % i, data, "received despite the faults")
            # The same request went out again after a faulty answer.
            asked = [line for line in s.sim_received() if line.startswith("F0 07 41 01 00 5A 20 00 0A 01")]
            self.assertGreater(len(asked), len(set(asked)))


if __name__ == "__main__":
    unittest.main()
