#!/usr/bin/env python3
"""Measures the start of programs under an X server, from outside them.

Usage: startup.py RUNS PROGRAM BASELINE [LABEL_BASELINE]

Starts PROGRAM and each baseline in turn, RUNS times each after one unmeasured start of each,
on the X display named by DISPLAY (an Xvfb server, where no window manager runs, so that every
top-level window is a child of the root window). For each start it measures the time from
starting the process to the map of its first top-level window, seen as a MapNotify event on the
root window, and the process's peak resident memory (VmHWM) at that moment; the process is then
stopped and killed. Prints the median of each and the ratios of PROGRAM to each baseline:
BASELINE is a bare window, LABEL_BASELINE the same window showing one label, the floor of any
window that shows text (starting the font system costs time and memory that no such window avoids).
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


def measure(watcher, program, environment):
    """Starts the program once. Returns (milliseconds to its first window, peak KiB then)."""
    watcher.drain()
    started = time.monotonic()
    process = subprocess.Popen([program], env=environment, stdin=subprocess.DEVNULL)
    try:
        if not watcher.wait_for_map(process, started + START_TIMEOUT_SECONDS):
            sys.exit("startup.py: %s showed no window (exit status %s)"
                     % (program, process.poll()))
        elapsed = time.monotonic() - started
        process.send_signal(signal.SIGSTOP)
        peak = peak_resident_kib(process.pid)
    finally:
        process.kill()
        process.wait()
    return elapsed * 1000.0, peak


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    runs = int(sys.argv[1])
    programs = [os.path.abspath(path) for path in sys.argv[2:]]
    environment = dict(os.environ)
    environment.pop("QT_QPA_PLATFORM", None)
    runtime_directory = tempfile.TemporaryDirectory()
    environment.setdefault("XDG_RUNTIME_DIR", runtime_directory.name)

    watcher = RootWatcher()
    for program in programs:
        measure(watcher, program, environment)

    times = {program: [] for program in programs}
    peaks = {program: [] for program in programs}
    for _ in range(runs):
        for program in programs:
            elapsed, peak = measure(watcher, program, environment)
            times[program].append(elapsed)
            peaks[program].append(peak / 1024.0)

    print("Start under Xvfb, %d runs each, alternately (median, with the range):" % runs)
    print("  %-32s %-32s %s" % ("", "time to first window", "peak resident memory"))
    for program in programs:
        print("  %-32s %7.1f ms (%.1f to %.1f)   %7.1f MiB (%.1f to %.1f)" % (
            os.path.basename(program),
            statistics.median(times[program]), min(times[program]), max(times[program]),
            statistics.median(peaks[program]), min(peaks[program]), max(peaks[program])))
    program = programs[0]
    for baseline, (time_goal, memory_goal) in zip(programs[1:], GOALS):
        time_ratio = statistics.median(times[program]) / statistics.median(times[baseline])
        memory_ratio = statistics.median(peaks[program]) / statistics.median(peaks[baseline])
        print("  %-32s %6.2fx (goal <= %.2fx: %s)   %6.2fx (goal <= %.2fx: %s)" % (
            "ratio to " + os.path.basename(baseline),
            time_ratio, time_goal, "met" if time_ratio <= time_goal else "MISSED",
            memory_ratio, memory_goal, "met" if memory_ratio <= memory_goal else "MISSED"))


if __name__ == "__main__":
    main()
