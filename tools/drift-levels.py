#!/usr/bin/env python3
"""Lays out drift mode's levels and fits their clocks and marks.

    tools/drift-levels.py lay                  # new routes and spawns, provisional marks
    tools/drift-levels.py fit [BUILD_DIR] [STATE ...]
        # drive each level of DriftCity, DriftWF and DriftDA (or the STATEs given)
        # with the autopilot and fit the clocks and the marks

`lay` writes the city's ten routes: the car starts on a road west or north of
the central plaza, drives into it, laps a square there one or two times (the
route arrows stand at its corners, where the slides happen) and leaves by the
other road to the finish; later levels start further out and lap more. The
waterfront's and the arena's thirty levels start at points spread over their
open aprons and pads (docs/maps.md), facing every way, with clocks that grow
from 30 to 75 seconds.

`fit` runs `skidpad --autopilot STATE N` for every level and reads the points
the autopilot banked (and, in the city, how long it took to the finish). The
city's clock becomes the drive time with an allowance that shrinks through
the list; bronze is set well inside what the autopilot banked, silver just
above it and gold where a player has to slide better and longer than it
does, rising through each list. It writes the autopilot's margins to
docs/drift-levels.md.
"""
import math
import re
import sys
from pathlib import Path

from leveltables import DATA, ROOT, autopilot, confirm_won, read_table

# Drift states: the map's table prefix, its number of levels, the ground height.
MAPS = {"DriftCity": ("city", 10, 0.5), "DriftWF": ("waterfront", 30, 1.5),
        "DriftDA": ("arena", 30, 0.5)}
# The open ground of each map where its levels start (docs/maps.md): centre
# x, z and half size x, z of the box the middle of a level's square may take,
# which keeps the square and a margin round it on the area, and how many of
# the map's levels stand there.
OPEN_AREAS = {
    # apron-central (short of the ramp at z 235) and apron-east
    "waterfront": [((20.0, 30.0), (135.0, 110.0), 22), ((320.0, -45.0), (35.0, 40.0), 8)],
    # the arena inside its tyre walls, the salt-flat pad and the town square
    "arena": [((0.0, 0.0), (105.0, 85.0), 16), ((310.0, -290.0), (45.0, 45.0), 7),
              ((310.0, 300.0), (45.0, 55.0), 7)],
}

# The plaza's lap: a square with its corners 60 m apart. Entering from the west
# along z = 0 the lap turns right at every corner, starting at the north-east
# one; entering from the north along x = -5 it starts at the south-east one.
SIDE = 60.0
WEST_LAP = [(25.0, 0.0, 180), (25.0, -SIDE, 270), (-35.0, -SIDE, 0), (-35.0, 0.0, 90)]
NORTH_LAP = [(-5.0, -30.0, 270), (-65.0, -30.0, 0), (-65.0, 30.0, 90), (-5.0, 30.0, 180)]


def city_route(n):
    """Spawn, arrows and finish of city level n (1..10)."""
    laps = 1 if n <= 4 else 2
    far = n in (3, 4, 7, 8)
    corner = n >= 9  # starts on a side road and turns into the plaza's road first
    if n % 2:  # from the west, out to the north
        spawn = (-300.0 if far else -200.0, 0.0, 90)
        arrows = WEST_LAP * laps + [(-5.0, 0.0, 0)]
        if corner:
            spawn = (-237.0, -90.0, 0)
            arrows = [(-237.0, 0.0, 90)] + arrows[:9]
        finish = (-5.0, 175.0, 0)
    else:  # from the north, out to the west
        spawn = (-5.0, 300.0 if far else 200.0, 180)
        arrows = NORTH_LAP * laps + [(-5.0, 0.0, 270)]
        if corner:
            spawn = (-90.0, 222.0, 90)
            arrows = [(-5.0, 222.0, 180)] + arrows[:9]
        finish = (-175.0, 0.0, 270)
    return dict(spawn=spawn, arrows=arrows, finish=finish)


