#!/usr/bin/env python3
"""The balance report: the autoplay bot over a range of levels, several seeds each.

Runs the game headless (--autoplay) once per level and seed in parallel processes, each
on a fresh data folder, and writes per level the bot's win rate, the mean game time a
run took until its level was won or lost, and the mean coins collected, as a Markdown
table in docs/balance.md and a plot as PNG. Boss stages (played at initLevel + 1 before
the normal level of that number) get a row of their own, in the order a player meets them.

  scripts/balance.sh [--levels 1-50] [--seeds 10] [--jobs 6] [--bin build/src/orvella]

The report fails (status 1) when a level's win rate lies more than --max-drop points
below the one played before it; the table marks such a level.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Long enough for the slowest level the bot wins (about 200 s), and for the revive offer
# of a loss to run out.
QUIT_AFTER = 420
SNAPSHOT_EVERY = 0.5


def boss_stage_levels(assets):
    with open(os.path.join(assets, "Levels.json"), encoding="utf-8") as f:
        table = json.load(f)
    return {entry.get("initLevel", 10) + 1 for entry in table.get("listBossStateConfiguration", [])}


def play(binary, assets, level, boss, seed):
    """One bot run; returns (won, seconds, coins) or raises with the run's error."""
    work = tempfile.mkdtemp(prefix="orvella-balance-")
    try:
        script = os.path.join(work, "script.jsonl")
        trace = os.path.join(work, "trace.jsonl")
        # A normal level at a boss stage's number is the one played after the stage.
        passed = 0 if boss else level
        lines = [
            {"t": 0, "setting": "ORVELLA_TUTORIAL", "int": 1},
            {"t": 0, "setting": "ORVELLA_SAVED_LEVEL", "int": level},
            {"t": 0, "setting": "ORVELLA_PASSED_BOSS_STATE", "int": passed},
        ]
        steps = int(QUIT_AFTER / SNAPSHOT_EVERY)
        lines += [{"t": i * SNAPSHOT_EVERY, "snapshot": str(i)} for i in range(steps)]
        with open(script, "w", encoding="utf-8") as f:
            f.write("".join(json.dumps(line) + "\n" for line in lines))
        command = [binary, "--headless", "--scene", "Ingame", "--autoplay", "--seed", str(seed),
                   "--data-dir", os.path.join(work, "data"), "--assets", assets,
                   "--script", script, "--trace", trace, "--quit-after", str(QUIT_AFTER)]
        run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             text=True, check=False)
        if run.returncode != 0:
            raise RuntimeError(f"level {level} seed {seed}: status {run.returncode}: "
                               f"{run.stderr.strip()}")
        started = None
        with open(trace, encoding="utf-8") as f:
            for text in f:
                line = json.loads(text)
                for event in line["events"]:
                    if event == "Ingame_Playing" and started is None:
                        started = line["t"]
                        if line["session"]["isBossState"] != boss:
                            raise RuntimeError(f"level {level} seed {seed}: expected "
                                               f"{'a boss stage' if boss else 'a normal level'}")
                    elif event in ("Ingame_CompleteLevel", "Ingame_GameOver", "Ingame_Revive"):
                        return (event == "Ingame_CompleteLevel", line["t"] - (started or 0.0),
                                line["coins"]["collected"])
        return (False, QUIT_AFTER - (started or 0.0), 0)  # neither won nor lost in time
    finally:
        shutil.rmtree(work, ignore_errors=True)


