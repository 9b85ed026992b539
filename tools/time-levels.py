#!/usr/bin/env python3
"""Lays out the maps' time-mode levels on their roads and fits their clocks.

    tools/time-levels.py routes STATE ...       # new routes, generous provisional clocks
    tools/time-levels.py fit [BUILD_DIR] [STATE ...]
        # drive each level of TimeCity, TimeWF and TimeDA (or the STATEs given)
        # with the autopilot and fit the clocks

`routes` walks the road grid of the map's table (scenes/data/city-map.table,
waterfront-map.table, arena-map.table: junctions j-I-J, roads r-vI-J and
r-hJ-I between them): every level starts on a road just past a junction,
facing along it, and each checkpoint stands in a junction further along the
way, so consecutive gates share a grid line and a car drives between them
without cutting a block. Later levels get more gates and more turns. The walk
is seeded per map, so the same map gives the same levels.

`fit` runs `skidpad --autopilot STATE N --verbose` for every level, reads
the time of each leg, and sets the start time and bonuses to the leg times
with an allowance that shrinks as the levels go on; bronze, silver and gold
follow from what a careful clean run leaves. It writes the margins the
autopilot won by to docs/time-levels.md.
"""
import math
import random
import re
import sys
from pathlib import Path

from leveltables import DATA, ROOT, autopilot, confirm_won, read_table

# Time-mode states: the map's table prefix and its number of levels.
MAPS = {"TimeCity": ("city", 30), "TimeWF": ("waterfront", 10), "TimeDA": ("arena", 10)}
SEEDS = {"TimeCity": 2026, "TimeWF": 2027, "TimeDA": 2028}
SPAWN_ABOVE_ROAD = 0.5
SPAWN_PAST_JUNCTION = 22.0  # metres from the junction the car starts after


def road_grid(prefix):
    """Junction positions (x, z) and road levels by (I, J), and the road segments between them."""
    junctions, levels, roads = {}, {}, set()
    for row in read_table(DATA / f"{prefix}-map.table"):
        m = re.fullmatch(r"j-(\d)-(\d)", row["id"])
        if m:
            junctions[(int(m[1]), int(m[2]))] = (float(row["x"]), float(row["z"]))
            levels[(int(m[1]), int(m[2]))] = float(row.get("y", 0))
        m = re.fullmatch(r"r-v(\d)-(\d)", row["id"])
        if m:
            i, j = int(m[1]), int(m[2])
            roads.add(frozenset({(i, j), (i, j + 1)}))
        m = re.fullmatch(r"r-h(\d)-(\d)", row["id"])
        if m:
            j, i = int(m[1]), int(m[2])
            roads.add(frozenset({(i, j), (i + 1, j)}))
    return junctions, levels, roads


DIRECTIONS = [(0, 1), (1, 0), (0, -1), (-1, 0)]  # +Z, +X, -Z, -X


def yaw_of(d):
    """0 faces +Z, 90 faces +X."""
    return {(0, 1): 0, (1, 0): 90, (0, -1): 180, (-1, 0): 270}[d]


def run_length(junctions, roads, at, d, most):
    """How many segments the road goes on straight from `at` towards d, up to `most`."""
    n = 0
    while n < most:
        here = (at[0] + d[0] * n, at[1] + d[1] * n)
        there = (here[0] + d[0], here[1] + d[1])
        if there not in junctions or frozenset({here, there}) not in roads:
            break
        n += 1
    return n


def make_route(rng, junctions, levels, roads, gates):
    while True:
        start = rng.choice(sorted(junctions))
        d = rng.choice(DIRECTIONS)
        length = run_length(junctions, roads, start, d, 2)
        if length == 0:
            continue
        sx, sz = junctions[start]
        spawn = (sx + d[0] * SPAWN_PAST_JUNCTION, sz + d[1] * SPAWN_PAST_JUNCTION, yaw_of(d))
        spawny = levels[start] + SPAWN_ABOVE_ROAD
        at = (start[0] + d[0] * length, start[1] + d[1] * length)
        checkpoints = [(at, d)]
        tries = 0
        while len(checkpoints) < gates and tries < 200:
            tries += 1
            turns = [n for n in DIRECTIONS if n not in (d, (-d[0], -d[1]))]
            rng.shuffle(turns)
            options = turns + [d] if rng.random() < 0.75 else [d] + turns
            for n in options:
                steps = run_length(junctions, roads, at, n, rng.choice([1, 1, 2]))
                if steps == 0:
                    continue
                nxt = (at[0] + n[0] * steps, at[1] + n[1] * steps)
                if any(nxt == c for c, _ in checkpoints[-3:]):
                    continue
                at, d = nxt, n
                checkpoints.append((at, d))
                break
        if len(checkpoints) == gates:
            return (spawn, spawny, [(junctions[c], yaw_of(dd)) for c, dd in checkpoints],
                    [levels[c] for c, _ in checkpoints])


