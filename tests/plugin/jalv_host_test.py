"""The LV2 plug-in in jalv, a real LV2 host, on a JACK server with a dummy
driver: the host must be told the value of every parameter after loading,
and the values of the host program its preset chose.

jalv's console front end never looks at what a plug-in sends back (it lists
every parameter as 0.0 for any plug-in), so the GTK front end runs under
Xvfb with its dump of the plug-in-to-interface messages, which is what the
host hears.

With "edit", jalv shows the plug-in's own interface instead (embedded in
its GTK window), a mixer control is moved there with real X input, and the
host must hear of the new value.

Usage: jalv_host_test.py <LV2 folder> <plug-in URI> [edit]
(TOREN_JALV_SHOT=<file.png> keeps a screenshot of the end of the run.)"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PARAMETERS = 2312
PLAYING_MODE = 2305
LEVEL_CH1 = 10
# Channel 1's level fader in the editor: the mixer's strips start 27 pixels
# from the editor's left edge; the fader runs from y 502 down to 682.
LEVEL_FADER = (27 + 18 + 17, 560)


def free_display():
    for n in range(140, 190):
        if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
            return ":%d" % n
    raise RuntimeError("no free X display between :140 and :189")


def wait_until(check, timeout, what):
    end = time.time() + timeout
    while time.time() < end:
        if check():
            return
        time.sleep(0.1)
    raise RuntimeError("timed out waiting for " + what)


def told_values(dump, uri):
    """The last value the host was told of each parameter, by index."""
    pattern = re.compile(r"patch:property <" + re.escape(uri) + r":p(\d+)> ;\s*patch:value \"([^\"]+)\"")
    values = {}
    for index, value in pattern.findall(dump):
        values[int(index)] = float(value)
    return values


def preset_loads(uri, env, work, processes):
    """jalv with its generic interface loads host program 2's preset: it
    hears of every parameter, and of the preset's playing mode."""
    dump_path = os.path.join(work, "dump.txt")
    with open(dump_path, "w") as out:
        # The preset of host program 2 ("Hip Hop") plays in multi mode.
        jalv = subprocess.Popen(["stdbuf", "-oL", "jalv.gtk3", "-g", "-d", "-p", uri + ":preset2", uri],
                                env=env, stdout=out, stderr=subprocess.STDOUT)
        processes.append(jalv)

        def everything_told():
            with open(dump_path) as f:
                return len(told_values(f.read(), uri)) >= PARAMETERS

        try:
            wait_until(everything_told, 60, "the host to hear of every parameter")
        except RuntimeError:
            pass
    with open(dump_path) as f:
        dump = f.read()
    values = told_values(dump, uri)

    failures = []
    missing = [i for i in range(PARAMETERS) if i not in values]
    if missing:
        failures.append("the host never heard of %d parameters (first: p%d)" % (len(missing), missing[0]))
    # Playing mode runs from 1 to 3: multi mode (2) is 0.5.
    if abs(values.get(PLAYING_MODE, -1.0) - 0.5) > 1e-6:
        failures.append("playing mode told as %r, expected 0.5 (multi mode)" % values.get(PLAYING_MODE))
    if failures:
        print("\n".join(failures))
        print("missing: %s" % missing[:40]); print(dump[:2000])
        return 1
    print("the host heard of all %d parameters; playing mode %.2f" % (len(values), values[PLAYING_MODE]))
    return 0