def open_spawns(prefix):
    """Spawn points spread over a map's open areas, each facing its own way.
    The autopilot's square lies to the right of the spawn, its middle 30 m
    off; the spawn is placed so that middle falls inside the area's box."""
    out = []
    for (cx, cz), (hx, hz), count in OPEN_AREAS[prefix]:
        for k in range(count):
            # A low-discrepancy walk over the box, so levels spread evenly.
            u = (k * 0.618034 + 0.31) % 1.0
            v = (k * 0.754878 + 0.57) % 1.0
            mx, mz = cx + (2 * u - 1) * hx, cz + (2 * v - 1) * hz
            yaw = (len(out) * 135) % 360
            rx, rz = math.cos(math.radians(yaw)), -math.sin(math.radians(yaw))
            out.append((round(mx - 30 * rx, 1), round(mz - 30 * rz, 1), yaw))
    return out


def provisional_marks(n, count):
    step = (n - 1) / max(count - 1, 1)
    bronze = round(100 + 300 * step)
    return dict(bronze=bronze, silver=bronze * 2, gold=bronze * 4)


def write_city(levels, height):
    lines = [
        "# Drift mode on the city map: one entry per level (tools/drift-levels.py lays and fits them).",
        "# spawn: where the car starts and faces (yaw, degrees); finish: the finish gate and the way",
        "# it faces; time: the clock (s); bronze, silver, gold: drift points for one, two, three stars",
        "level\tspawnx\tspawny\tspawnz\tspawnyaw\tfinishx\tfinishy\tfinishz\tfinishyaw\ttime"
        "\tbronze\tsilver\tgold",
    ]
    for n, lv in enumerate(levels, 1):
        sx, sz, syaw = lv["spawn"]
        fx, fz, fyaw = lv["finish"]
        lines.append(f"{n}\t{sx:.1f}\t{height:g}\t{sz:.1f}\t{syaw:g}\t{fx:.1f}\t0\t{fz:.1f}\t{fyaw:g}"
                     f"\t{lv['time']}\t{lv['bronze']}\t{lv['silver']}\t{lv['gold']}")
    (DATA / "city-drift-levels.table").write_text("\n".join(lines) + "\n")
    lines = [
        "# Drift mode on the city map: each level's route arrows in driving order, facing the way",
        "# the car leaves them (yaw, degrees). At most ten a level.",
        "level\tx\ty\tz\tyaw",
    ]
    for n, lv in enumerate(levels, 1):
        for x, z, yaw in lv["arrows"]:
            lines.append(f"{n}\t{x:.1f}\t1.5\t{z:.1f}\t{yaw:g}")
    (DATA / "city-drift-arrows.table").write_text("\n".join(lines) + "\n")


def write_open(prefix, levels, height):
    name = {"waterfront": "waterfront", "arena": "arena"}[prefix]
    lines = [
        f"# Drift mode on the {name} map: one entry per level (tools/drift-levels.py lays and fits them).",
        "# spawn: where the car starts and faces (yaw, degrees); time: the clock in whole seconds;",
        "# bronze (the pass mark), silver, gold: drift points for one, two and three stars",
        "level\tspawnx\tspawny\tspawnz\tspawnyaw\ttime\tbronze\tsilver\tgold",
    ]
    for n, lv in enumerate(levels, 1):
        sx, sz, syaw = lv["spawn"]
        lines.append(f"{n}\t{sx:.1f}\t{height:g}\t{sz:.1f}\t{syaw:g}\t{lv['time']}"
                     f"\t{lv['bronze']}\t{lv['silver']}\t{lv['gold']}")
    (DATA / f"{prefix}-drift-levels.table").write_text("\n".join(lines) + "\n")


def lay():
    city = []
    for n in range(1, 11):
        lv = city_route(n)
        lv["time"] = 90
        lv.update(provisional_marks(n, 10))
        city.append(lv)
    write_city(city, MAPS["DriftCity"][2])
    for state in ("DriftWF", "DriftDA"):
        prefix, count, height = MAPS[state]
        levels = []
        for n, spawn in enumerate(open_spawns(prefix), 1):
            lv = dict(spawn=spawn, time=30 + round(45 * (n - 1) / (count - 1)))
            lv.update(provisional_marks(n, count))
            levels.append(lv)
        write_open(prefix, levels, height)


