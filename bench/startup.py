#!/usr/bin/env python3
"""Start-up benchmark: from process start to the first painted main window,
for the editor (with the factory database loaded) and for a minimal JUCE
application that opens an empty 1024 x 768 window, both under one Xvfb.

    bench/startup.py [BUILD_DIR] [--runs N]

The X watcher (toren_startup_probe) starts each program and looks at the
screen itself: a run ends when the program's 1024 x 768 window is mapped and
shows painted content. Cases, interleaved run by run:
  - the minimal application;
  - the editor's first start: a fresh HOME, so every bank comes from the
    built-in factory images;
  - the editor's second start: a HOME that already holds the user's bank
    files from an earlier run.
Prints min / median / max of the wall-clock time and the median CPU time the
program had used by then, and the ratio of the medians to the minimal one."""

import argparse
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402

AIM = 1.3


def run_once(programs, display, home, command, title):
    out = subprocess.run([programs.probe, "--name", title, "--timeout", "60000", "--"] + command,
                         env=display.env(home), capture_output=True, text=True)
    match = re.search(r"mapped_ms=([\d.]+) painted_ms=([\d.]+) cpu_ms=([-\d.]+)", out.stdout)
    if out.returncode != 0 or match is None:
        sys.exit("measuring %s failed: %s" % (command[0], out.stderr.strip()[-400:]))
    return tuple(float(g) for g in match.groups())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()

    programs = xsession.Programs(args.build_dir)
    programs.check()
    toren = [programs.toren, "--simulate"]
    minimal = [programs.minimal]

    results = {"minimal": [], "first": [], "second": []}
    second_home = xsession.fresh_home("toren-bench-home-")
    try:
        with xsession.Display() as display:
            # The second-start case needs the files a first run leaves behind;
            # this run also brings both programs into the page cache.
            run_once(programs, display, second_home, toren, xsession.TOREN_TITLE)
            if "TRN_Program_Data.dat" not in xsession.library_files(second_home):
                sys.exit("the editor left no bank files in %s" % second_home)
            run_once(programs, display, second_home, minimal, xsession.MINIMAL_TITLE)

            for _ in range(args.runs):
                results["minimal"].append(
                    run_once(programs, display, second_home, minimal, xsession.MINIMAL_TITLE))
                home = xsession.fresh_home("toren-bench-first-")
                try:
                    results["first"].append(run_once(programs, display, home, toren, xsession.TOREN_TITLE))
                finally:
                    shutil.rmtree(home, ignore_errors=True)
                results["second"].append(run_once(programs, display, second_home, toren, xsession.TOREN_TITLE))
    finally:
        shutil.rmtree(second_home, ignore_errors=True)

    labels = {
        "minimal": "minimal JUCE app, empty 1024 x 768 window",
        "first": "Toren, first start (factory images unpacked)",
        "second": "Toren, second start (user bank files)",
    }
    print("Start-up to the first painted window, Xvfb, %d runs each (ms)" % args.runs)
    print("%-46s %7s %7s %7s  %8s %8s  %s" % ("", "min", "median", "max", "mapped", "cpu", "ratio"))
    base = xsession.summary([r[1] for r in results["minimal"]])[1]
    worst = 0.0
    for key in ("minimal", "first", "second"):
        painted = xsession.summary([r[1] for r in results[key]])
        mapped = xsession.summary([r[0] for r in results[key]])[1]
        cpu = xsession.summary([r[2] for r in results[key]])[1]
        ratio = painted[1] / base if base > 0 else float("nan")
        if key != "minimal":
            worst = max(worst, ratio)
        print("%-46s %7.1f %7.1f %7.1f  %8.1f %8.1f  %.2fx" % (labels[key], painted[0], painted[1], painted[2],
                                                                mapped, cpu, ratio))
    print("(mapped: median time until the window was on the screen; cpu: median CPU time of all the")
    print(" program's threads by the first paint; ratio: median against the minimal application's)")
    print("aim: at most %.1fx the minimal application -> %s" % (AIM, "met" if worst <= AIM else "NOT met"))


if __name__ == "__main__":
    main()
