"""What the level tools share: the tree's data folder, its tables, and the
autopilot that drives a level of a built game.

    from leveltables import DATA, read_table, autopilot, confirm_won
"""
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DATA = ROOT / "scenes" / "data"


def read_table(path):
    """The entries of a scene data table, each a dict from the header's names."""
    header, rows = None, []
    for line in path.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split()
        if header is None:
            header = cells
        else:
            rows.append(dict(zip(header, cells)))
    return rows


def autopilot(binary, state, level, *flags):
    """Drives `level` of `state` on the tree's data: the output, its last line
    (the result, or what went wrong) and the exit status."""
    out = subprocess.run([str(binary), "--autopilot", state, str(level), *flags,
                          "--data", str(DATA)], capture_output=True, text=True)
    result = out.stdout.strip().splitlines()[-1] if out.stdout.strip() else out.stderr.strip()
    return out.stdout, result, out.returncode


def confirm_won(binary, state, count, *flags):
    """Drives every level once more after fitting, stopping at one the autopilot
    does not win; the result lines, which are also printed."""
    report = []
    for n in range(1, count + 1):
        _, result, status = autopilot(binary, state, n, *flags)
        if status != 0:
            sys.exit(f"{state} {n} is not won after fitting: {result}")
        report.append(result)
        print(result)
    return report