def write_levels(levels, prefix="city"):
    lines = [
        f"# Time mode on the {prefix} map: one entry per level (tools/time-levels.py fits them).",
        "# spawn: where the car starts and faces (yaw, degrees); start: the clock's start time (s)",
        "# bronze, silver, gold: seconds that must be left on the clock for one, two and three stars",
        "level\tspawnx\tspawny\tspawnz\tspawnyaw\tstart\tbronze\tsilver\tgold",
    ]
    for n, lv in enumerate(levels, 1):
        sx, sz, yaw = lv["spawn"]
        sy = lv.get("spawny", 0.5)
        lines.append(f"{n}\t{sx:.1f}\t{sy:g}\t{sz:.1f}\t{yaw:g}\t{lv['start']}\t"
                     f"{lv['bronze']}\t{lv['silver']}\t{lv['gold']}")
    (DATA / f"{prefix}-time-levels.table").write_text("\n".join(lines) + "\n")
    lines = [
        f"# Time mode on the {prefix} map: each level's checkpoints in driving order, facing the",
        "# way the car arrives. bonus: seconds the checkpoint adds to the clock",
        "level\tx\ty\tz\tyaw\tbonus",
    ]
    for n, lv in enumerate(levels, 1):
        heights = lv.get("heights", [0.0] * len(lv["checkpoints"]))
        for ((x, z), yaw), y, bonus in zip(lv["checkpoints"], heights, lv["bonus"]):
            lines.append(f"{n}\t{x:.1f}\t{y:g}\t{z:.1f}\t{yaw:g}\t{bonus:.1f}")
    (DATA / f"{prefix}-time-checkpoints.table").write_text("\n".join(lines) + "\n")


def read_levels(prefix, count):
    levels = [dict(checkpoints=[], bonus=[], heights=[]) for _ in range(count)]
    for row in read_table(DATA / f"{prefix}-time-levels.table"):
        lv = levels[int(row["level"]) - 1]
        lv["spawn"] = (float(row["spawnx"]), float(row["spawnz"]), float(row["spawnyaw"]))
        lv["spawny"] = float(row["spawny"])
        for k in ("start", "bronze", "silver", "gold"):
            lv[k] = int(float(row[k]))
    for row in read_table(DATA / f"{prefix}-time-checkpoints.table"):
        lv = levels[int(row["level"]) - 1]
        lv["checkpoints"].append(((float(row["x"]), float(row["z"])), float(row["yaw"])))
        lv["heights"].append(float(row["y"]))
        lv["bonus"].append(float(row["bonus"]))
    return levels


def routes(state):
    prefix, count = MAPS[state]
    junctions, heights, roads = road_grid(prefix)
    rng = random.Random(SEEDS[state])
    # From four gates to twelve over the city's thirty levels, three to seven over ten.
    fewest, most = (4, 12) if count >= 30 else (3, 7)
    levels = []
    for n in range(1, count + 1):
        gates = fewest + (n - 1) * (most - fewest) // (count - 1)
        spawn, spawny, checkpoints, ys = make_route(rng, junctions, heights, roads, gates)
        levels.append(dict(spawn=spawn, spawny=spawny, checkpoints=checkpoints, heights=ys,
                           start=120, bonus=[60.0] * len(checkpoints), bronze=0, silver=0,
                           gold=0))
    write_levels(levels, prefix)


def drive(binary, state, level):
    """The time of each leg and the result line."""
    out, result, _ = autopilot(binary, state, level, "--verbose")
    legs = [float(m[1]) for m in re.finditer(r"checkpoint \d+ passed after ([\d.]+) s", out)]
    return legs, result


def fit_state(binary, state):
    prefix, count = MAPS[state]
    levels = read_levels(prefix, count)
    for n, lv in enumerate(levels, 1):
        legs, result = drive(binary, state, n)
        if len(legs) != len(lv["checkpoints"]):
            sys.exit(f"{state} {n}: the autopilot passed {len(legs)} of "
                     f"{len(lv['checkpoints'])} checkpoints: {result}")
        # Early levels forgive a lot; the last ones leave about a fifth over a clean run.
        allowance = 1.6 - 0.4 * (n - 1) / max(count - 1, 1)
        splits = [legs[0]] + [b - a for a, b in zip(legs, legs[1:])]
        lv["start"] = math.ceil(splits[0] * allowance + 3)
        lv["bonus"] = [round(s * allowance, 1) for s in splits[1:]] + [3.0]
        left = lv["start"] + sum(lv["bonus"]) - legs[-1]
        lv["bronze"] = max(1, round(left * 0.3))
        lv["silver"] = max(lv["bronze"] + 1, round(left * 0.7))
        lv["gold"] = max(lv["silver"] + 1, round(left + 0.06 * legs[-1]))
    write_levels(levels, prefix)
    return confirm_won(binary, state, count, "--verbose")


def fit(build, states):
    binary = str(Path(build) / "skidpad")
    doc = ROOT / "docs" / "time-levels.md"
    # The maps not fitted this time keep their section as it stands.
    kept = {}
    if doc.exists():
        for part in doc.read_text().split("\n## ")[1:]:
            kept[part.split("\n", 1)[0].strip()] = "## " + part.rstrip() + "\n"
    fitted = {state: f"## {state}\n\n```\n" + "\n".join(fit_state(binary, state)) + "\n```\n"
              for state in states}
    sections = [fitted.get(state) or kept.get(state) for state in MAPS
                if state in fitted or state in kept]
    doc.write_text(
        "# The time levels, driven by the autopilot\n\n"
        "Made with `tools/time-levels.py fit` (`skidpad --autopilot STATE N` for each\n"
        "level, the default car, real physics). The margin is what the autopilot has left over\n"
        "bronze; it takes two stars on every level, and gold asks a player to beat it.\n\n"
        + "\n".join(sections))


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "routes":
        for state in sys.argv[2:]:
            routes(state)
    elif len(sys.argv) >= 2 and sys.argv[1] == "fit":
        build = sys.argv[2] if len(sys.argv) > 2 else ROOT / "build"
        fit(build, sys.argv[3:] or list(MAPS))
    else:
        sys.exit(__doc__)
