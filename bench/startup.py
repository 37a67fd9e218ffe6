#!/usr/bin/env python3
"""Measures the start of programs under an X server, from outside them.

Usage: startup.py RUNS PROGRAM BASELINE [LABEL_BASELINE]
       startup.py --settled RUNS PROGRAM FLOOR

Starts PROGRAM and each baseline in turn, RUNS times each after one unmeasured start of each,
on the X display named by DISPLAY (an Xvfb server, where no window manager runs, so that every
top-level window is a child of the root window). For each start it measures the time from
starting the process to the map of its first top-level window, seen as a MapNotify event on the
root window, and the process's peak resident memory (VmHWM) at that moment; the process is then
stopped and killed. Prints the median of each and the ratios of PROGRAM to each baseline:
BASELINE is a bare window, LABEL_BASELINE the same window showing one label, the floor of any
window that shows text (starting the font system costs time and memory that no such window avoids).

With --settled, it measures instead the resident memory (VmRSS) one second after the map, once
the program has done what it does after its first paint, against FLOOR, the one-label window that
also opens an SQLite file through Qt SQL once shown: the floor of any window that keeps a record.
"""

import ctypes
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# (time goal, memory goal) against the bare window, then against the one-label window.
GOALS = [(1.10, 1.15), (1.05, 1.05)]
START_TIMEOUT_SECONDS = 30

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XMapEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("event", ctypes.c_ulong),
        ("window", ctypes.c_ulong),
        ("override_redirect", ctypes.c_int),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


class RootWatcher:
    """A connection to the X server that receives the maps of the root window's children."""

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]

        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            sys.exit("startup.py: cannot open the X display %r" % os.environ.get("DISPLAY"))
        root = self.x.XDefaultRootWindow(self.display)
        self.x.XSelectInput(self.display, root, SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XSync(self.display, 0)
        self.fd = self.x.XConnectionNumber(self.display)

    def drain(self):
        """Forgets the events received so far."""
        self.x.XSync(self.display, 0)
        event = XEvent()
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, ctypes.byref(event))

    def wait_for_map(self, process, deadline):
        """Waits for a top-level window to be mapped; False if the process ends or time is up."""
        event = XEvent()
        while True:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, ctypes.byref(event))
                if event.type == MAP_NOTIFY and not event.xmap.override_redirect:
                    return True
            remaining = deadline - time.monotonic()
            if remaining <= 0 or process.poll() is not None:
                return False
            select.select([self.fd], [], [], min(remaining, 0.1))


def peak_resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM for process %d" % pid)


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS for process %d" % pid)


SETTLE_SECONDS = 1.0


def measure(watcher, program, environment, settle=False):
    """Starts the program once. Returns (milliseconds to its first window, peak KiB then), or
    with settle, (milliseconds to its first window, resident KiB one second later)."""
    watcher.drain()
    started = time.monotonic()
    process = subprocess.Popen([program], env=environment, stdin=subprocess.DEVNULL)
    try:
        if not watcher.wait_for_map(process, started + START_TIMEOUT_SECONDS):
            sys.exit("startup.py: %s showed no window (exit status %s)"
                     % (program, process.poll()))
        elapsed = time.monotonic() - started
        if settle:
            time.sleep(SETTLE_SECONDS)
        process.send_signal(signal.SIGSTOP)
        peak = resident_kib(process.pid) if settle else peak_resident_kib(process.pid)
    finally:
        process.kill()
        process.wait()
    return elapsed * 1000.0, peak


def main():
    arguments = sys.argv[1:]
    settle = arguments[:1] == ["--settled"]
    if settle:
        arguments = arguments[1:]
    if len(arguments) not in ((3,) if settle else (3, 4)):
        sys.exit(__doc__)
    runs = int(arguments[0])
    programs = [os.path.abspath(path) for path in arguments[1:]]
    environment = dict(os.environ)
    environment.pop("QT_QPA_PLATFORM", None)
    runtime_directory = tempfile.TemporaryDirectory()
    environment.setdefault("XDG_RUNTIME_DIR", runtime_directory.name)

    watcher = RootWatcher()
    for program in programs:
        measure(watcher, program, environment, settle)

    times = {program: [] for program in programs}
    peaks = {program: [] for program in programs}
    for _ in range(runs):
        for program in programs:
            elapsed, peak = measure(watcher, program, environment, settle)
            times[program].append(elapsed)
            peaks[program].append(peak / 1024.0)

    if settle:
        print("Memory %.0f s after the first window, %d runs each (median, with the range):"
              % (SETTLE_SECONDS, runs))
    else:
        print("Start under Xvfb, %d runs each, alternately (median, with the range):" % runs)
    print("  %-32s %-32s %s" % ("", "time to first window",
                                "resident memory then" if settle else "peak resident memory"))
    for program in programs:
        print("  %-32s %7.1f ms (%.1f to %.1f)   %7.1f MiB (%.1f to %.1f)" % (
            os.path.basename(program),
            statistics.median(times[program]), min(times[program]), max(times[program]),
            statistics.median(peaks[program]), min(peaks[program]), max(peaks[program])))
    program = programs[0]
    for baseline, (time_goal, memory_goal) in zip(programs[1:], [GOALS[1]] if settle else GOALS):
        time_ratio = statistics.median(times[program]) / statistics.median(times[baseline])
        memory_ratio = statistics.median(peaks[program]) / statistics.median(peaks[baseline])
        print("  %-32s %6.2fx (goal <= %.2fx: %s)   %6.2fx (goal <= %.2fx: %s)" % (
            "ratio to " + os.path.basename(baseline),
            time_ratio, time_goal, "met" if time_ratio <= time_goal else "MISSED",
            memory_ratio, memory_goal, "met" if memory_ratio <= memory_goal else "MISSED"))


if __name__ == "__main__":
    main()
