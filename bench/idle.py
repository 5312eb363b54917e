#!/usr/bin/env python3
"""Idle benchmark: what the running editor costs while nothing happens.

    bench/idle.py [BUILD_DIR] [--seconds S] [--settle S]

Starts the editor under Xvfb, connected to the simulated instrument
(--simulate), waits until start-up has settled (window up, splash gone,
instrument identified), then watches it for S seconds (default 10) with
nobody touching it: CPU time of all its threads (the scheduler's nanosecond
counters, /proc/<pid>/task/*/schedstat) and wake-ups (context switches per
thread, /proc/<pid>/task/*/status). The empty-window JUCE application is
measured the same way as the floor of what the framework itself costs."""

import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402


def threads(pid):
    """tid -> (name, cpu ns, voluntary switches, involuntary switches)"""
    out = {}
    base = "/proc/%d/task" % pid
    for tid in os.listdir(base):
        try:
            name = open("%s/%s/comm" % (base, tid)).read().strip()
            cpu = int(open("%s/%s/schedstat" % (base, tid)).read().split()[0])
            fields = dict(line.split(":", 1) for line in open("%s/%s/status" % (base, tid)) if ":" in line)
            out[tid] = (name, cpu, int(fields["voluntary_ctxt_switches"]),
                        int(fields["nonvoluntary_ctxt_switches"]))
        except (OSError, ValueError, KeyError):
            pass  # the thread ended while we looked
    return out


def window_shown(display, home, title):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], env=display.env(home),
                         capture_output=True, text=True)
    return out.returncode == 0 and out.stdout.strip() != ""


def measure(display, home, command, title, settle, seconds):
    process = subprocess.Popen(command, env=display.env(home), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        end = time.time() + 30
        while not window_shown(display, home, title):
            if time.time() > end or process.poll() is not None:
                sys.exit("%s showed no window" % command[0])
            time.sleep(0.1)
        time.sleep(settle)
        before = threads(process.pid)
        start = time.monotonic()
        time.sleep(seconds)
        after = threads(process.pid)
        elapsed = time.monotonic() - start
    finally:
        process.terminate()
        try:
            process.wait(20)
        except subprocess.TimeoutExpired:
            process.kill()

    rows = []
    for tid, (name, cpu, vol, invol) in after.items():
        _, cpu0, vol0, invol0 = before.get(tid, (name, 0, 0, 0))
        rows.append((name, tid, (cpu - cpu0) / 1e6, (vol - vol0) + (invol - invol0)))
    rows.sort(key=lambda r: (-r[3], r[0]))
    cpu_ms = sum(r[2] for r in rows)
    wakes = sum(r[3] for r in rows)
    return elapsed, cpu_ms, wakes, rows


def report(label, elapsed, cpu_ms, wakes, rows):
    print("%s: CPU %.3f%% (%.1f ms in %.1f s), %d wake-ups (%.1f/s)" % (
        label, 100.0 * cpu_ms / (elapsed * 1000.0), cpu_ms, elapsed, wakes, wakes / elapsed))
    for name, tid, cpu, n in rows:
        if n > 0 or cpu > 0.05:
            print("    %-24s tid %-7s %6d wake-ups  %8.2f ms CPU" % (name, tid, n, cpu))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--settle", type=float, default=5.0,
                        help="seconds after the window appears before watching (splash: 2 s)")
    args = parser.parse_args()

    programs = xsession.Programs(args.build_dir)
    programs.check()
    if shutil.which("xdotool") is None:
        sys.exit("xdotool is not installed")

    home = xsession.fresh_home("toren-bench-idle-")
    try:
        with xsession.Display() as display:
            toren = measure(display, home, [programs.toren, "--simulate"], xsession.TOREN_TITLE,
                            args.settle, args.seconds)
            minimal = measure(display, home, [programs.minimal], xsession.MINIMAL_TITLE, args.settle,
                              args.seconds)
    finally:
        shutil.rmtree(home, ignore_errors=True)

    print("Idle for %.0f s after start-up settled (Xvfb; wake-ups = context switches per thread)" % args.seconds)
    report("Toren --simulate", *toren)
    report("minimal JUCE app", *minimal)


if __name__ == "__main__":
    main()