def read_levels(state):
    prefix, count, _ = MAPS[state]
    rows = read_table(DATA / f"{prefix}-drift-levels.table")
    levels = []
    for row in rows:
        lv = dict(spawn=(float(row["spawnx"]), float(row["spawnz"]), float(row["spawnyaw"])),
                  time=int(float(row["time"])), bronze=int(row["bronze"]),
                  silver=int(row["silver"]), gold=int(row["gold"]))
        if "finishx" in row:
            lv["finish"] = (float(row["finishx"]), float(row["finishz"]), float(row["finishyaw"]))
        levels.append(lv)
    if state == "DriftCity":
        for lv in levels:
            lv["arrows"] = []
        for row in read_table(DATA / "city-drift-arrows.table"):
            levels[int(row["level"]) - 1]["arrows"].append(
                (float(row["x"]), float(row["z"]), float(row["yaw"])))
    return levels


RESULT = re.compile(r"(won|passed|lost|failed) after ([\d.]+) s of driving, (\d+) points")


def drive(binary, state, level):
    _, result, _ = autopilot(binary, state, level)
    m = RESULT.search(result)
    if not m:
        sys.exit(f"{state} {level}: no result from the autopilot: {result}")
    return m[1] in ("won", "passed"), float(m[2]), int(m[3]), result


def fit_state(binary, state):
    prefix, count, height = MAPS[state]
    levels = read_levels(state)
    for n, lv in enumerate(levels, 1):
        step = (n - 1) / max(count - 1, 1)
        # The marks must not hold the first drive back: a city run ends at the
        # finish whatever the points, an open run ends with its clock.
        lv.update(bronze=1, silver=2, gold=3)
        if state == "DriftCity":
            lv["time"] = 300
            write_city(levels, height)
        else:
            write_open(prefix, levels, height)
        won, seconds, points, result = drive(binary, state, n)
        if not won and state == "DriftCity":
            sys.exit(f"{state} {n}: the autopilot did not reach the finish: {result}")
        if state == "DriftCity":
            # Early levels forgive a lot; the last ones leave a fifth over the autopilot's run.
            lv["time"] = math.ceil(seconds * (1.6 - 0.4 * step) + 3)
        # Bronze well inside the autopilot's reach; gold asks for long linked slides.
        lv["bronze"] = max(20, round(points * (0.55 + 0.1 * step)))
        lv["silver"] = max(lv["bronze"] + 10, round(points * (1.05 + 0.1 * step)))
        lv["gold"] = max(lv["silver"] + 10, round(points * (1.6 + 0.2 * step)))
    rise(levels)
    if state == "DriftCity":
        write_city(levels, height)
    else:
        write_open(prefix, levels, height)
    return confirm_won(binary, state, count)


def rise(levels):
    """Marks that rise from each level to the next."""
    for a, b in zip(levels, levels[1:]):
        b["bronze"] = max(b["bronze"], a["bronze"] + 5)
        b["silver"] = max(b["silver"], a["silver"] + 5, b["bronze"] + 10)
        b["gold"] = max(b["gold"], a["gold"] + 5, b["silver"] + 10)


def fit(build, states):
    binary = str(Path(build) / "skidpad")
    sections = []
    for state in states:
        sections.append(f"## {state}\n\n```\n" + "\n".join(fit_state(binary, state)) + "\n```\n")
    doc = ROOT / "docs" / "drift-levels.md"
    doc.write_text(
        "# The drift levels, driven by the autopilot\n\n"
        "Made with `tools/drift-levels.py fit` (`skidpad --autopilot STATE N` for each level,\n"
        "the default car on the drift handling, real physics). The margin is how many points the\n"
        "autopilot banked over bronze. It links slides round the corners of a square: in the\n"
        "city's plaza on the way to the finish, and round its start on the open maps; gold asks\n"
        "a player to hold longer slides than it does.\n\n" + "\n".join(sections))


if __name__ == "__main__":
    if len(sys.argv) >= 2 and sys.argv[1] == "lay":
        lay()
    elif len(sys.argv) >= 2 and sys.argv[1] == "fit":
        build = sys.argv[2] if len(sys.argv) > 2 else ROOT / "build"
        fit(build, sys.argv[3:] or list(MAPS))
    else:
        sys.exit(__doc__)
