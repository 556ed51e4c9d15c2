#!/usr/bin/env python3
"""Runs every benchmark in one go and prints one table: each figure, the
floor it is compared with, and their ratio, each the median of rounds
interleaved with the floor's and with its spread (the rounds' least and
greatest), and for a figure that has a goal, the goal and whether it holds.
A figure that could not be measured is a row that says why; the rest are
measured all the same. Reports only; never fails on a time, and exits 0
once the measuring ran."""

import argparse
import json
import os
import socket
import statistics
import subprocess
import sys
import tempfile
import time
import traceback

from harness import StaticServer, Veltrano, XServer  # tests/e2e, on PYTHONPATH

parser = argparse.ArgumentParser(description=__doc__)
for name in ("kernel", "frame", "program", "floor", "preload"):
    parser.add_argument("--" + name, required=True)
parser.add_argument("--frames", type=int, default=400)
parser.add_argument("--starts", type=int, default=15)
parser.add_argument("--web-page", help="the built page's folder")
parser.add_argument("--web-floor", help="the built floor page's folder")
parser.add_argument("--only", choices=["lag", "web", "serve"], help="run only these figures")
args = parser.parse_args()

rows = []  # dicts: figure, values, floors (or None), unit, goal (or None), why (for one not measured, values None)

# The goals: of the ratio to the floor, or of the value itself; each figure's by its name.
GOALS = {
    "own CPU per full frame (recorder)": ("value", "<=", 4),
    "page load to first frame": ("ratio", "<=", 1.2),
    "CPU/4: page load to first frame": ("ratio", "<=", 1.2),
    "CPU/4: main thread per redrawing key": ("ratio", "<=", 1.5),
    "CPU/4: main thread per drag event, phone at 3": ("ratio", "<=", 1.5),
    "CPU/4: frame interval p95, drag, phone at 3": ("value", "<=", 17.5),
    "Lighthouse mobile performance, page": ("value", ">=", 98),
    "Lighthouse total blocking time, page": ("value", "<", 100),
    "Lighthouse mobile performance, exercise": ("value", ">=", 98),
    "Lighthouse total blocking time, exercise": ("value", "<", 100),
}


def row(figure, values, floors, unit, why=""):
    """A figure of one or more rounds against its floor's (one value, rounds, or None)."""
    listed = lambda v: v if isinstance(v, list) or v is None else [v]
    rows.append({"figure": figure, "values": listed(values), "floors": listed(floors), "unit": unit,
                 "goal": GOALS.get(figure), "why": why})
# What index.html loads.
PAGE_FILES = ("index.html", "page.css", "page.js", "veltrano.js", "words/en.js")  # what index.html loads in English


