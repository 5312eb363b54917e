"""End-to-end harness: the real application under Xvfb, talking MIDI over a
Unix socket to the simulated instrument (toren-sim) in its own process,
driven with real X events (xdotool) and watched through the files both write
and through screenshots."""

import hashlib
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time


class Session:
    def __init__(self, bin_dir, name, sim_args=(), app_args=None, keep=False, screen="1280x900x24"):
        self.bin_dir = bin_dir
        self.dir = tempfile.mkdtemp(prefix="toren-e2e-%s-" % name)
        self.home = os.path.join(self.dir, "home")
        os.makedirs(self.home)
        self.socket = os.path.join(self.dir, "midi.sock")
        self.sim_log = os.path.join(self.dir, "sim.log")
        self.sim_args = list(sim_args)
        self.app_args = ["--midi-socket", self.socket] if app_args is None else list(app_args)
        # TOREN_E2E_KEEP=1 keeps the session folder (screenshots, logs, home).
        self.keep = keep or os.environ.get("TOREN_E2E_KEEP") == "1"
        self.xvfb = self.sim = self.app = None
        self.display = None
        self.screen = screen

    # ---- processes -------------------------------------------------------
    def start_display(self):
        for n in range(90, 140):
            if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
                self.display = ":%d" % n
                break
        if self.display is None:
            raise RuntimeError("no free X display between :90 and :139")
        self.xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0", self.screen, "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: os.path.exists("/tmp/.X11-unix/X%s" % self.display[1:]), 10, "Xvfb")

    def start_sim(self):
        self.sim = subprocess.Popen([os.path.join(self.bin_dir, "toren-sim"), "--socket", self.socket,
                                     "--log", self.sim_log] + self.sim_args,
                                    stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    text=True)
        wait_until(lambda: os.path.exists(self.socket), 10, "toren-sim socket")

    def start_app(self):
        env = dict(os.environ, HOME=self.home, DISPLAY=self.display)
        self.app_out = open(os.path.join(self.dir, "app.log"), "w")
        self.app = subprocess.Popen([os.path.join(self.bin_dir, "Toren")] + self.app_args, env=env,
                                    stdout=self.app_out, stderr=subprocess.STDOUT)
        wait_until(lambda: self.window_id() is not None, 20, "application window")
        self.window_shown_at = time.time()

    def wait_for_splash(self, timeout=30):
        """The start-up splash covers the window for two seconds and takes the
        first click: wait until the screen shows the tab bar and no splash (the
        splash's keyboard is light where the mixer is dark)."""
        def gone():
            shot = self.screenshot("splash-poll")
            return self.pixel(shot, 300, 26)[0] > 40 and self.pixel(shot, 700, 500)[0] < 100
        wait_until(gone, timeout, "the splash to go")

    def start(self):
        self.start_display()
        if self.app_args and "--midi-socket" in self.app_args:
            self.start_sim()
        self.start_app()
        return self

    def stop_app(self, sig=signal.SIGTERM, timeout=20):
        if self.app is None:
            return None
        self.app.send_signal(sig)
        try:
            code = self.app.wait(timeout)
        except subprocess.TimeoutExpired:
            self.app.kill()
            code = "hung"
        self.app = None
        self.app_out.close()
        return code

    def close(self):
        self.stop_app()
        for p in (self.sim, self.xvfb):
            if p is not None and p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
        if not self.keep:
            shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        # A start that fails must not leave the display, the peer or the
        # application running behind the failed test.
        try:
            return self.start()
        except BaseException:
            self.close()
            raise

    def __exit__(self, *exc):
        self.close()

    # ---- the instrument's side ----------------------------------------------
    def sim_received(self):
        if not os.path.exists(self.sim_log):
            return []
        with open(self.sim_log) as f:
            return [line.strip() for line in f if line.strip()]

    def sim_send(self, hex_bytes):
        self.sim.stdin.write("send %s\n" % hex_bytes)
        self.sim.stdin.flush()

    # ---- the application's files ----------------------------------------------
    def library_file(self, name):
        return os.path.join(self.home, ".config", "Library", "Toren", name)

    def settings(self):
        path = self.library_file("queliptoren.dat")
        if not os.path.exists(path):
            return []
        text = open(path, encoding="latin-1").read()
        items, pos = [], 0
        while True:
            a = text.find("^|", pos)
            if a < 0:
                break
            b = text.find("|^", a + 2)
            if b < 0:
                break
            items.append(text[a + 2:b])
            pos = b + 2
        return items

    def write_settings(self, entries):
        """Changes items of the settings file (index -> text), keeping the rest."""
        items = self.settings()
        for index, text in entries.items():
            items[index] = text
        with open(self.library_file("queliptoren.dat"), "w", encoding="latin-1") as f:
            f.write("".join("^|%s|^" % item for item in items))

    # ---- the screen -------------------------------------------------------------
    def xdotool(self, *args):
        env = dict(os.environ, DISPLAY=self.display)
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=env, capture_output=True, text=True)

    def window_id(self):
        out = self.xdotool("search", "--name", "Quellmar Toren").stdout.split()
        return out[0] if out else None

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "click", button)

    def region(self, box):
        """A fingerprint of the screen inside box = (x, y, width, height)."""
        x, y, w, h = box
        shot = self.screenshot("region-poll")
        out = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth", "8", "rgb:-"],
                             capture_output=True).stdout
        return hashlib.md5(out).hexdigest()

    def wait_for_change(self, box, before, what, timeout=20):
        wait_until(lambda: self.region(box) != before, timeout, what)

    def click_and_wait(self, x, y, box, what, timeout=20, again_after=None):
        """Clicks, then waits until the screen inside box shows the answer
        (no guessed sleep: a loaded machine may take its time). With
        again_after, a click that changed nothing in that many seconds is
        made once more (for controls whose second press is harmless when the
        first was lost)."""
        before = self.region(box)
        self.click(x, y)
        if again_after is not None:
            try:
                self.wait_for_change(box, before, what, again_after)
                return
            except AssertionError:
                self.click(x, y)
        self.wait_for_change(box, before, what, timeout)

    def drag(self, x0, y0, x1, y1, steps=10):
        self.xdotool("mousemove", x0, y0, "mousedown", 1)
        for i in range(1, steps + 1):
            self.xdotool("mousemove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
            time.sleep(0.02)
        self.xdotool("mouseup", 1)

    def receive_programs(self, last_id):
        """MIDI tab, RECEIVE DATA, Programs, a range ending at last_id, START."""
        # MIDI; a second press only comes when the page did not open.
        self.click_and_wait(527, 34, (430, 349, 100, 20), "the MIDI page", again_after=8)
        self.click_and_wait(480, 359, (140, 95, 100, 20), "the receive dialog")  # RECEIVE DATA
        self.click_and_wait(190, 105, (498, 262, 100, 20), "the range panel")  # Programs
        self.click(548, 272)  # "To ID#"
        self.xdotool("key", "--clearmodifiers", "ctrl+a")
        self.xdotool("type", str(last_id))
        self.click(735, 355)  # START

    def screenshot(self, name):
        path = os.path.join(self.dir, name + ".png")
        env = dict(os.environ, DISPLAY=self.display)
        subprocess.run(["import", "-window", "root", path], env=env, check=True)
        return path

    def pixel(self, png, x, y):
        out = subprocess.run(["convert", png, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "txt:-"],
                             capture_output=True, text=True).stdout
        match = re.search(r"#([0-9A-Fa-f]{6})", out.splitlines()[-1])
        rgb = match.group(1)
        return tuple(int(rgb[i:i + 2], 16) for i in (0, 2, 4))


def unpack7(data):
    """8-bit bytes from the wire's 7-bit groups, least significant bits first."""
    out, bits, count = [], 0, 0
    for b in data:
        bits |= (b & 0x7F) << count
        count += 7
        if count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    return out


def number(m, at, groups):
    """A 7-bit-group number of the object protocol, low group first."""
    return sum(m[at + g] << (7 * g) for g in range(groups))


def read_syx(path):
    """An exported .syx file read by the test's own reader of the object
    protocol: [(kind, id, name, data)] in file order, from info replies and the data
    replies that follow each, every layout field checked."""
    raw = open(path, "rb").read()
    messages, start = [], 0
    for i, b in enumerate(raw):
        if b == 0xF7:
            messages.append(raw[start:i + 1])
            start = i + 1
    assert start == len(raw), "bytes after the last message"
    objects, current = [], None
    for m in messages:
        assert m[:5] == bytes([0xF0, 0x07, 0x41, 0x01, 0x00]) and m[5] == 0x5A, m[:8].hex()
        assert all(b < 0x80 for b in m[1:-1]), "data bytes are 7-bit"
        kind, oid = number(m, 8, 2), number(m, 10, 2)
        if m[6] == 0x05:  # info reply
            size = number(m, 12, 3)
            name = bytes(m[16:36]).decode("latin-1")
            current = [kind, oid, name, [], size]
            objects.append(current)
        else:
            assert m[6] == 0x01, "only info and data replies"  # data reply
            assert current is not None and (kind, oid) == (current[0], current[1]), "a piece of its own object"
            offset, piece = number(m, 12, 3), number(m, 15, 3)
            assert piece <= 2048, "pieces of at most 2048 bytes"
            assert offset == len(current[3]), "pieces follow each other"
            data = unpack7(m[18:-3])
            assert len(data) >= piece
            current[3].extend(data[:piece])
    for kind, oid, name, data, size in objects:
        assert len(data) == size, (kind, oid, len(data), size)
    return [(k, i, n, bytes(d)) for k, i, n, d, _ in objects]


def wait_until(predicate, timeout, what="condition"):
    end = time.time() + timeout
    while time.time() < end:
        if predicate():
            return True
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)
