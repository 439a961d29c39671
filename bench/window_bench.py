#!/usr/bin/env python3
"""What the window costs: CPU, frames presented, draw calls, covered pixels, time to the first
present and anonymous memory on the splash, the map, an idle board of level 3 and the bot playing
level 3, plus the slowest frame of the debug level's biggest cascade (two rainbows swapped).

Run it on a display (make bench starts it under Xvfb). With --baseline-game a second build is
measured in the same run, rounds interleaved, and printed beside the first."""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TICKS = os.sysconf("SC_CLK_TCK")
# Older builds log only the slowest frame until presented, the wait for the display included.
STATS = re.compile(r"Frame stats: (\d+) presented, (\d+) skipped a second; (\d+) draw calls and "
                   r"([\d.]+) Mpx a presented frame; slowest frame ([\d.]+) ms"
                   r"(?: \(([\d.]+) ms until presented\))?")
# The two rainbows of the cascade level, side by side in row 3 (design pixels).
RAINBOW_A = (392, 560)
RAINBOW_B = (455, 560)


class Run:
    """One game process, its log lines timed from the moment it started."""

    def __init__(self, game, args, script, workdir):
        self.lines = []
        self.started = time.monotonic()
        command = [game, "--frame-stats", "--seed", "7", "--data-dir", os.path.join(workdir, "data"),
                   *args]
        if script:
            path = os.path.join(workdir, "script.txt")
            with open(path, "w") as f:
                f.write("\n".join(script) + "\n")
            command += ["--script", path]
        self.process = subprocess.Popen(command, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                        text=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stderr:
            self.lines.append((time.monotonic() - self.started, line.rstrip("\n")))

    def cpu_seconds(self):
        with open(f"/proc/{self.process.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS

    def anonymous_mb(self):
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                if line.startswith("RssAnon:"):
                    return int(line.split()[1]) / 1024
        return float("nan")

    def renderer(self):
        return next((line for _, line in self.lines if line.startswith("Drawing with ")), None)

    def first_present(self):
        for at, line in self.lines:
            if "first frame presented" in line:
                return at
        return float("nan")

    def stats_between(self, start, end):
        return [tuple(float(g) if g is not None else float("nan") for g in m.groups())
                for at, line in self.lines if start <= at <= end and (m := STATS.search(line))]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=10)
        self.reader.join(timeout=5)


def measure(game, args, script, settle, seconds):
    """Figures of one scene: after `settle` seconds, CPU and frames over `seconds`."""
    with tempfile.TemporaryDirectory() as workdir:
        run = Run(game, args, script, workdir)
        try:
            time.sleep(settle)
            start, cpu0 = time.monotonic() - run.started, run.cpu_seconds()
            time.sleep(seconds)
            end, cpu1 = time.monotonic() - run.started, run.cpu_seconds()
            memory = run.anonymous_mb()
        finally:
            run.stop()
        stats = run.stats_between(start + 1, end)
        presented = [s[0] for s in stats]
        drawn = [s for s in stats if s[0] > 0]
        return {
            "cpu": 100 * (cpu1 - cpu0) / (end - start),
            "presented": statistics.mean(presented) if presented else 0,
            "calls": statistics.mean(s[2] for s in drawn) if drawn else 0,
            "mpx": statistics.mean(s[3] for s in drawn) if drawn else 0,
            "slowest": max((s[4] for s in stats), default=0),
            "first": run.first_present(),
            "renderer": run.renderer(),
            "memory": memory,
        }


def cascade_level(workdir):
    """The debug level with a second rainbow beside the first, in place of the marshmallow."""
    with open(os.path.join(ROOT, "assets", "Levels", "999.json")) as f:
        level = json.load(f)
    items = next(layer for layer in level["layers"] if layer["name"] == "item_layer")["data"]
    width = level["width"]
    items[3 * width + 6] = items[3 * width + 5]
    path = os.path.join(workdir, "cascade.json")
    with open(path, "w") as f:
        json.dump(level, f)
    return path


def worst_cascade_frame(game, level):
    """The slowest frame's work and the slowest frame until presented (nan from older builds)."""
    with tempfile.TemporaryDirectory() as workdir:
        script = ["wait 4", f"drag {RAINBOW_A[0]} {RAINBOW_A[1]} {RAINBOW_B[0]} {RAINBOW_B[1]} 0.3",
                  "wait 8", "quit"]
        run = Run(game, ["--level-file", level], script, workdir)
        run.process.wait(timeout=60)
        run.reader.join(timeout=5)
        stats = run.stats_between(4.5, 12.5)
        work = max((s[4] for s in stats), default=float("nan"))
        presented = max((s[5] for s in stats), default=float("nan"))
        return work, presented


# Level 3 teaches a move first; an idle board is the one the player looks at after its Skip.
SKIP_TUTORIAL = ["wait-for Skip 6", "tap-name Skip"]

SCENES = [
    ("splash", [], None, 3),
    ("map", [], ["wait 1", "tap 360 900"], 4),
    ("idle level 3", ["--level", "3"], SKIP_TUTORIAL, 6),
    ("level 3 --autoplay", ["--level", "3", "--autoplay"], None, 4),
]


def knows_named_taps(game):
    """Older builds have neither tutorials nor the script commands that skip them."""
    with tempfile.TemporaryDirectory() as workdir:
        probe = os.path.join(workdir, "probe.txt")
        with open(probe, "w") as f:
            f.write("wait-for Nothing 0.1\nquit\n")
        done = subprocess.run([game, "--headless", "--data-dir", workdir, "--script", probe],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        return done.returncode != 2

ROWS = [
    ("CPU, % of a core", "cpu", "{:.0f}"),
    ("frames presented a second", "presented", "{:.0f}"),
    ("draw calls a presented frame", "calls", "{:.0f}"),
    ("covered Mpx a presented frame", "mpx", "{:.2f}"),
    ("anonymous memory, MB", "memory", "{:.0f}"),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "sprinkles"))
    parser.add_argument("--baseline-game", help="another build measured in the same run")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=4)
    options = parser.parse_args()
    games = [("now", options.game)]
    if options.baseline_game:
        games.insert(0, ("baseline", options.baseline_game))
    results = {(name, scene[0]): [] for name, _ in games for scene in SCENES}
    cascades = {name: [] for name, _ in games}
    named_taps = {name: knows_named_taps(game) for name, game in games}
    load_before = os.getloadavg()[0]
    with tempfile.TemporaryDirectory() as workdir:
        level = cascade_level(workdir)
        for round_number in range(options.rounds):
            for name, game in games:
                for scene, args, script, settle in SCENES:
                    if script is SKIP_TUTORIAL and not named_taps[name]:
                        script = None
                    results[(name, scene)].append(measure(game, args, script, settle, options.seconds))
                cascades[name].append(worst_cascade_frame(game, level))
            print(f"round {round_number + 1} of {options.rounds} done", file=sys.stderr)

    def median(name, scene, key):
        return statistics.median(r[key] for r in results[(name, scene)])

    header = "| figure | " + " | ".join(f"{scene[0]} ({name})" if len(games) > 1 else scene[0]
                                        for scene in SCENES for name, _ in games) + " |"
    # The machine's load moves every figure: it goes beside them.
    print(f"Medians of {options.rounds} rounds, {options.seconds:.0f} s each; load average "
          f"{load_before:.1f} before, {os.getloadavg()[0]:.1f} after, on {os.cpu_count()} cores")
    print(header)
    print("|---" * (1 + len(SCENES) * len(games)) + "|")
    for label, key, form in ROWS:
        print(f"| {label} | " + " | ".join(form.format(median(name, scene[0], key))
                                             for scene in SCENES for name, _ in games) + " |")
    for name, _ in games:
        first = statistics.median(r["first"] for r in results[(name, "splash")]) * 1e3
        worst = statistics.median(w for w, _ in cascades[name])
        until = statistics.median(p for _, p in cascades[name])
        waited = (" (until presented: this build does not time its drawing apart)" if until != until
                  else f" ({until:.1f} ms until presented, the wait for the display included)")
        print(f"{name}: first present {first:.0f} ms after start; slowest frame of the two-rainbow "
              f"cascade {worst:.1f} ms{waited}")
        drawing = next((r["renderer"] for r in results[(name, "splash")] if r["renderer"]), None)
        if drawing:
            print(f"{name}: {drawing[0].lower()}{drawing[1:]}")


if __name__ == "__main__":
    main()
