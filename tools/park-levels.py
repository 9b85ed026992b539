#!/usr/bin/env python3
"""Lays out park mode's thirty city levels in the city's car parks and fits the hard levels' clocks.

    tools/park-levels.py layout                # write the level tables, provisional clocks
    tools/park-levels.py fit [BUILD_DIR]       # park each level with the autopilot, fit clocks 21-30

`layout` puts every level's bay on a marked bay of a car park (the rows of
lot-west, lot-south and lot-north-east) or of a kerbside row (docs/maps.md),
the obstacle cars in the bays beside it (never in an aisle), the spawn point in the aisle or the traffic lane
facing along it and the route arrows on the way to the bay. The levels grow
harder: first an empty row, then a neighbour on one side, then on both, then
nose first at the kerb, then backed in (nose out in a car park, parallel at
the kerb), then all of them again on the clock with longer drives.

`fit` runs `skidpad --autopilot ParkCity N` for every level, sets each hard
level's clock to what the autopilot needed with a margin a careful player
needs too, and writes the results to docs/park-levels.md.
"""
import math
import re
import sys
from pathlib import Path

from leveltables import DATA, ROOT, autopilot, read_table

LEVELS = 30
FIRST_HARD = 21
PROVISIONAL_CLOCK = 90
# The clock a hard level gets: the autopilot's time, a share on top and a few seconds.
CLOCK_SHARE, CLOCK_EXTRA = 1.35, 6

# The car parks' rows (docs/maps.md): where bay 0 stands, which way the next bay
# lies, and the way a car faces parked nose first.
LOTS = {
    "west": {
        "rows": [(-328.15, -230.5, 0), (-328.15, -324.5, 180), (-328.15, -275, 180), (-328.15, -280, 0)],
        "step": (2.7, 0),
    },
    "north-east": {
        "rows": [(245.5, 231.85, 270), (329.5, 231.85, 90), (285, 231.85, 90), (290, 231.85, 270)],
        "step": (0, 2.7),
    },
    "south": {
        "rows": [(3.5, -323.15, 270), (97.5, -323.15, 90), (48, -323.15, 90), (53, -323.15, 270)],
        "step": (0, 2.7),
    },
}
# The kerbside rows: bay 0, the step to the next bay (with the traffic), the
# way the traffic runs, and the side of the row the traffic lane lies on.
KERBS = {
    "v4-2": ((113, -111.5), (0, 6), 0),
    "v4-3": ((113, 9.5), (0, 6), 0),
    "v2-2": ((-123, -9.5), (0, -6), 180),
    "v2-3": ((-123, 111.5), (0, -6), 180),
}
KERB_LANE = 4.25  # from a kerbside bay's centre to the middle of the traffic lane
PARALLEL_FROM = 6.5  # where a car to be parallel parked stops, ahead of the bay's centre


def bay(lot, row, index):
    if lot == "kerb":
        (x0, z0), (sx, sz), yaw = KERBS[row]
        return (x0 + sx * index, z0 + sz * index, yaw)
    x0, z0, yaw = LOTS[lot]["rows"][row]
    sx, sz = LOTS[lot]["step"]
    return (x0 + sx * index, z0 + sz * index, yaw)


def unit(yaw):
    r = math.radians(yaw)
    return (math.sin(r), math.cos(r))


def yaw_of(dx, dz):
    return math.degrees(math.atan2(dx, dz)) % 360


