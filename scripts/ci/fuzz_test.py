#!/usr/bin/env python3
"""Seeded fuzz run of the game's inputs: the automation script reader, the command line
and the content files (mutated copies of assets/).

Every run must end with status 0, 1 or 2, within its time limit, never by a signal; a run
that fails says why on standard error in lines of bounded length; no sanitizer report
appears. Inputs of failing runs are kept in BUILD_DIR/fuzz-failures for reproduction.

usage: fuzz_test.py BUILD_DIR [--runs N] [--seed S] [--jobs J]
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")
TIMEOUT = 60  # seconds; a sanitized build on a loaded machine is slow
MAX_LINE = 2000

ODD_VALUES = [
    "", "0", "-1", "1e400", "-1e400", "nan", "inf", "18446744073709551616",
    "9223372036854775808", "4294967296", "2147483648", "-2147483649", "0x10", "1.5", "1e-400",
    "a\nb", "\x1b[2J", "\t", "'", '"', "\\", "%s%n", "A" * 5000, "é" * 300, "/dev/null",
    "/dev/full", "/nonexistent/dir/file", ".", "..", "540x960", "0x0", "99999x1",
    "1x99999", "Ingame", "Home", "Nowhere",
]
OPTIONS = ["--data-dir", "--assets", "--seed", "--scene", "--script", "--trace",
           "--quit-after", "--window", "--screenshot", "--screenshot-at"]
FLAGS = ["--help", "--version", "--headless", "--autoplay", "--fullscreen", "--", "-x",
         "--headless=1", "--frobnicate", "plain"]


def odd_number(rng):
    return rng.choice([0, -1, 1, 2**31, -2**31 - 1, 2**63, 2**64, 10**30, 1e308, -1e308, 0.5,
                       1e-300, 3.4e38])


def mutate_bytes(rng, data):
    data = bytearray(data)
    for _ in range(rng.randint(1, 8)):
        op = rng.randrange(6)
        pos = rng.randrange(len(data) + 1) if data else 0
        if op == 0 and data:
            data[min(pos, len(data) - 1)] ^= 1 << rng.randrange(8)
        elif op == 1:
            data[pos:pos] = rng.choice([b"1e400", b"18446744073709551615", b"-0", b"\x00",
                                        b"\xff\xfe", b"\n", b"[" * 5000, b"{\"a\":" * 3000,
                                        b"\"" + b"x" * 10000 + b"\"", b"null", b"true"])
        elif op == 2 and data:
            del data[pos:pos + rng.randint(1, 64)]
        elif op == 3 and data:
            chunk = data[pos:pos + rng.randint(1, 200)]
            data[pos:pos] = chunk * rng.randint(1, 20)
        elif op == 4:
            data = data[:pos]
        else:
            data[pos:pos] = bytes(rng.randrange(256) for _ in range(rng.randint(1, 16)))
    return bytes(data)


def odd_json_value(rng, depth=0):
    kind = rng.randrange(10)
    if kind == 0:
        return odd_number(rng)
    if kind == 1:
        return rng.choice(["", "A", "Z", "GREEN_PLATFORM", "x" * 3000, "\u0000", "é", "\n"])
    if kind == 2:
        return None
    if kind == 3:
        return rng.choice([True, False])
    if kind == 4 and depth < 3:
        return [odd_json_value(rng, depth + 1) for _ in range(rng.randint(0, 5))]
    if kind == 5 and depth < 3:
        return {rng.choice(["a", "minLevel", "damageAmount", ""]): odd_json_value(rng, depth + 1)}
    if kind == 6:
        return rng.randint(-10**6, 10**6)
    if kind == 7:
        return []
    if kind == 8:
        return rng.uniform(-1e6, 1e6)
    return {}


def mutate_json(rng, value):
    """Replaces, removes or adds one entry somewhere inside `value`."""
    containers = []

    def walk(v):
        if isinstance(v, dict):
            containers.append(v)
            for x in v.values():
                walk(x)
        elif isinstance(v, list):
            containers.append(v)
            for x in v:
                walk(x)
    walk(value)
    if not containers:
        return odd_json_value(rng)
    for _ in range(rng.randint(1, 4)):
        c = rng.choice(containers)
        if isinstance(c, dict):
            if c and rng.random() < 0.8:
                key = rng.choice(list(c))
                if rng.random() < 0.2:
                    del c[key]
                else:
                    c[key] = odd_json_value(rng)
            else:
                c[rng.choice(["extra", "minLevel", ""])] = odd_json_value(rng)
        else:
            if c and rng.random() < 0.7:
                i = rng.randrange(len(c))
                if rng.random() < 0.2:
                    del c[i]
                else:
                    c[i] = odd_json_value(rng)
            else:
                c.extend(odd_json_value(rng) for _ in range(rng.randint(1, 50)))
    return value


SEED_SCRIPT = [
    {"t": 0, "setting": "ORVELLA_TUTORIAL", "int": 1},
    {"t": 0, "setting": "ORVELLA_SAVED_LEVEL", "int": 3},
    {"t": 0.5, "pointer": "down", "world": [0, 0]},
    {"t": 0.6, "pointer": "move", "world": [4, 0]},
    {"t": 0.7, "pointer": "up", "screen": [270, 900]},
    {"t": 1, "snapshot": "a"},
    {"t": 1.5, "setting": "ORVELLA_SAVED_USERNAME", "string": "Ann"},
    {"t": 2, "snapshot": "b"},
]


def script_case(rng, work):
    lines = [json.dumps(line) for line in SEED_SCRIPT]
    choice = rng.random()
    if choice < 0.4:
        text = mutate_bytes(rng, "\n".join(lines).encode())
    elif choice < 0.6:
        text = "\n".join(json.dumps(tweak_numbers(rng, dict(o))) for o in SEED_SCRIPT).encode()
    else:
        objs = [dict(line) for line in SEED_SCRIPT]
        for _ in range(rng.randint(1, 3)):
            o = rng.choice(objs)
            o[rng.choice(list(o) + ["t", "int", "world", "extra"])] = odd_json_value(rng)
        text = "\n".join(json.dumps(o) for o in objs).encode()
    path = os.path.join(work, "script.jsonl")
    with open(path, "wb") as f:
        f.write(text)
    return ["--headless", "--data-dir", os.path.join(work, "data"), "--script", path,
            "--trace", os.path.join(work, "trace.jsonl"), "--seed", str(rng.randrange(100)),
            "--quit-after", "3"]


def command_line_case(rng, work):
    args = []
    for _ in range(rng.randint(0, 6)):
        if rng.random() < 0.3:
            args.append(rng.choice(FLAGS))
        else:
            name = rng.choice(OPTIONS)
            value = rng.choice(ODD_VALUES)
            if name in ("--data-dir", "--trace", "--screenshot") and rng.random() < 0.5:
                value = os.path.join(work, value.replace("/", "_")[:50] or "x")
            if rng.random() < 0.3:
                args.append(name + "=" + value)
            else:
                args += [name, value]
    if "--data-dir" not in " ".join(args):
        args += ["--data-dir", os.path.join(work, "data")]
    # Headless and short, whatever came before: the last repeat of an option wins.
    return args + ["--headless", "--quit-after", "1"]


def content_case(rng, work):
    assets = os.path.join(work, "assets")
    shutil.copytree(ASSETS, assets)
    files = sorted(os.path.relpath(os.path.join(d, f), assets)
                   for d, _, fs in os.walk(assets) for f in fs if f.endswith(".json"))
    for rel in rng.sample(files, rng.randint(1, 2)):
        path = os.path.join(assets, rel)
        raw = open(path, "rb").read()
        choice = rng.random()
        if choice < 0.3:
            data = mutate_bytes(rng, raw)
        elif choice < 0.6:
            data = json.dumps(mutate_json(rng, json.loads(raw))).encode()
        else:
            data = json.dumps(tweak_numbers(rng, json.loads(raw))).encode()
        with open(path, "wb") as f:
            f.write(data)
    return ["--headless", "--autoplay", "--assets", assets, "--data-dir",
            os.path.join(work, "data"), "--seed", str(rng.randrange(100)), "--quit-after", "4"]


def tweak_numbers(rng, value):
    """Keeps the shape and types but moves numbers to odd places the checks may allow."""
    def walk(v):
        if isinstance(v, dict):
            for k in v:
                v[k] = walk(v[k])
        elif isinstance(v, list):
            for i in range(len(v)):
                v[i] = walk(v[i])
        elif isinstance(v, (int, float)) and not isinstance(v, bool) and rng.random() < 0.15:
            factor = rng.choice([0, 0.5, 2, 10, 1000, -1])
            return int(v * factor) if isinstance(v, int) else v * factor
        return v
    return walk(value)


CASES = [("script", script_case), ("command-line", command_line_case),
         ("content", content_case)]


def run_one(game, root, failures, seed, index):
    rng = random.Random(seed * 1000003 + index)
    kind, make = CASES[index % len(CASES)]
    work = os.path.join(root, f"run{index}")
    os.makedirs(work)
    args = make(rng, work)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    problem = None
    try:
        # In the run's own folder: a relative path on the command line lands there.
        run = subprocess.run([game] + args, capture_output=True, timeout=TIMEOUT, env=env,
                             cwd=work)
        err = run.stderr.decode(errors="replace")
        if run.returncode < 0:
            problem = f"killed by signal {-run.returncode}"
        elif run.returncode not in (0, 1, 2):
            problem = f"exit status {run.returncode}"
        elif "Sanitizer" in err or "runtime error:" in err:
            problem = "sanitizer report"
        elif run.returncode != 0 and not err.strip():
            problem = f"status {run.returncode} with no message"
        elif any(len(line) > MAX_LINE for line in err.splitlines()):
            problem = "a message line longer than %d characters" % MAX_LINE
    except subprocess.TimeoutExpired:
        err = ""
        problem = f"no end within {TIMEOUT} s"
    if problem is None:
        shutil.rmtree(work, ignore_errors=True)
        return f"{kind} status {run.returncode}", None
    keep = os.path.join(failures, f"{kind}-{index}")
    shutil.rmtree(keep, ignore_errors=True)
    shutil.copytree(work, keep, symlinks=True)
    with open(os.path.join(keep, "command.json"), "w") as f:
        json.dump([game] + args, f)
    with open(os.path.join(keep, "stderr.txt"), "w") as f:
        f.write(err)
    shutil.rmtree(work, ignore_errors=True)
    first = err.strip().splitlines()[-1][:300] if err.strip() else ""
    return kind, f"{kind} run {index}: {problem} ({first}); kept in {keep}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    game = os.path.join(os.path.abspath(args.build), "src", "orvella")
    failures = os.path.join(os.path.abspath(args.build), "fuzz-failures")
    bad = []
    counts = {}
    with tempfile.TemporaryDirectory(prefix="orvella-fuzz-") as root:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            futures = [pool.submit(run_one, game, root, failures, args.seed, i)
                       for i in range(args.runs)]
            for future in concurrent.futures.as_completed(futures):
                kind, problem = future.result()
                counts[kind] = counts.get(kind, 0) + 1
                if problem:
                    bad.append(problem)
                    print("fuzz:", problem, flush=True)
    summary = ", ".join(f"{n} {k}" for k, n in sorted(counts.items()))
    if bad:
        print(f"fuzz: {len(bad)} of {args.runs} runs failed (seed {args.seed}; {summary})")
        return 1
    print(f"fuzz: {args.runs} runs ended with status 0, 1 or 2 and a short message "
          f"(seed {args.seed}; {summary})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
