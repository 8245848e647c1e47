#!/usr/bin/env python3
"""Rebakes the generator seeds of content/levels/levelpacks.json.

Baked seeds rebuild their levels only with the generator and the parameter set they were found
with; after either changes, run this (after building loom-levels) to find new seeds for every
baked entry. Each entry keeps its parameter set; its star count is taken from the new level.
Usage: scripts/bake-levelpacks.py [path/to/loom-levels]
"""
import json
import subprocess
import sys
from pathlib import Path

root = Path(__file__).resolve().parent.parent
tool = sys.argv[1] if len(sys.argv) > 1 else str(root / "build/tools/loom-levels/loom-levels")
packs_path = root / "content/levels/levelpacks.json"
params = root / "content/levels/generator.json"
text = packs_path.read_text()
config = json.loads(text)

# Level numbers per parameter set start far apart so that packs never share a level.
next_level = {}


def bake(entry):
    set_id = entry["parametersID"]
    level = next_level.setdefault(set_id, 1000 * (set_id + 1))
    while True:
        out = subprocess.run([tool, "generate", "--params", str(params), "--set", str(set_id), "--level", str(level)],
                             capture_output=True, text=True)
        level += 1
        if out.returncode == 0 and out.stdout.strip():
            record = json.loads(out.stdout.splitlines()[0])
            next_level[set_id] = level
            entry["seed"] = record["seed"]
            entry["stars"] = record["stars"]
            return


for pack in config["levelPacks"] + [config["starPack"]]:
    for entry in pack["levels"]:
        if entry and entry.get("kind") == "baked":
            bake(entry)

# One entry per line keeps the file readable and its diffs small.
lines = ["{", '  "levelPacks": [']
for i, pack in enumerate(config["levelPacks"]):
    lines.append('    {"title": %s, "color": %s, "levels": [' % (json.dumps(pack["title"]), json.dumps(pack["color"])))
    for j, entry in enumerate(pack["levels"]):
        lines.append("      " + json.dumps(entry, separators=(",", ":")) + ("," if j < len(pack["levels"]) - 1 else ""))
    lines.append("    ]}" + ("," if i < len(config["levelPacks"]) - 1 else ""))
lines.append("  ],")
star = config["starPack"]
lines.append('  "starPack": {"title": %s, "color": %s, "starsToUnlock": %s, "levels": [' %
             (json.dumps(star["title"]), json.dumps(star["color"]), json.dumps(star["starsToUnlock"])))
for j, entry in enumerate(star["levels"]):
    lines.append("    " + json.dumps(entry, separators=(",", ":")) + ("," if j < len(star["levels"]) - 1 else ""))
lines.append("  ]}")
lines.append("}")
packs_path.write_text("\n".join(lines) + "\n")