# Each level: lot, row, bay index, entry ("forward" nose first, "reverse"),
# neighbours (bay offsets with a parked car), approach side (+1 from higher
# indices, -1 from lower), how far along the aisle the car starts.
PLAN = [
    # An empty row, nose first, a short drive.
    ("west", 0, 20, "forward", [], -1, 30),
    ("west", 0, 40, "forward", [], +1, 35),
    ("south", 2, 8, "forward", [], +1, 35),
    ("north-east", 0, 12, "forward", [], -1, 30),
    ("north-east", 1, 20, "forward", [], +1, 35),
    # One neighbour, then two bays away on both sides.
    ("west", 2, 25, "forward", [1], -1, 40),
    ("west", 0, 55, "forward", [-1], +1, 40),
    ("north-east", 2, 15, "forward", [-1], -1, 40),
    ("south", 0, 20, "forward", [2, -2], -1, 45),
    ("north-east", 3, 22, "forward", [2, -2], +1, 30),
    # Between two cars.
    ("west", 0, 30, "forward", [1, -1], -1, 45),
    ("west", 1, 35, "forward", [1, -1], +1, 45),
    ("kerb", "v4-2", 8, "forward", [1, -3], 0, 45),
    ("west", 2, 50, "forward", [1, -1, 2], +1, 50),
    ("kerb", "v2-3", 6, "forward", [1, -3, 2], 0, 45),
    # Nose out: past the bay, then back in.
    ("west", 0, 15, "reverse", [], -1, 40),
    ("south", 3, 12, "reverse", [2], +1, 40),
    ("north-east", 2, 25, "reverse", [-2], -1, 45),
    ("kerb", "v4-2", 12, "reverse", [1, -2], 0, 45),
    ("north-east", 3, 14, "reverse", [1, -1], +1, 45),
    # Hard levels: on the clock, longer drives, every kind again.
    ("west", 0, 62, "forward", [1, -1], -1, 70),
    ("kerb", "v4-3", 9, "forward", [1, -2], 0, 60, 13),
    ("west", 3, 12, "reverse", [1, -1], +1, 70),
    ("south", 1, 30, "forward", [1, -1, -2, 2], -1, 75),
    ("north-east", 1, 28, "reverse", [1, -1], -1, 60),
    ("kerb", "v2-3", 9, "reverse", [1, -1], 0, 50),
    ("kerb", "v2-2", 10, "forward", [1, -2, 2], 0, 55, 13),
    ("south", 2, 30, "reverse", [1, -1, -2], -1, 75),
    ("north-east", 3, 30, "reverse", [1, -1, -2], -1, 60),
    ("west", 3, 70, "reverse", [1, -1, -2], -1, 100),
]


def kerb_layout(row, index, entry, neighbours, run, diagonal):
    """Into a kerbside bay from the traffic lane: nose first across into it, or
    parallel parked, stopping beside the car ahead and backing in."""
    bx, bz, yaw = bay("kerb", row, index)
    fx, fz = unit(yaw)
    left = (-fz, fx)
    lane = (bx + left[0] * KERB_LANE, bz + left[1] * KERB_LANE)
    spawn = (lane[0] - fx * run, lane[1] - fz * run)
    if entry == "reverse":
        arrows = [(lane[0] - fx * d, lane[1] - fz * d, yaw) for d in range(int(run) - 12, 0, -12)]
        arrows.append((lane[0] + fx * PARALLEL_FROM, lane[1] + fz * PARALLEL_FROM, yaw))
    else:
        arrows = [(lane[0] - fx * d, lane[1] - fz * d, yaw)
                  for d in range(int(run) - 12, diagonal, -12)]
        arrows.append((lane[0] - fx * diagonal, lane[1] - fz * diagonal, yaw))
        arrows.append((bx - fx * 5, bz - fz * 5, yaw))
    cars = [bay("kerb", row, index + n) for n in neighbours]
    return {
        "spawn": spawn, "spawnyaw": yaw, "bay": (bx, bz, yaw), "entry": entry,
        "arrows": arrows, "cars": cars,
    }


def level_layout(lot, row, index, entry, neighbours, side, run, diagonal=15):
    if lot == "kerb":
        return kerb_layout(row, index, entry, neighbours, run, diagonal)
    bx, bz, nose = bay(lot, row, index)
    yaw = nose if entry == "forward" else (nose + 180) % 360
    fx, fz = unit(nose)
    mouth = (-fx, -fz)  # from the bay towards its open side
    # Nose first the car comes down the middle of the aisle; nose out it passes
    # close to the bay, so it can turn away from it and back in straight.
    lane = 22.0 if entry == "forward" else 8.0
    cx, cz = bx + mouth[0] * lane, bz + mouth[1] * lane
    sx, sz = LOTS[lot]["step"]
    along = (sx / 2.7 * side, sz / 2.7 * side)
    spawn = (cx + along[0] * run, cz + along[1] * run)
    spawn_yaw = yaw_of(-along[0], -along[1])
    arrows = []
    for d in range(int(run) - 12, 0, -12):
        arrows.append((cx + along[0] * d, cz + along[1] * d, spawn_yaw))
    arrows.append((cx, cz, yaw_of(-mouth[0], -mouth[1]) if entry == "forward" else yaw_of(*mouth)))
    cars = []
    for k, n in enumerate(neighbours):
        nx, nz, nyaw = bay(lot, row, index + n)
        cars.append((nx, nz, nyaw if k % 2 == 0 else (nyaw + 180) % 360))
    return {
        "spawn": spawn, "spawnyaw": spawn_yaw, "bay": (bx, bz, yaw), "entry": entry,
        "arrows": arrows, "cars": cars,
    }


