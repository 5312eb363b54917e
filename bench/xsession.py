"""Shared pieces of the benchmarks that run real programs under Xvfb
(startup.py, idle.py): a private X server, the built programs, and figures."""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TOREN_TITLE = "Quellmar Toren"
MINIMAL_TITLE = "Minimal JUCE window"


class Programs:
    def __init__(self, build_dir):
        self.toren = os.path.join(build_dir, "bin", "Toren")
        self.minimal = os.path.join(build_dir, "bench", "toren_minimal_app")
        self.probe = os.path.join(build_dir, "bench", "toren_startup_probe")

    def check(self):
        missing = [p for p in (self.toren, self.minimal, self.probe) if not os.access(p, os.X_OK)]
        if missing:
            sys.exit("not built: %s (cmake --build <build> --target benchmarks)" % ", ".join(missing))
        if shutil.which("Xvfb") is None:
            sys.exit("Xvfb is not installed")


class Display:
    """A private X server with a black root window, so that a window that has
    not painted itself yet shows black."""

    def __init__(self):
        self.name = None
        self.process = None

    def __enter__(self):
        for n in range(150, 250):
            if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
                self.name = ":%d" % n
                break
        self.process = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", "1280x900x24", "-br", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.time() + 10
        while not os.path.exists("/tmp/.X11-unix/X%s" % self.name[1:]):
            if time.time() > end or self.process.poll() is not None:
                sys.exit("Xvfb did not start")
            time.sleep(0.05)
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()

    def env(self, home):
        return dict(os.environ, DISPLAY=self.name, HOME=home)


def fresh_home(prefix):
    return tempfile.mkdtemp(prefix=prefix)


def library_files(home):
    folder = os.path.join(home, ".config", "Library", "Toren")
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def summary(values):
    return min(values), statistics.median(values), max(values)