def write_report(rows, args, path_md, path_png):
    drops = []
    previous = None
    for row in rows:
        row["drop"] = previous is not None and previous - row["win"] > args.max_drop
        if row["drop"]:
            drops.append(row["name"])
        previous = row["win"]

    wins = [r["win"] for r in rows]
    largest = max((a["win"] - b["win"] for a, b in zip(rows, rows[1:])), default=0)
    with open(path_md, "w", encoding="utf-8") as f:
        f.write("# Balance report\n\n")
        f.write("Written by `scripts/balance.sh` (a tool, not a CI step): the autoplay bot "
                "(`--autoplay`, see\n`docs/automation.md`) plays every level from "
                f"{rows[0]['name']} to {rows[-1]['name']} on {args.seeds} seeds "
                f"(1 to {args.seeds}), each run on a\nfresh data folder with the shipped "
                "content and the letter `A`. A boss stage is played before the\nnormal "
                "level of its number, as a player meets them. A run ends when the level is "
                "won or\nlost; a revive offered counts as lost (the bot watches no video). "
                "The levels of one range of\nthe level table play alike on one seed, so "
                "their rows often agree. Times are game seconds\nfrom the start of play; "
                "coins are the coin items collected in the run.\n\n")
        f.write(f"Summary: win rate {min(wins):.0f} to {max(wins):.0f} % "
                f"(mean {sum(wins) / len(wins):.0f} %); the largest fall from one level "
                f"to the next is {largest:.0f} points")
        f.write(f" (allowed: {args.max_drop:.0f}).\n" if not drops else
                f", over the allowed {args.max_drop:.0f} at {', '.join(drops)}.\n")
        f.write(f"\n![Win rate and time per level]({os.path.basename(path_png)})\n\n")
        f.write("| Level | Win rate | Mean time (s) | Mean time of a win (s) | Coins |\n")
        f.write("|---|---|---|---|---|\n")
        for r in rows:
            mark = " (falls too far)" if r["drop"] else ""
            win_time = f"{r['win_time']:.0f}" if r["win_time"] is not None else "-"
            f.write(f"| {r['name']} | {r['win']:.0f} %{mark} | {r['time']:.0f} | {win_time} | "
                    f"{r['coins']:.1f} |\n")

    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("matplotlib is missing (Debian: apt-get install python3-matplotlib); "
              "the table is written, the plot is not", file=sys.stderr)
        return drops
    xs = list(range(len(rows)))
    fig, win_axis = plt.subplots(figsize=(12, 5), dpi=100)
    win_axis.bar(xs, wins, color=["#c0392b" if r["boss"] else "#2e86c1" for r in rows],
                 label="win rate (boss stages in red)")
    win_axis.set_ylim(0, 105)
    win_axis.set_ylabel("bot win rate (%)")
    win_axis.set_xticks(xs)
    win_axis.set_xticklabels([r["name"].replace(" boss", "B") for r in rows], rotation=90,
                             fontsize=7)
    win_axis.set_xlabel("level in order of play (B: boss stage)")
    time_axis = win_axis.twinx()
    time_axis.plot(xs, [r["time"] for r in rows], color="#f39c12", marker=".",
                   label="mean time (s)")
    time_axis.plot(xs, [r["coins"] * 10 for r in rows], color="#27ae60", linestyle="--",
                   label="coins × 10")
    time_axis.set_ylabel("seconds / coins × 10")
    time_axis.set_ylim(bottom=0)
    handles = win_axis.get_legend_handles_labels()
    more = time_axis.get_legend_handles_labels()
    win_axis.legend(handles[0] + more[0], handles[1] + more[1], loc="lower left",
                    bbox_to_anchor=(0.0, 1.01), ncol=3, fontsize=8, frameon=False)
    win_axis.set_title(f"Autoplay bot, {args.seeds} seeds per level", loc="right")
    fig.tight_layout()
    fig.savefig(path_png)
    plt.close(fig)
    return drops


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--levels", default="1-50", help="first-last level (default 1-50)")
    parser.add_argument("--seeds", type=int, default=10, help="seeds per level (default 10)")
    parser.add_argument("--jobs", type=int, default=6, help="runs at once (default 6)")
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "src", "orvella"))
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "balance.md"))
    parser.add_argument("--max-drop", type=float, default=30.0,
                        help="largest allowed fall in win-rate points from one level to the next")
    args = parser.parse_args()
    try:
        first, last = (int(v) for v in args.levels.split("-"))
    except ValueError:
        parser.error("--levels takes FIRST-LAST, for example 1-50")
    if first < 1 or last < first or args.seeds < 1 or args.jobs < 1:
        parser.error("levels from 1 up, at least one seed and one job")
    if not os.access(args.bin, os.X_OK):
        parser.error(f"no game binary at {args.bin}: build it first (cmake --build --preset default)")

    bosses = boss_stage_levels(args.assets)
    stages = []
    for level in range(first, last + 1):
        if level in bosses:
            stages.append((level, True))
        stages.append((level, False))

    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(play, args.bin, args.assets, level, boss, seed): (level, boss)
                   for level, boss in stages for seed in range(1, args.seeds + 1)}
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            results.setdefault(futures[future], []).append(future.result())
            if done % 50 == 0:
                print(f"{done}/{len(futures)} runs", file=sys.stderr)

    rows = []
    for level, boss in stages:
        runs = results[(level, boss)]
        won = [r for r in runs if r[0]]
        rows.append({
            "name": f"{level} boss" if boss else str(level),
            "boss": boss,
            "win": 100.0 * len(won) / len(runs),
            "time": sum(r[1] for r in runs) / len(runs),
            "win_time": sum(r[1] for r in won) / len(won) if won else None,
            "coins": sum(r[2] for r in runs) / len(runs),
        })
    png = os.path.splitext(args.out)[0] + ".png"
    drops = write_report(rows, args, args.out, png)
    print(f"wrote {args.out} and {png}", file=sys.stderr)
    if drops:
        print(f"the win rate falls more than {args.max_drop:.0f} points at: {', '.join(drops)}",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
