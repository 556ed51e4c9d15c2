#!/usr/bin/env python3
"""Runs every benchmark in one go and prints one table: each figure, the
floor it is compared with, and their ratio. A figure that could not be
measured is a row that says why; the rest are measured all the same.
Reports only; never fails on a time, and exits 0 once the measuring ran."""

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

rows = []  # (figure, value, floor, unit), or (figure, None, None, unit, why) for one not measured
# What index.html loads.
PAGE_FILES = ("index.html", "page.css", "page.js", "veltrano.js", "words/en.js")  # what index.html loads in English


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


def not_measured(figure, unit, why):
    rows.append((figure, None, None, unit, why))


def measured(figures, what):
    """Runs what(); should it fail, each of its figures is a row that says why."""
    try:
        what()
    except Exception as e:  # a figure that cannot be had must not take the others with it
        why = "%s: %s" % (type(e).__name__, str(e).strip().splitlines()[-1] if str(e).strip() else "")
        for figure, unit in figures:
            if not any(r[0] == figure for r in rows):
                not_measured(figure, unit, why)
        traceback.print_exc(file=sys.stderr)


WEB_FIGURES = [("page load to first frame, median", "ms"), ("page frame, everything shown, median", "us"),
               ("CPU/4: task per redrawing key", "ms"), ("CPU/4: frame interval p95, keys", "ms"),
               ("CPU/4: task per redrawing key, without the paper view", "ms"),
               ("CPU/4: task per drag event, phone at ratio 3", "ms"), ("CPU/4: frame interval p95, drag, phone at 3", "ms"),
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
            rows.append(("page load to first frame, median", web["pageLoad"], web["floorLoad"], "ms"))
            rows.append(("page frame, everything shown, median", web["pageFrame"] * 1e3, web["floorFrame"] * 1e3, "us"))

        def slowed():
            # With the CPU slowed four times; the goal for the frames: no dropped one at 60 Hz, 17.5 ms.
            slow = run("web_throttled.js", page.url, floor.url)
            rows.append(("CPU/4: task per redrawing key", slow["pageKeys"]["taskPerEvent"], slow["floorKeys"]["taskPerEvent"], "ms"))
            rows.append(("CPU/4: frame interval p95, keys", slow["pageKeys"]["frameP95"], slow["floorKeys"]["frameP95"], "ms"))
            rows.append(("CPU/4: task per redrawing key, without the paper view", slow["pageKeysNoPaper"]["taskPerEvent"],
                         slow["floorKeys"]["taskPerEvent"], "ms"))
            rows.append(("CPU/4: task per drag event, phone at ratio 3", slow["pageDrag"]["taskPerEvent"],
                         slow["floorDrag"]["taskPerEvent"], "ms"))
            rows.append(("CPU/4: frame interval p95, drag, phone at 3", slow["pageDrag"]["frameP95"], slow["floorDrag"]["frameP95"], "ms"))

        def lighthouse():
            # Lighthouse's mobile profile, median of five; goal 98 or better and under 100 ms of blocking.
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
                        rows.append((figure, value, floor_score[field] or None, unit,
                                     floor_score["why"].get(field, "") if floor_score[field] is None else ""))

        measured(WEB_FIGURES[:2], loads)
        measured(WEB_FIGURES[2:6], slowed)
        measured(WEB_FIGURES[6:10], lighthouse)
    finally:
        page.stop()
        floor.stop()
    size = sum(len(gzip.compress(open(os.path.join(args.web_page, name), "rb").read(), 9))
               for name in PAGE_FILES)
    rows.append(("page's files gzipped, the program inside", size / 1024, 30, "KB"))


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
        rows.append(("serve-page: small file, reused connection, median", reused, statistics.median(fresh), "ms"))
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


def print_rows():
    print("%-48s %14s %14s %9s" % ("figure", "value", "floor", "ratio"))
    for figure, value, floor, unit, *why in rows:
        note = ("  (" + why[0] + ")") if why and why[0] else ""
        if value is None:
            print("%-48s not measured%s" % (figure, note or ""))
        elif floor is None:
            print("%-48s %11.3f %-2s %14s %9s%s" % (figure, value, unit, "-", "-", note))
        else:
            print("%-48s %11.3f %-2s %11.3f %-2s %9.4f" % (figure, value, unit, floor, unit, value / floor))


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
measured([("drag lag", "ms")], lag_rows)
web_rows()
measured([("serve-page: small file, reused connection, median", "ms")], serve_page_rows)
# The kernel's own figures; the projected copy of each solid by its row of the table.
for name in sorted(n for n in times if n.startswith(("BM_product", "BM_transformSolid/", "BM_rotateSolid"))):
    rows.append((name[3:], times[name], None, "us"))

print_rows()
print("floors: the blank real frame (everything off) for frame figures; bench/floor.cpp for start-up and memory;")
print("one refresh period (1/60 s) for the drag lag, whose goal is at most two;")
print("bench/web_floor.cpp for the page, whose goals are a load within 1.2 times of it and a frame within 1.5 times")