def editor_origin(env):
    """The screen position of the plug-in's editor (its window of the
    opening size, 1028 x 720, inside jalv's), or None while there is none."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=env, capture_output=True, text=True).stdout
    for line in tree.splitlines():
        m = re.search(r"\b1028x720[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+)", line)
        if m:
            return int(m.group(1)), int(m.group(2))
    return None


def edit_in_the_editor(uri, env, work, processes):
    """jalv embeds the plug-in's own interface; a wheel notch over channel 1's
    level fader raises the level from 0 dB to 1 dB, a double click puts it
    back: jalv must hear of both values."""
    dump_path = os.path.join(work, "dump.txt")

    def dump():
        with open(dump_path) as f:
            return f.read()

    with open(dump_path, "w") as out:
        jalv = subprocess.Popen(["stdbuf", "-oL", "jalv.gtk3", "--no-menu", "--dump", uri],
                                env=env, stdout=out, stderr=subprocess.STDOUT)
        processes.append(jalv)
    try:
        wait_until(lambda: editor_origin(env) is not None, 30, "jalv to show the plug-in's editor")
        wait_until(lambda: len(told_values(dump(), uri)) >= PARAMETERS, 60,
                   "the host to hear of every parameter")
    except RuntimeError as e:
        print(e)
        print(dump()[-2000:])
        return 1
    x, y = editor_origin(env)
    # The splash goes after two seconds; the retelling of every value after
    # start is over once the dump stops growing.
    time.sleep(3)
    sizes = [len(dump())]

    def quiet():
        time.sleep(0.5)
        sizes.append(len(dump()))
        return sizes[-1] == sizes[-2]

    wait_until(quiet, 30, "the host to stop hearing of values")
    level = LEVEL_CH1
    told_before = told_values(dump(), uri).get(level)
    failures = []
    if told_before is None or abs(told_before - 96.0 / 120.0) > 1e-6:
        failures.append("level Ch.1 told as %r before the edit, expected 0 dB (0.8)" % told_before)

    def value_after(mark):
        return told_values(dump()[mark:], uri).get(level)

    fader = (x + LEVEL_FADER[0], y + LEVEL_FADER[1])
    for action, expected, what in ((["click", "4"], 97.0 / 120.0, "1 dB after a wheel notch"),
                                   (["click", "--repeat", "2", "--delay", "60", "1"], 96.0 / 120.0,
                                    "0 dB after a double click")):
        mark = len(dump())
        subprocess.run(["xdotool", "mousemove", str(fader[0]), str(fader[1])] + action, env=env, check=True)
        try:
            wait_until(lambda: value_after(mark) is not None and abs(value_after(mark) - expected) < 1e-6, 10,
                       "level Ch.1 told as " + what)
        except RuntimeError as e:
            failures.append("%s; told %r" % (e, value_after(mark)))
    if failures:
        print("\n".join(failures))
        return 1
    print("jalv heard of both edits made in the plug-in's editor")
    return 0


def main():
    lv2_folder, uri = os.path.abspath(sys.argv[1]), sys.argv[2]
    scenario = edit_in_the_editor if sys.argv[3:] == ["edit"] else preset_loads
    work = tempfile.mkdtemp(prefix="toren-jalv-")
    home = os.path.join(work, "home")
    os.makedirs(home)
    server = "toren-test-%d" % os.getpid()
    display = free_display()
    env = dict(os.environ, HOME=home, LV2_PATH=lv2_folder, JACK_DEFAULT_SERVER=server,
               JACK_NO_AUDIO_RESERVATION="1", DISPLAY=display)
    processes = []
    try:
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(xvfb)
        wait_until(lambda: os.path.exists("/tmp/.X11-unix/X%s" % display[1:]), 10, "Xvfb")
        jack = subprocess.Popen(["jackd", "-n", server, "--no-realtime", "-d", "dummy", "-r", "48000", "-p", "256"],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(jack)
        time.sleep(1.5)
        if jack.poll() is not None:
            raise RuntimeError("jackd did not start")
        return scenario(uri, env, work, processes)
    finally:
        # A picture of the screen as the run left it, for a look by eye.
        if os.environ.get("TOREN_JALV_SHOT"):
            time.sleep(1)
            subprocess.run(["import", "-window", "root", os.environ["TOREN_JALV_SHOT"]], env=env)
        for p in reversed(processes):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
