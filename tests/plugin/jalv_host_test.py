"""The LV2 plug-in in jalv, a real LV2 host, on a JACK server with a dummy
driver: the host must be told the value of every parameter after loading,
and the values of the host program its preset chose.

jalv's console front end never looks at what a plug-in sends back (it lists
every parameter as 0.0 for any plug-in), so the GTK front end runs under
Xvfb with its dump of the plug-in-to-interface messages, which is what the
host hears.

Usage: jalv_host_test.py <LV2 folder> <plug-in URI>"""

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


def main():
    lv2_folder, uri = os.path.abspath(sys.argv[1]), sys.argv[2]
    work = tempfile.mkdtemp(prefix="toren-jalv-")
    home = os.path.join(work, "home")
    os.makedirs(home)
    server = "toren-test-%d" % os.getpid()
    display = free_display()
    env = dict(os.environ, HOME=home, LV2_PATH=lv2_folder, JACK_DEFAULT_SERVER=server,
               JACK_NO_AUDIO_RESERVATION="1", DISPLAY=display)
    processes = []
    try:
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(xvfb)
        wait_until(lambda: os.path.exists("/tmp/.X11-unix/X%s" % display[1:]), 10, "Xvfb")
        jack = subprocess.Popen(["jackd", "-n", server, "--no-realtime", "-d", "dummy", "-r", "48000", "-p", "256"],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(jack)
        time.sleep(1.5)
        if jack.poll() is not None:
            raise RuntimeError("jackd did not start")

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
    finally:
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
