#!/usr/bin/env python3
"""Soak run: the headless game with the bot and a fixed seed plays consecutive levels in
one process, going from each level to the next through the end screen as a player does:
the script presses the end screen's "ClaimButton" and then its "PlayButton" (the next
level after a win, the same one again after a loss) every two seconds, whether the screen
is up or not (a press with no such button only writes an error line). Boss stages come in
their turn.

Each level must end won or lost (a level that neither completes nor fails within the time
limit is stuck), the run must exit 0, and the object pool must level off: within a level
it never gives pieces back, and at the level's end it holds at most a few times the pieces
ever seen in use at once. Reports levels won and lost, the pool at each level's end and
the run's peak memory.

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
END_SCREEN_LIMIT = 60  # game seconds from a level's end to the next one in play
PRESS_EVERY = 2.0  # seconds between rounds of end-screen presses
END_EVENTS = {"Ingame_CompleteLevel": "won", "Ingame_GameOver": "lost"}
EXPECTED_ERROR = 'no active button "'  # a press while the end screen is not up


def in_use(snapshot):
    return (len(snapshot["targets"]) + len(snapshot["bosses"]) + len(snapshot["coinItems"]) +
            len(snapshot["boosters"]) + len(snapshot["cannons"]) +
            len(snapshot["bombsOnGround"]) + snapshot["bullets"] + len(snapshot["letters"]))


def write_script(path, seconds):
    with open(path, "w") as f:
        f.write(json.dumps({"t": 0, "setting": "ORVELLA_TUTORIAL", "int": 1}) + "\n")
        f.write(json.dumps({"t": 0, "setting": "ORVELLA_SAVED_LEVEL", "int": 1}) + "\n")
        lines = []
        for i in range(1, int(seconds / EVERY)):
            lines.append((i * EVERY, {"snapshot": str(i)}))
        for i in range(1, int(seconds / PRESS_EVERY)):
            t = i * PRESS_EVERY
            lines.append((t, {"press": "ClaimButton"}))
            lines.append((t + 1.0, {"press": "ClaimButton"}))  # the block may be gone: an error line
            lines.append((t + 1.5, {"press": "PlayButton"}))
        for t, action in sorted(lines, key=lambda entry: entry[0]):
            f.write(json.dumps({"t": t, **action}) + "\n")


def run(game, folder, seed, seconds):
    """Plays `seconds` of game time on a fresh data folder; returns (trace lines, max RSS KiB)."""
    script = os.path.join(folder, "script.jsonl")
    trace = os.path.join(folder, "trace.jsonl")
    data = os.path.join(folder, "data-%d" % seconds)
    write_script(script, seconds)
    proc = subprocess.Popen([game, "--headless", "--scene", "Ingame", "--autoplay", "--seed", str(seed),
                             "--data-dir", data, "--script", script, "--trace", trace,
                             "--quit-after", str(seconds)],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    errors = proc.stderr.read().decode(errors="replace")
    _, raw_status, usage = os.wait4(proc.pid, 0)
    proc.stderr.close()
    status = os.waitstatus_to_exitcode(raw_status)
    if status != 0:
        raise AssertionError(f"exit status {status}: {errors[-500:]}")
    if "Sanitizer" in errors or "runtime error:" in errors:
        raise AssertionError(f"sanitizer report: {errors[-1500:]}")
    lines = [json.loads(line) for line in open(trace)]
    for line in lines:
        if "error" in line and EXPECTED_ERROR not in line["error"]:
            raise AssertionError(f"at {line.get('t')} s: {line['error']}")
    return [line for line in lines if "error" not in line], usage.ru_maxrss


def levels_played(snapshots):
    """Splits the run into levels: each starts at the first snapshot in play after the last
    one ended and ends with the snapshot that reports its completion or loss."""
    played, current, last_end = [], None, 0.0
    for s in snapshots:
        session = s.get("session")
        state = session["state"] if session else None
        if current is None:
            if state != "Ingame_Playing":
                if s["t"] - last_end > END_SCREEN_LIMIT:
                    raise AssertionError(f"no level in play {END_SCREEN_LIMIT} s after the end "
                                         f"at {last_end} s (the end screen's buttons did nothing)")
                continue
            current = {"level": session["level"], "boss": session["isBossState"], "start": s["t"],
                       "snapshots": []}
        current["snapshots"].append(s)
        result = next((END_EVENTS[e] for e in s["events"] if e in END_EVENTS), None)
        if result is not None:
            current.update(result=result, end=s["t"])
            last_end = s["t"]
            played.append(current)
            current = None
        elif s["t"] - current["start"] > LIMIT:
            raise AssertionError(f"level {current['level']}: stuck, neither won nor lost after "
                                 f"{LIMIT} s")
    return played, current


def check_pool(play):
    shots = play["snapshots"]
    peak_in_use = max(in_use(s) for s in shots)
    pooled = shots[-1]["pooled"]
    if pooled > 3 * peak_in_use + 40:
        raise AssertionError(f"level {play['level']}: the pool holds {pooled} pieces at the end, "
                             f"at most {peak_in_use} were in use at once")
    if any(later["pooled"] < earlier["pooled"] for earlier, later in zip(shots, shots[1:])):
        raise AssertionError(f"level {play['level']}: the pool shrank, pieces left it")
    play.update(pooled=pooled, peakInUse=peak_in_use)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--levels", type=int, default=32)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    game = os.path.join(os.path.abspath(args.build), "src", "orvella")
    # Levels take 40 to 150 s of play; a run too short for the levels asked is played again
    # longer (the same seed plays the same game).
    seconds = 150 * args.levels
    with tempfile.TemporaryDirectory(prefix="orvella-soak-") as folder:
        while True:
            try:
                snapshots, rss = run(game, folder, args.seed, seconds)
                played, unfinished = levels_played(snapshots)
                if len(played) < args.levels and seconds < LIMIT * args.levels:
                    seconds *= 2
                    continue
                if len(played) < args.levels:
                    raise AssertionError(f"only {len(played)} levels ended in {seconds} s")
                for play in played:
                    check_pool(play)
            except AssertionError as e:
                print(f"soak: {e}")
                return 1
            break
    played = played[:args.levels]
    for p in played:
        print(f"soak: level {p['level']:3d}{' (boss)' if p['boss'] else '       '} {p['result']:4s} "
              f"after {p['end'] - p['start']:6.1f} s, pool {p['pooled']:4d} "
              f"(peak in use {p['peakInUse']})", flush=True)
    won = sum(p["result"] == "won" for p in played)
    bosses = sum(p["boss"] for p in played)
    reached = max(p["level"] for p in played)
    print(f"soak: {len(played)} levels in one run through the end screen ({bosses} boss stages, "
          f"up to level {reached}): {won} won, {len(played) - won} lost; no crash, none stuck, "
          f"pools levelled off; peak memory {rss / 1024:.1f} MiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
