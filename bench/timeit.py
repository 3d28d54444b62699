#!/usr/bin/env python3
"""Median wall time of a program run in a folder, for bench/run.sh.

Usage: timeit.py RUNS FOLDER PROGRAM [ARGUMENT ...]

Runs the program RUNS times in FOLDER (standard output discarded, exit
status ignored: a script may fail to translate) and prints the median wall
time in seconds. Started directly, not through a shell, so the figure is
the program's own.
"""
import statistics
import subprocess
import sys
import time


def main():
    runs, folder, command = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, cwd=folder, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    print("%.6f" % statistics.median(times))


if __name__ == "__main__":
    main()