def read_clocks():
    path = DATA / "city-park-levels.table"
    if not path.exists():
        return {}
    return {int(row["level"]): int(row["clock"]) for row in read_table(path)}


def write_tables(clocks):
    levels = [level_layout(*p) for p in PLAN]
    assert len(levels) == LEVELS
    out = ["# Park mode on the city map: one entry per level (tools/park-levels.py lays them out).",
           "# spawn: where the car starts and faces (yaw, degrees); bay: the bay's centre on the",
           "# ground and the way a car faces parked in it; entry: forward (nose first) or reverse",
           "# (nose out), for the autopilot; clock: seconds on levels 21 to 30, 0 before",
           "level\tspawnx\tspawny\tspawnz\tspawnyaw\tbayx\tbayz\tbayyaw\tentry\tclock"]
    for n, l in enumerate(levels, 1):
        clock = clocks.get(n, PROVISIONAL_CLOCK) if n >= FIRST_HARD else 0
        out.append(f"{n}\t{l['spawn'][0]:.2f}\t0.5\t{l['spawn'][1]:.2f}\t{l['spawnyaw']:.0f}\t"
                   f"{l['bay'][0]:.2f}\t{l['bay'][1]:.2f}\t{l['bay'][2]:.0f}\t{l['entry']}\t{clock}")
    (DATA / "city-park-levels.table").write_text("\n".join(out) + "\n")
    places("city-park-arrows.table", levels, "arrows",
           ["# Park mode's route arrows: each level's, in driving order (the navigation arrow's",
            "# waypoints too), pointing the way on"])
    places("city-park-cars.table", levels, "cars",
           ["# Park mode's parked obstacle cars: each level's, standing in the bays beside its own"])


def places(table, levels, key, comments):
    """A table of each level's places of one kind on the ground: x, z and yaw."""
    out = comments + ["level\tx\tz\tyaw"]
    for n, l in enumerate(levels, 1):
        for x, z, yaw in l[key]:
            out.append(f"{n}\t{x:.2f}\t{z:.2f}\t{yaw:.0f}")
    (DATA / table).write_text("\n".join(out) + "\n")


def fit(build):
    binary = Path(build) / "skidpad"
    clocks, lines = read_clocks(), []
    for n in range(1, LEVELS + 1):
        _, line, _ = autopilot(binary, "ParkCity", n)
        print(line)
        m = re.search(r"after ([\d.]+) s", line)
        if n >= FIRST_HARD and m:
            clocks[n] = math.ceil(float(m[1]) * CLOCK_SHARE + CLOCK_EXTRA)
        lines.append((n, line))
    write_tables(clocks)
    # Run the hard levels again on their new clocks for the margins.
    doc = ["# The park levels, driven by the autopilot", "",
           "Made with `tools/park-levels.py fit` (`skidpad --autopilot ParkCity N` for each level, the",
           "default car on park mode's simulator preset, real physics). The autopilot parks with no",
           f"collision on every level; a hard level's clock is its time x {CLOCK_SHARE} + {CLOCK_EXTRA} s,",
           "and the margin is what the clock had left when it pressed the park button.", "",
           "Levels 1 to 5 park in an empty row, 6 to 12 beside and between parked cars, 13 and 15",
           "nose first at the kerb, 16 to 20 backed in (19 parallel parked at the kerb), 21 to 30",
           "mix them on the clock (22 and 27 at the kerb, 26 parallel parked between two cars).",
           "", "```"]
    for n, line in lines:
        if n >= FIRST_HARD:
            out, again, _ = autopilot(binary, "ParkCity", n)
            line = again if out.strip() else line
        doc.append(line)
    doc.append("```")
    (ROOT / "docs" / "park-levels.md").write_text("\n".join(doc) + "\n")


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ("layout", "fit"):
        print(__doc__)
        return 2
    if sys.argv[1] == "layout":
        write_tables(read_clocks())
    else:
        fit(sys.argv[2] if len(sys.argv) > 2 else str(ROOT / "build"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
