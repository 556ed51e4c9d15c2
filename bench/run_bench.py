#!/usr/bin/env python3
"""Runs every benchmark in one go and prints one table: each figure, the
floor it is compared with, and their ratio. Reports only; never fails on a
time."""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

from harness import StaticServer, Veltrano, XServer  # tests/e2e, on PYTHONPATH

parser = argparse.ArgumentParser(description=__doc__)
for name in ("kernel", "frame", "program", "floor", "preload"):
    parser.add_argument("--" + name, required=True)
parser.add_argument("--frames", type=int, default=400)
parser.add_argument("--starts", type=int, default=15)
parser.add_argument("--web-page", help="the built page's folder")
parser.add_argument("--web-floor", help="the built floor page's folder")
parser.add_argument("--only", choices=["lag", "web"], help="run only these figures")
args = parser.parse_args()

rows = []  # (figure, value, floor, unit)
# What index.html loads.
PAGE_FILES = ("index.html", "page.css", "page.js", "veltrano.js")


def kernel():
    out = subprocess.run([args.kernel, "--benchmark_format=json", "--benchmark_min_time=0.3"],
                         capture_output=True, text=True, check=True).stdout
    return {b["name"]: b["real_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]]
            for b in json.loads(out)["benchmarks"]}


def frames(env):
    out = subprocess.run([args.frame, str(args.frames)], env=env, capture_output=True, text=True,
                         check=True, timeout=600).stdout
    result = {}
    for line in out.splitlines():
        name, median, p99 = line.split()
        result[name] = (float(median), float(p99))
    return result


def lag(rate, wait_hz, seconds=4):
    """Milliseconds from the last motion event of a middle drag of the given
    rate and length to the last frame the program shows, with grid, rays and
    marker on; the swap waits for the next 1/wait_hz s when wait_hz is set."""
    with tempfile.NamedTemporaryFile() as last:
        wrapper = ["env", "LD_PRELOAD=" + args.preload, "LAST_SWAP_FILE=" + last.name]
        if wait_hz:
            wrapper.append("SWAP_WAIT_HZ=%d" % wait_hz)
        app = Veltrano(program=args.program, wrapper=wrapper)
        try:
            app.keys("x", "i", "z")
            count = int(rate * seconds)
            points = [(300 + (k % 200), 300 + (k % 150) // 3) for k in range(count + 1)]
            last_motion = app.storm(2, points, rate=rate)
            shown, quiet_since = None, time.monotonic()
            while time.monotonic() - quiet_since < 1.0 and time.monotonic() - last_motion / 1e9 < 120:
                with open(last.name) as f:
                    text = f.read().strip()
                if text != shown:
                    shown, quiet_since = text, time.monotonic()
                time.sleep(0.005)
            return (int(shown) - last_motion) / 1e6
        finally:
            app.stop()


def lag_rows():
    for wait_hz in (60, None):
        for rate in (125, 1000):
            rows.append(("drag lag, %d events/s, %s" % (rate, "swap waits 1/60 s" if wait_hz else "no swap wait"),
                         lag(rate, wait_hz), 1000 / 60, "ms"))


def web_rows():
    """The page against its floor page in headless Chromium, and its size."""
    if not (args.web_page and os.path.exists(os.path.join(args.web_page, "veltrano.js"))):
        print("no page built: the page's figures are left out (make test or make web builds it)")
        return
    import gzip
    page, floor = StaticServer(args.web_page), StaticServer(args.web_floor)
    here = os.path.dirname(os.path.abspath(__file__))
    run = lambda script, *urls: json.loads(subprocess.run(["node", os.path.join(here, script), *urls], capture_output=True,
                                                          text=True, check=True, timeout=1800).stdout.strip().splitlines()[-1])
    try:
        web = run("web_bench.js", page.url, floor.url)
        slow = run("web_throttled.js", page.url, floor.url)
        scores = run("web_lighthouse.js", page.url, page.url + "exercise.html", floor.url)
    finally:
        page.stop()
        floor.stop()
    rows.append(("page load to first frame, median", web["pageLoad"], web["floorLoad"], "ms"))
    rows.append(("page frame, everything shown, median", web["pageFrame"] * 1e3, web["floorFrame"] * 1e3, "us"))
    # With the CPU slowed four times; the goal for the frames: no dropped one at 60 Hz, 17.5 ms.
    rows.append(("CPU/4: task per redrawing key", slow["pageKeys"]["taskPerEvent"], slow["floorKeys"]["taskPerEvent"], "ms"))
    rows.append(("CPU/4: frame interval p95, keys", slow["pageKeys"]["frameP95"], slow["floorKeys"]["frameP95"], "ms"))
    rows.append(("CPU/4: task per drag event, phone at ratio 3", slow["pageDrag"]["taskPerEvent"], slow["floorKeys"]["taskPerEvent"], "ms"))
    rows.append(("CPU/4: frame interval p95, drag, phone at 3", slow["pageDrag"]["frameP95"], slow["floorKeys"]["frameP95"], "ms"))
    # Lighthouse's mobile profile, median of five; goal 98 or better and under 100 ms of blocking.
    floor_score = scores[floor.url]
    for name, url in (("page", page.url), ("exercise", page.url + "exercise.html")):
        rows.append(("Lighthouse mobile performance, " + name, scores[url]["score"], floor_score["score"], ""))
        rows.append(("Lighthouse total blocking time, " + name, scores[url]["totalBlockingTime"],
                     floor_score["totalBlockingTime"] or 1, "ms"))
    size = sum(len(gzip.compress(open(os.path.join(args.web_page, name), "rb").read(), 9))
               for name in PAGE_FILES)
    rows.append(("page's files gzipped, the program inside", size / 1024, 30, "KB"))


def start_once(program, env):
    """Microseconds from process start to the first swap, and peak resident kilobytes."""
    with tempfile.NamedTemporaryFile() as mark:
        run_env = dict(env, LD_PRELOAD=args.preload, FIRST_SWAP_FILE=mark.name)
        started = time.monotonic_ns()
        process = subprocess.Popen([program], env=run_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.time() + 30
            while time.time() < deadline:
                with open(mark.name) as f:
                    text = f.read().strip()
                if text:
                    break
                time.sleep(0.001)
            else:
                raise RuntimeError("%s showed no frame" % program)
            time.sleep(0.3)  # let it settle after its first frame
            with open("/proc/%d/status" % process.pid) as f:
                peak = next(int(l.split()[1]) for l in f if l.startswith("VmHWM:"))
        finally:
            process.kill()
            process.wait()
        return (int(text) - started) / 1e3, peak


if args.only:
    lag_rows() if args.only == "lag" else web_rows()
    for figure, value, floor, unit in rows:
        print("%-48s %11.3f %-2s %11.3f %-2s %9.4f" % (figure, value, unit, floor, unit, value / floor))
    sys.exit(0)

x = XServer()
try:
    times = kernel()
    real = frames(x.env)
    starts = {"veltrano": [], "floor": []}
    for _ in range(args.starts):  # interleaved, so both see the same machine
        starts["floor"].append(start_once(args.floor, x.env))
        starts["veltrano"].append(start_once(args.program, x.env))
finally:
    x.stop()

off_median, off_p99 = real["off"]
rows.append(("own CPU per full frame (recorder)", times["BM_displayFull"], off_median, "us"))
rows.append(("full real frame, median", real["full"][0], off_median, "us"))
rows.append(("full real frame, 99th percentile", real["full"][1], off_p99, "us"))
for name in ("grid", "axes", "marker", "demo", "demo+rays"):
    rows.append(("real frame with %s only, median" % name, real[name][0], off_median, "us"))
start_v = statistics.median(s[0] for s in starts["veltrano"])
start_f = statistics.median(s[0] for s in starts["floor"])
rows.append(("start-up to first frame, median", start_v / 1e3, start_f / 1e3, "ms"))
peak_v = statistics.median(s[1] for s in starts["veltrano"])
peak_f = statistics.median(s[1] for s in starts["floor"])
rows.append(("peak resident memory, median", peak_v / 1024, peak_f / 1024, "MiB"))
lag_rows()
web_rows()
# The kernel's own figures; the projected copy of each solid by its row of the table.
for name in sorted(n for n in times if n.startswith(("BM_product", "BM_transformSolid/", "BM_rotateSolid"))):
    rows.append((name[3:], times[name], None, "us"))

print("%-48s %14s %14s %9s" % ("figure", "value", "floor", "ratio"))
for figure, value, floor, unit in rows:
    if floor is None:
        print("%-48s %11.3f %-2s %14s %9s" % (figure, value, unit, "-", "-"))
    else:
        print("%-48s %11.3f %-2s %11.3f %-2s %9.4f" % (figure, value, unit, floor, unit, value / floor))
print("floors: the blank real frame (everything off) for frame figures; bench/floor.cpp for start-up and memory;")
print("one refresh period (1/60 s) for the drag lag, whose goal is at most two;")
print("bench/web_floor.cpp for the page, whose goals are a load within 1.2 times of it and a frame within 1.5 times")
