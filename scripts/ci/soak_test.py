#!/usr/bin/env python3
"""Soak run: the headless game with the bot and a fixed seed plays consecutive levels on
one data folder, one run per level with the level set through the settings (until the end
screen's next button carries play on by itself), boss stages included.

Each level must end won or lost (a session that neither completes nor fails by the time
limit is stuck), the run must exit 0, and the object pool must level off: at the end it
may hold at most a few times the pieces ever seen in use at once. Reports levels won and
lost, the pool at each level's end, and the peak memory of the runs.

usage: soak_test.py BUILD_DIR [--levels N] [--seed S]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

LIMIT = 900  # game seconds a level may take
EVERY = 0.5  # seconds between snapshots


def in_use(snapshot):
    return (len(snapshot["targets"]) + len(snapshot["bosses"]) + len(snapshot["coinItems"]) +
            len(snapshot["boosters"]) + len(snapshot["cannons"]) +
            len(snapshot["bombsOnGround"]) + snapshot["bullets"] + len(snapshot["letters"]))


def play(game, folder, level, seed):
    script = os.path.join(folder, "script.jsonl")
    trace = os.path.join(folder, "trace.jsonl")
    with open(script, "w") as f:
        f.write(json.dumps({"t": 0, "setting": "ORVELLA_TUTORIAL", "int": 1}) + "\n")
        f.write(json.dumps({"t": 0, "setting": "ORVELLA_SAVED_LEVEL", "int": level}) + "\n")
        for i in range(1, int(LIMIT / EVERY)):
            f.write(json.dumps({"t": i * EVERY, "snapshot": str(i)}) + "\n")
    proc = subprocess.Popen([game, "--headless", "--scene", "Ingame", "--autoplay", "--seed", str(seed), "--data-dir",
                             os.path.join(folder, "data"), "--script", script, "--trace", trace,
                             "--quit-after", str(LIMIT)],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, raw_status, usage = os.wait4(proc.pid, 0)
    errors = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    proc.returncode = os.waitstatus_to_exitcode(raw_status)
    if proc.returncode != 0:
        raise AssertionError(f"level {level}: exit status {proc.returncode}: {errors[-500:]}")
    if "Sanitizer" in errors or "runtime error:" in errors:
        raise AssertionError(f"level {level}: sanitizer report: {errors[-1500:]}")
    lines = [json.loads(line) for line in open(trace)]
    if not lines or lines[0]["session"] is None:
        raise AssertionError(f"level {level}: no session in the trace")
    boss = lines[0]["session"]["isBossState"]
    end, result = None, None
    for snapshot in lines:
        for event in snapshot["events"]:
            if result is None and event in ("Ingame_CompleteLevel", "Ingame_GameOver"):
                end, result = snapshot["t"], "won" if event == "Ingame_CompleteLevel" else "lost"
    if result is None:
        raise AssertionError(f"level {level}: stuck, neither won nor lost after {LIMIT} s")
    peak_in_use = max(in_use(s) for s in lines)
    pooled = lines[-1]["pooled"]
    if pooled > 3 * peak_in_use + 40:
        raise AssertionError(f"level {level}: the pool holds {pooled} pieces at the end, "
                             f"at most {peak_in_use} were in use at once")
    if any(s["pooled"] > pooled for s in lines):
        raise AssertionError(f"level {level}: the pool shrank, pieces left it")
    return {"level": level, "boss": boss, "result": result, "end": end, "pooled": pooled,
            "peakInUse": peak_in_use, "maxRssKiB": usage.ru_maxrss}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--levels", type=int, default=32)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    game = os.path.join(os.path.abspath(args.build), "src", "orvella")
    results = []
    with tempfile.TemporaryDirectory(prefix="orvella-soak-") as folder:
        for level in range(1, args.levels + 1):
            try:
                r = play(game, folder, level, args.seed)
            except AssertionError as e:
                print(f"soak: {e}")
                return 1
            results.append(r)
            print(f"soak: level {level:3d}{' (boss)' if r['boss'] else '       '} {r['result']:4s} "
                  f"at {r['end']:6.1f} s, pool {r['pooled']:4d} (peak in use {r['peakInUse']}), "
                  f"{r['maxRssKiB'] / 1024:.1f} MiB", flush=True)
    won = sum(r["result"] == "won" for r in results)
    bosses = sum(r["boss"] for r in results)
    peak = max(r["maxRssKiB"] for r in results) / 1024
    print(f"soak: {len(results)} levels ({bosses} boss stages): {won} won, "
          f"{len(results) - won} lost; no crash, none stuck, pools levelled off; "
          f"peak memory {peak:.1f} MiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
