#!/usr/bin/env python3
"""Kills the game's writers at random moments and checks what the settings file holds.

Half of the kills hit the wallet harness while coin rolls overlap (it journals every value
it sets and every acknowledgement); half hit the headless game while the bot plays a
level to its completion. Each run restarts on the same data folder. After every kill:
the file passes its integrity check and is never moved aside; the stored coin total is
a value that was really set, no older than the last acknowledged one; the stored level
is the one before the run or the one its completion stored. Then a damaged settings file
must be moved aside while the game starts on defaults.

usage: kill_test.py BUILD_DIR [--kills N] [--seed S]
"""
import argparse
import glob
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time


def stored(path, key):
    """The value stored under key, or None; the file must be healthy."""
    db = sqlite3.connect(path)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        if verdict != "ok":
            raise AssertionError(f"integrity check of {path}: {verdict}")
        row = db.execute("SELECT value FROM settings WHERE key = ?", (key,)).fetchone()
        return None if row is None else row[0]
    finally:
        db.close()


def no_damaged(folder):
    moved = glob.glob(os.path.join(folder, "*.damaged-*"))
    if moved:
        raise AssertionError(f"a healthy file was moved aside: {moved}")


def kill_after(cmd, delay, **kw):
    proc = subprocess.Popen(cmd, **kw)
    time.sleep(delay)
    alive = proc.poll() is None
    if alive:
        proc.send_signal(signal.SIGKILL)
    proc.wait()
    return alive


def wallet_kill(harness, folder, rng, state):
    journal_path = os.path.join(folder, "journal.txt")
    with open(journal_path, "w") as journal:
        killed = kill_after([harness, folder, str(rng.randrange(1 << 30))],
                            rng.uniform(0.02, 0.6), stdout=journal)
    if not killed:
        raise AssertionError("the wallet harness ended before its kill")
    lines = open(journal_path).read().splitlines()
    start = lines[0].split()[1]
    expected_start = "-" if state["coins"] is None else str(state["coins"])
    if start != expected_start:
        raise AssertionError(f"restart read the total {start}, the file held {expected_start}")
    sets, durable = {}, 0
    for line in lines[1:]:
        parts = line.split()
        if len(parts) == 3 and parts[0] == "set":
            sets[int(parts[1])] = int(parts[2])
        elif len(parts) == 2 and parts[0] == "durable":
            durable = int(parts[1])
        # a last line cut by the kill is ignored
    total = stored(os.path.join(folder, "settings.sqlite"), "ORVELLA_TOTAL_COINS")
    allowed = {v for n, v in sets.items() if n >= durable}
    if durable == 0:
        allowed.add(state["coins"])
    if total not in allowed:
        raise AssertionError(f"stored total {total} was never set at or after write {durable} "
                             f"({len(sets)} writes, journal {journal_path})")
    state["coins"] = total
    state["writes"] += len(sets)


def game_kill(game, folder, rng, state):
    script = os.path.join(folder, "script.jsonl")
    with open(script, "w") as f:
        f.write(json.dumps({"t": 0, "setting": "ORVELLA_TUTORIAL", "int": 1}) + "\n")
        if state["level"] is None:
            f.write(json.dumps({"t": 0, "setting": "ORVELLA_SAVED_LEVEL", "int": 1}) + "\n")
    before = state["level"] if state["level"] is not None else 1
    kill_after([game, "--headless", "--scene", "Ingame", "--autoplay", "--data-dir", folder, "--script", script,
                "--seed", str(rng.randrange(1 << 30)), "--quit-after", "600"],
               rng.uniform(0.05, 1.5), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    level = stored(os.path.join(folder, "settings.sqlite"), "ORVELLA_SAVED_LEVEL")
    if level is None and state["level"] is None:
        return  # killed before the script's first setting landed
    if level not in (before, before + 1):
        raise AssertionError(f"stored level {level} after a run that started at {before}")
    if level == before + 1:
        state["completions"] += 1
    state["level"] = level


def damaged_file(game, folder):
    """A damaged file: the game starts on defaults and keeps the damaged file aside."""
    garbage = bytes((i * 7919) % 251 for i in range(5000))
    with open(os.path.join(folder, "settings.sqlite"), "wb") as f:
        f.write(garbage)
    script = os.path.join(folder, "script.jsonl")
    trace = os.path.join(folder, "trace.jsonl")
    with open(script, "w") as f:
        f.write(json.dumps({"t": 1, "snapshot": "started"}) + "\n")
    run = subprocess.run([game, "--headless", "--data-dir", folder, "--script", script,
                          "--trace", trace, "--quit-after", "2"],
                         capture_output=True, text=True, timeout=60)
    if run.returncode != 0 or "Sanitizer" in run.stderr or "runtime error:" in run.stderr:
        raise AssertionError(f"the game did not start cleanly on a damaged file: {run.stderr}")
    moved = glob.glob(os.path.join(folder, "settings.sqlite.damaged-*"))
    if len(moved) != 1 or open(moved[0], "rb").read() != garbage:
        raise AssertionError(f"the damaged file is not kept aside as it was: {moved}")
    if "damaged" not in run.stderr or moved[0] not in run.stderr:
        raise AssertionError(f"no warning names the moved file: {run.stderr}")
    snapshot = json.loads(open(trace).read().splitlines()[0])
    if snapshot["coins"]["total"] != 150 or "ORVELLA_TOTAL_COINS" in snapshot["settings"]:
        raise AssertionError(f"not on defaults: {snapshot['coins']} {snapshot['settings']}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=12)
    args = parser.parse_args()
    game = os.path.join(args.build, "src", "orvella")
    harness = os.path.join(args.build, "tools", "wallet_harness", "orvella_wallet_harness")
    rng = random.Random(args.seed)
    with tempfile.TemporaryDirectory(prefix="orvella-kill-") as root:
        wallet_dir = os.path.join(root, "wallet")
        game_dir = os.path.join(root, "game")
        os.makedirs(wallet_dir)
        os.makedirs(game_dir)
        state = {"coins": None, "writes": 0, "level": None, "completions": 0}
        for i in range(args.kills):
            try:
                if i % 2 == 0:
                    wallet_kill(harness, wallet_dir, rng, state)
                    no_damaged(wallet_dir)
                else:
                    game_kill(game, game_dir, rng, state)
                    no_damaged(game_dir)
            except AssertionError as e:
                print(f"kill test: kill {i + 1} of {args.kills}: {e}")
                return 1
        if args.kills >= 20 and state["completions"] == 0:
            # Kills during level completion are half of what this run is for.
            print("kill test: the game never completed a level between kills")
            return 1
        damaged_dir = os.path.join(root, "damaged")
        os.makedirs(damaged_dir)
        try:
            damaged_file(game, damaged_dir)
        except AssertionError as e:
            print(f"kill test: damaged file: {e}")
            return 1
        print(f"kill test: {args.kills} kills passed: {state['writes']} coin writes journalled, "
              f"total {state['coins']}; level {state['level']} after {state['completions']} "
              f"completions; a damaged file was moved aside and the game started on defaults")
    return 0


if __name__ == "__main__":
    sys.exit(main())
