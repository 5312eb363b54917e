"""Start-up, connection and shutdown of the real application."""

import os
import signal
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")


class StartUp(unittest.TestCase):
    def test_identifies_the_simulator_over_a_socket_and_saves_on_sigterm(self):
        with harness.Session(BIN, "startup") as s:
            harness.wait_until(lambda: "F0 07 41 01 00 04 00 00 00 03 00 00 F7" in s.sim_received(), 20,
                               "request for master block 3 after identification")
            self.assertIn("F0 7E 7F 06 01 F7", s.sim_received())
            # The answering pair is remembered: the socket is port 1 both ways.
            harness.wait_until(lambda: s.settings()[1:3] == ["1", "1"], 10, "ports stored in the settings")
            s.screenshot("online")
            self.assertEqual(s.stop_app(signal.SIGTERM), 0)
            self.assertTrue(os.path.exists(s.library_file("queliptoren.dat")))

    def test_without_an_instrument_shows_not_connected(self):
        with harness.Session(BIN, "offline", app_args=[]) as s:
            def panel_shown():
                shot = s.screenshot("offline")
                # The panel's dark blue fill, right of its texts.
                r, g, b = s.pixel(shot, 760, 160)
                return b > r + 10 and b > 35
            harness.wait_until(panel_shown, 20, "the NOT CONNECTED! panel")
            self.assertEqual(s.stop_app(signal.SIGINT), 0)

    def test_sighup_quits_like_quit(self):
        with harness.Session(BIN, "hangup") as s:
            harness.wait_until(lambda: len(s.sim_received()) >= 2, 20, "identification")
            settings = s.library_file("queliptoren.dat")
            os.remove(settings)
            self.assertEqual(s.stop_app(signal.SIGHUP), 0)
            self.assertTrue(os.path.exists(settings), "settings written at shutdown")


if __name__ == "__main__":
    unittest.main()