def kernel(repetitions=9):
    """Each benchmark's microseconds in each of its repetitions, run in random interleaving."""
    out = subprocess.run([args.kernel, "--benchmark_format=json", "--benchmark_min_time=0.1",
                          "--benchmark_repetitions=%d" % repetitions, "--benchmark_enable_random_interleaving=true"],
                         capture_output=True, text=True, check=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration":
            times.setdefault(b["run_name"], []).append(b["real_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]])
    return times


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
            row("drag lag, %d events/s, %s" % (rate, "swap waits 1/60 s" if wait_hz else "no swap wait"),
                lag(rate, wait_hz), 1000 / 60, "ms")


def not_measured(figure, unit, why):
    row(figure, None, None, unit, why)


def measured(figures, what):
    """Runs what(); should it fail, each of its figures is a row that says why."""
    try:
        what()
    except Exception as e:  # a figure that cannot be had must not take the others with it
        why = "%s: %s" % (type(e).__name__, str(e).strip().splitlines()[-1] if str(e).strip() else "")
        for figure, unit in figures:
            if not any(r["figure"] == figure for r in rows):
                not_measured(figure, unit, why)
        traceback.print_exc(file=sys.stderr)


WEB_FIGURES = [("page load to first frame", "ms"), ("CPU/4: page load to first frame", "ms"),
               ("page frame, everything shown, median", "us"),
               ("CPU/4: main thread per redrawing key", "ms"), ("CPU/4: frame interval p95, keys", "ms"),
               ("CPU/4: main thread per redrawing key, without the paper view", "ms"),
               ("CPU/4: main thread per drag event, phone at 3", "ms"), ("CPU/4: frame interval p95, drag, phone at 3", "ms"),
               ("Lighthouse mobile performance, page", ""), ("Lighthouse total blocking time, page", "ms"),
               ("Lighthouse mobile performance, exercise", ""), ("Lighthouse total blocking time, exercise", "ms"),
               ("page's files gzipped, the program inside", "KB")]


def web_rows():
    """The page against its floor page in headless Chromium, and its size."""
    if not (args.web_page and os.path.exists(os.path.join(args.web_page, "veltrano.js"))):
        for figure, unit in WEB_FIGURES:
            not_measured(figure, unit, "no page built (make test or make web builds it)")
        return
    import gzip
    page, floor = StaticServer(args.web_page), StaticServer(args.web_floor)
    here = os.path.dirname(os.path.abspath(__file__))
    run = lambda script, *urls: json.loads(subprocess.run(["node", os.path.join(here, script), *urls], capture_output=True,
                                                          text=True, check=True, timeout=1800).stdout.strip().splitlines()[-1])
    try:
        def loads():
            web = run("web_bench.js", page.url, floor.url)
            row("page load to first frame", web["pageLoad"], web["floorLoad"], "ms")
            row("CPU/4: page load to first frame", web["pageLoadSlowed"], web["floorLoadSlowed"], "ms")
            row("page frame, everything shown, median", web["pageFrame"] * 1e3, web["floorFrame"] * 1e3, "us")

        def slowed():
            # With the CPU slowed four times; the goal for the frames: no dropped one at 60 Hz, 17.5 ms.
            slow = run("web_throttled.js", page.url, floor.url)
            row("CPU/4: main thread per redrawing key", slow["pageKeys"]["taskPerEvent"], slow["floorKeys"]["taskPerEvent"], "ms")
            row("CPU/4: frame interval p95, keys", slow["pageKeys"]["frameP95"], slow["floorKeys"]["frameP95"], "ms")
            row("CPU/4: main thread per redrawing key, without the paper view", slow["pageKeysNoPaper"]["taskPerEvent"],
                slow["floorKeys"]["taskPerEvent"], "ms")
            row("CPU/4: main thread per drag event, phone at 3", slow["pageDrag"]["taskPerEvent"],
                slow["floorDrag"]["taskPerEvent"], "ms")
            row("CPU/4: frame interval p95, drag, phone at 3", slow["pageDrag"]["frameP95"], slow["floorDrag"]["frameP95"], "ms")

        def lighthouse():
            # Lighthouse's mobile profile, five runs each.
            scores = run("web_lighthouse.js", page.url, page.url + "exercise.html", floor.url)
            floor_score = scores[floor.url]
            for name, url in (("page", page.url), ("exercise", page.url + "exercise.html")):
                for figure, field, unit in (("Lighthouse mobile performance, " + name, "score", ""),
                                            ("Lighthouse total blocking time, " + name, "totalBlockingTime", "ms")):
                    value = scores[url][field]
                    if value is None:
                        not_measured(figure, unit, scores[url]["why"].get(field, "Lighthouse gave no value"))
                    else:
                        # The floor's own value where Lighthouse gives one; else the row has none to divide by.
                        row(figure, value, floor_score[field] or None, unit,
                            "floor: " + floor_score["why"].get(field, "") if floor_score[field] is None else "")

        measured(WEB_FIGURES[:3], loads)
        measured(WEB_FIGURES[3:8], slowed)
        measured(WEB_FIGURES[8:12], lighthouse)
    finally:
        page.stop()
        floor.stop()
    size = sum(len(gzip.compress(open(os.path.join(args.web_page, name), "rb").read(), 9))
               for name in PAGE_FILES)
    row("page's files gzipped, the program inside", size / 1024, 30, "KB")


def serve_page_rows():
    """scripts/serve-page's answer to a small file on a reused connection,
    against the same answer on a fresh connection each time (where no
    acknowledgement is waited for); with Nagle's delay the first is some 40 ms."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = tempfile.mkdtemp()
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write("<!doctype html><title>small</title>")
    server = subprocess.Popen([sys.executable, os.path.join(root, "scripts", "serve-page"), folder, "0"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        port = int(server.stdout.readline().split("127.0.0.1:")[1].split("/")[0])
        request = ("GET /index.html HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port).encode()

        def answer(s):
            started = time.perf_counter()
            s.sendall(request)
            data = b""
            while b"</title>" not in data:
                data += s.recv(65536)
            return (time.perf_counter() - started) * 1e3

        with socket.create_connection(("127.0.0.1", port)) as s:
            answer(s)
            reused = statistics.median(answer(s) for _ in range(40))
        fresh = []
        for _ in range(40):
            with socket.create_connection(("127.0.0.1", port)) as s:
                fresh.append(answer(s))
        row("serve-page: small file, reused connection, median", reused, statistics.median(fresh), "ms")
    finally:
        server.kill()
        server.wait()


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


def spread(values):
    return "%.3f-%.3f" % (min(values), max(values)) if len(values) > 1 else ""


def ratios(r):
    """The ratio of each round to its floor's where they were paired, else of the medians."""
    values, floors = r["values"], r["floors"]
    if len(values) == len(floors) > 1:
        return [v / f for v, f in zip(values, floors)]
    return [statistics.median(values) / statistics.median(floors)]


def print_rows():
    print("%-58s %11s %-2s %-17s %11s %9s %-13s %-8s %s" %
          ("figure", "median", "", "spread", "floor", "ratio", "spread", "goal", "holds"))
    for r in rows:
        if r["values"] is None:
            print("%-58s not measured%s" % (r["figure"], "  (" + r["why"] + ")" if r["why"] else ""))
            continue
        value = statistics.median(r["values"])
        line = "%-58s %11.3f %-2s %-17s" % (r["figure"], value, r["unit"], spread(r["values"]))
        rounds = ratios(r) if r["floors"] else None
        if rounds:
            line += " %11.3f %9.4f %-13s" % (statistics.median(r["floors"]), statistics.median(rounds), spread(rounds))
        else:
            line += " %11s %9s %-13s" % ("-", "-", "")
        goal = r["goal"]
        if goal:
            of, compare, limit = goal
            measured = statistics.median(rounds) if of == "ratio" else value
            holds = {"<=": measured <= limit, ">=": measured >= limit, "<": measured < limit}[compare]
            line += " %-8s %s" % (("ratio " if of == "ratio" else "") + compare + " %g" % limit, "yes" if holds else "NO")
        if r["why"]:
            line += "  (" + r["why"] + ")"
        print(line.rstrip())


if args.only:
    {"lag": lag_rows, "web": web_rows, "serve": serve_page_rows}[args.only]()
    print_rows()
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
row("own CPU per full frame (recorder)", times["BM_displayFull"], off_median, "us")
row("full real frame, median", real["full"][0], off_median, "us")
row("full real frame, 99th percentile", real["full"][1], off_p99, "us")
for name in ("grid", "axes", "marker", "demo", "demo+rays"):
    row("real frame with %s only, median" % name, real[name][0], off_median, "us")
row("start-up to first frame", [s[0] / 1e3 for s in starts["veltrano"]], [s[0] / 1e3 for s in starts["floor"]], "ms")
row("peak resident memory", [s[1] / 1024 for s in starts["veltrano"]], [s[1] / 1024 for s in starts["floor"]], "MiB")
measured([("drag lag", "ms")], lag_rows)
web_rows()
measured([("serve-page: small file, reused connection, median", "ms")], serve_page_rows)
# The kernel's own figures; the projected copy of each solid by its row of the table.
for name in sorted(n for n in times if n.startswith(("BM_product", "BM_transformSolid/", "BM_rotateSolid"))):
    row(name[3:], times[name], None, "us")

print_rows()
print("floors: the blank real frame (everything off) for frame figures; bench/floor.cpp for start-up and memory;")
print("one refresh period (1/60 s) for the drag lag, whose goal is at most two; bench/web_floor.cpp for the page;")
print("spread: the least and greatest of the rounds (of their ratios, paired with the floor's round)")
