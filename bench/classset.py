#!/usr/bin/env python3
"""Times velorim-fiche writing a class set: 30 different sheets of 12 exercises in one PDF and
their key booklet, as a teacher asks for it from the terminal. Prints the median and the largest
wall time and peak resident memory of 5 runs, each its own process (goals: under 3 s, under
100 MB). Argument: the velorim-fiche program."""

import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(program, folder):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    start = time.monotonic()
    process = subprocess.Popen(
        [program, "--exercices", "12", "--serie", "30", "--numero", "2026",
         "--sortie", os.path.join(folder, "classe.pdf")],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=environment)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.monotonic() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit("velorim-fiche failed: " + process.stderr.read().decode())
    sizes = [os.path.getsize(os.path.join(folder, name))
             for name in ("classe.pdf", "classe-corrige.pdf")]
    return elapsed, usage.ru_maxrss / 1024, sizes


def main():
    program = sys.argv[1]
    times, memories = [], []
    with tempfile.TemporaryDirectory() as folder:
        for _ in range(5):
            elapsed, memory, sizes = run_once(program, folder)
            times.append(elapsed)
            memories.append(memory)
    print("Class set: 30 sheets of 12 exercises and their key booklet written in "
          f"{statistics.median(times) * 1000:.0f} ms (largest {max(times) * 1000:.0f} ms; "
          "goal < 3000 ms), peak memory "
          f"{statistics.median(memories):.0f} MB (largest {max(memories):.0f} MB; goal < 100 MB); "
          f"files of {sizes[0] // 1024} kB and {sizes[1] // 1024} kB")


if __name__ == "__main__":
    main()
