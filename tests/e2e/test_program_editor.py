"""Program editing by real clicks against toren-sim over a socket: the
program editor, undo, the write dialog with its read-back, the organ editor,
the virtual parameter table, a store the instrument refuses, and the MIDI
page without bulk transmit. Every check is on the bytes the instrument got."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BIN = os.environ.get("TOREN_BIN", "build/bin")

# Window coordinates (the window sits at the screen's origin). The content
# area starts at (16, 64) and is 992 wide; the editors are 950 wide, centred.
CX, CY = 16, 64
EDITOR_X = CX + (992 - 950) // 2

EDIT_BUFFER_REQUEST_CH2 = "F0 07 41 01 00 02 00 00 01 00 00 00 F7"
WARM_PAD_STORE = ("F0 07 41 01 00 02 08 06 01 00 00 11 57 61 72 6D 20 50 61 64 "
                  "20 20 20 20 20 20 20 20 00 00 F7")
INFO_1030 = "F0 07 41 01 00 5A 20 00 0A 01 06 08 F7"


def program_row(row):
    return CX + 10 + 100, CY + 10 + 34 * row + 17


def selection_button(y):  # EDIT 22, INFO 66 on program selection
    return CX + 840 + 60, CY + y + 17


def editor_button(x, width=100):  # the editors' button row
    return EDITOR_X + x + width // 2, CY + 6 + 17


def online(s):
    harness.wait_until(lambda: "F0 07 41 01 00 04 00 00 00 03 00 00 F7" in s.sim_received(), 20, "identification")
    s.wait_for_splash()


def runs(lines, channel_status, address):
    """The values of every addressed run to `address` on a channel, in order."""
    a = ["%s %02X %02X" % (channel_status, 0x6E + i, v) for i, v in enumerate(address)]
    values = []
    for i in range(len(lines) - 6):
        if lines[i:i + 5] == a and lines[i + 5].startswith(channel_status + " 76 ") \
                and lines[i + 6].startswith(channel_status + " 77 "):
            high = int(lines[i + 5].split()[2], 16)
            low = int(lines[i + 6].split()[2], 16)
            values.append(high * 128 + low - 8192)
    return values


def block_b_messages(lines, channel):
    head = "F0 07 41 01 00 02 00 00 %02X 05 00 03 " % channel
    return [harness.unpack7([int(x, 16) for x in line[len(head):].split()][:-1])
            for line in lines if line.startswith(head)]


def destination_row(program_id):
    """The write dialog's chooser opens with the default destination, the
    first empty user slot from 1025 (all of them here), on its top row."""
    return 80 + 100, 110 + (program_id - 1025) * 34 + 17


def open_program_selection_for_channel_2(s):
    x, y = program_row(2)
    s.click_and_wait(25 + 61 + 29, 104, (x - 50, y - 10, 100, 20), "program selection")


def reddish_pixels(s, shot, box):
    x, y, w, h = box
    import subprocess
    out = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth", "8", "txt:-"],
                         capture_output=True, text=True).stdout
    count = 0
    for line in out.splitlines()[1:]:
        hexpart = line.split("#")[1][:6] if "#" in line else None
        if hexpart:
            r, g, b = (int(hexpart[i:i + 2], 16) for i in (0, 2, 4))
            if r > 200 and 90 < g < 170 and b < 130:
                count += 1
    return count


class ProgramEditor(unittest.TestCase):
    def test_edit_undo_write_and_read_back(self):
        with harness.Session(BIN, "program-editor") as s:
            online(s)
            open_program_selection_for_channel_2(s)
            s.click(*program_row(2))  # program 0003 on channel 2
            harness.wait_until(lambda: "F0 07 41 01 00 20 01 00 03 F7" in s.sim_received(), 10, "program select")
            s.click(*selection_button(22))  # EDIT
            harness.wait_until(lambda: EDIT_BUFFER_REQUEST_CH2 in s.sim_received(), 10, "edit-buffer request")
            time.sleep(0.5)
            s.screenshot("program-editor")

            # Out Gain: a knob in the common settings, turned up.
            before = len(s.sim_received())
            knob = (EDITOR_X + 786 + 35, CY + 44 + 70 + 40)
            s.drag(knob[0], knob[1], knob[0], knob[1] - 10, steps=5)
            harness.wait_until(lambda: runs(s.sim_received()[before:], "B1", [1, 0, 1, 0, 20]), 10, "gain runs")
            time.sleep(0.3)
            turned = s.sim_received()[before:]
            gains = runs(turned, "B1", [1, 0, 1, 0, 20])
            self.assertTrue(gains, turned)
            self.assertEqual(gains, sorted(gains), "turning up raises the value")
            self.assertEqual(len(turned), 7 * len(gains), "nothing but the addressed runs: %s" % turned)
            self.assertEqual(turned[:5], ["B1 6E 01", "B1 6F 00", "B1 70 01", "B1 71 00", "B1 72 14"])
            s.screenshot("program-editor-turned")

            # Ctrl+Z sends the value from before the turn, Ctrl+Shift+Z the last one again.
            before = len(s.sim_received())
            s.xdotool("key", "ctrl+z")
            harness.wait_until(lambda: runs(s.sim_received()[before:], "B1", [1, 0, 1, 0, 20]), 10, "undo")
            undone = runs(s.sim_received()[before:], "B1", [1, 0, 1, 0, 20])
            self.assertEqual(len(undone), 1)
            self.assertLess(undone[0], gains[0], "the value before the whole turn")
            before = len(s.sim_received())
            s.xdotool("key", "ctrl+shift+z")
            harness.wait_until(lambda: runs(s.sim_received()[before:], "B1", [1, 0, 1, 0, 20]), 10, "redo")
            self.assertEqual(runs(s.sim_received()[before:], "B1", [1, 0, 1, 0, 20]), [gains[-1]])

            # WRITE to 1030, named "Warm Pad".
            s.click_and_wait(*editor_button(605), (400, 60, 400, 40), "the write dialog")
            s.click(*destination_row(1030))
            s.click_and_wait(400 + 300 + 12 + 45, 176 + 3 + 12, (400, 210, 220, 50), "the name panel")
            s.xdotool("key", "--clearmodifiers", "ctrl+a")
            s.xdotool("type", "Warm Pad")
            s.click(400 + 166 + 25, 216 + 26 + 9)  # OK
            time.sleep(0.3)
            s.screenshot("write-dialog")
            seen = {}

            def watch():
                lines = s.sim_received()
                now = time.time()
                for line in (WARM_PAD_STORE, INFO_1030):
                    if line in lines and line not in seen:
                        seen[line] = now
                return INFO_1030 in seen

            s.click(400 + 65, 660 + 18)  # WRITE
            harness.wait_until(watch, 10, "the store command and the read-back")
            lines = s.sim_received()
            self.assertLess(lines.index(WARM_PAD_STORE), lines.index(INFO_1030))
            # The exact 200 ms are checked in-process by the write dialog's unit
            # test; over a socket, on a busy machine, the simulator may take
            # in the store late, so only the wait itself is checked here.
            gap = seen[INFO_1030] - seen[WARM_PAD_STORE]
            self.assertGreater(gap, 0.05, "the read-back waits for the store")
            self.assertLess(gap, 2.0)

            # Program selection lists the stored program and selects it on channel 2.
            harness.wait_until(lambda: "F0 07 41 01 00 20 01 08 06 F7" in s.sim_received(), 10,
                               "program 1030 selected on channel 2")
            time.sleep(0.5)
            s.screenshot("selection-after-write")
            bank = s.library_file("TRN_Program_Data.dat")
            harness.wait_until(lambda: os.path.exists(bank) and b"Warm Pad" in open(bank, "rb").read(), 10,
                               "the read-back kept in the bank file")
            self.assertEqual(s.stop_app(), 0)

    def test_organ_drawbars_and_the_parameter_table(self):
        with harness.Session(BIN, "organ") as s:
            online(s)
            open_program_selection_for_channel_2(s)
            s.click(CX + 388 + 66, CY + 310 + 17)  # category ORGAN
            time.sleep(0.3)
            s.click(*program_row(0))
            harness.wait_until(lambda: any(l.startswith("F0 07 41 01 00 20 01") for l in s.sim_received()), 10,
                               "an organ program on channel 2")
            s.click(*selection_button(22))  # EDIT: the organ editor
            harness.wait_until(lambda: EDIT_BUFFER_REQUEST_CH2 in s.sim_received(), 10, "edit-buffer request")
            time.sleep(0.5)
            s.screenshot("organ-editor")
            before = len(s.sim_received())
            bar = (EDITOR_X + 3 + 190 + 17, CY + 244 + 24 + 89)
            s.drag(bar[0], bar[1], bar[0], bar[1] + 30, steps=5)
            harness.wait_until(lambda: any(l.startswith("B1 0C ") for l in s.sim_received()[before:]), 10,
                               "drawbar 16' as controller 12")
            moved = s.sim_received()[before:]
            self.assertTrue(all(l.startswith("B1 0C ") for l in moved), moved)
            s.screenshot("organ-editor-dragged")

            # CLOSE, INFO: the virtual parameter table of the channel.
            s.click(*editor_button(850, 90))
            time.sleep(0.5)
            s.click_and_wait(*selection_button(66), (CX + 24, CY + 20, 300, 26), "the parameter table")
            s.click(CX + 24 + 100, CY + 120 + 13)  # the first row (drawbar 16')
            s.click(CX + 600 + 55, CY + 20 + 17)   # EDIT
            time.sleep(0.3)
            before = len(s.sim_received())
            s.click(CX + 720 + 55, CY + 20 + 17)   # WRITE: the tables as they are
            harness.wait_until(lambda: block_b_messages(s.sim_received()[before:], 1), 10, "the tables sent")
            old = block_b_messages(s.sim_received()[before:], 1)[-1]
            before = len(s.sim_received())
            s.xdotool("mousemove", CX + 820 + 75, CY + 156 + 28, "click", "4")  # wheel up on "MIDI CC"
            harness.wait_until(lambda: block_b_messages(s.sim_received()[before:], 1), 10, "the changed table")
            new = block_b_messages(s.sim_received()[before:], 1)[-1]
            s.screenshot("parameter-table")
            self.assertEqual(len(new), len(old))
            changed = [i for i in range(len(new)) if new[i] != old[i]]
            self.assertEqual(changed, [4 + 4 + 3], "only the first entry's controller")
            self.assertEqual(new[4 + 4 + 3], old[4 + 4 + 3] + 1)

    def test_a_refused_store_changes_nothing_and_says_so(self):
        with harness.Session(BIN, "refused", sim_args=["--refuse-stores"]) as s:
            online(s)
            open_program_selection_for_channel_2(s)
            s.click(*program_row(2))
            s.click(*selection_button(22))
            harness.wait_until(lambda: EDIT_BUFFER_REQUEST_CH2 in s.sim_received(), 10, "the editor")
            time.sleep(0.4)
            s.click_and_wait(*editor_button(605), (400, 60, 400, 40), "the write dialog")
            s.click(*destination_row(1030))  # the instrument holds its own object there
            s.click(400 + 65, 660 + 18)           # WRITE
            harness.wait_until(lambda: INFO_1030 in s.sim_received(), 10, "the read-back")
            harness.wait_until(lambda: reddish_pixels(s, s.screenshot("refused"), (400, 330, 560, 70)) > 30, 10,
                               "the refusal shown in words")
            self.assertNotIn("F0 07 41 01 00 20 01 08 06 F7", s.sim_received(), "nothing was taken as stored")
            self.assertEqual(s.stop_app(), 0)
            bank = s.library_file("TRN_Program_Data.dat")
            if os.path.exists(bank):
                self.assertNotIn(b"User 138 1030", open(bank, "rb").read())

    def test_the_midi_page_offers_receive_data_alone(self):
        with harness.Session(BIN, "midi-page") as s:
            online(s)
            s.click_and_wait(527, 34, (430, 349, 100, 20), "the MIDI page")
            shot = s.screenshot("midi-page")
            # RECEIVE DATA where it always was, and nothing where TRANSMIT DATA stood.
            receive = s.pixel(shot, 20 + 400 + 60, 120 + 230 + 9)
            empty = s.pixel(shot, 20 + 270 + 60, 120 + 230 + 9)
            background = s.pixel(shot, 20 + 270 + 60, 120 + 200)
            self.assertNotEqual(receive, background)
            self.assertEqual(empty, background)


if __name__ == "__main__":
    unittest.main()
