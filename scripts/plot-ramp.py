#!/usr/bin/env python3
"""Draws the level packs' difficulty curves as an SVG from `loom-levels ramp --levels` output.

    build/tools/loom-levels/loom-levels ramp --params content/levels/generator.json \
        --packs content/levels/levelpacks.json --levels > ramp.txt
    python3 scripts/plot-ramp.py ramp.txt docs/difficulty-ramp.svg

Top: each level's measured difficulty, pack after pack (the star pack last); bottom: its number of
solutions on a log scale (a count at the ramp's cap is drawn at the cap). Standard library only.
"""
import math
import sys

PALETTE = ["#2B86C5", "#E4572E", "#17BEBB", "#FFC914", "#76B041", "#9B5DE5", "#F15BB5", "#00A6ED", "#888888"]


def read(path):
    packs = []
    with open(path, encoding="utf-8") as text:
        for line in text:
            if line.startswith("pack ") or line.startswith("star "):
                packs.append({"name": line.split('"')[0].strip() if '"' in line else line.split()[0],
                              "difficulty": [], "solutions": []})
            elif packs and line.strip().startswith("difficulty:"):
                packs[-1]["difficulty"] = [int(v) for v in line.split(":", 1)[1].split()]
            elif packs and line.strip().startswith("solutions:"):
                packs[-1]["solutions"] = [int(v) for v in line.split(":", 1)[1].split()]
    return [p for p in packs if p["difficulty"]]


def plot(packs, out):
    width, height, left, right = 1000, 560, 60, 20
    top_box = (30, 300)     # difficulty panel: y from, y to
    low_box = (350, 520)    # solutions panel
    total = sum(len(p["difficulty"]) for p in packs)
    most = max(max(p["difficulty"]) for p in packs)
    most_solutions = max(max(p["solutions"] or [1]) for p in packs)
    x_of = lambda i: left + (width - left - right) * i / max(1, total - 1)
    y_diff = lambda v: top_box[1] - (top_box[1] - top_box[0]) * v / max(1, most)
    log_top = math.log10(max(10, most_solutions))
    y_sol = lambda v: low_box[1] - (low_box[1] - low_box[0]) * math.log10(max(1, v)) / log_top
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" font-family="sans-serif" '
             f'font-size="12"><rect width="100%" height="100%" fill="white"/>',
             f'<text x="{left}" y="18">measured difficulty per level</text>',
             f'<text x="{left}" y="{low_box[0] - 12}">solutions per level (log scale)</text>']
    for box in (top_box, low_box):
        parts.append(f'<line x1="{left}" y1="{box[1]}" x2="{width - right}" y2="{box[1]}" stroke="#999"/>')
        parts.append(f'<line x1="{left}" y1="{box[0]}" x2="{left}" y2="{box[1]}" stroke="#999"/>')
    for v in range(0, most + 1, max(1, most // 5)):
        parts.append(f'<text x="{left - 6}" y="{y_diff(v) + 4:.1f}" text-anchor="end">{v}</text>')
    for e in range(0, int(log_top) + 1):
        parts.append(f'<text x="{left - 6}" y="{y_sol(10 ** e) + 4:.1f}" text-anchor="end">1e{e}</text>')
    start = 0
    for n, pack in enumerate(packs):
        colour = PALETTE[n % len(PALETTE)]
        xs = [x_of(start + i) for i in range(len(pack["difficulty"]))]
        line = " ".join(f"{x:.1f},{y_diff(v):.1f}" for x, v in zip(xs, pack["difficulty"]))
        parts.append(f'<polyline points="{line}" fill="none" stroke="{colour}" stroke-width="1.5"/>')
        for x, v in zip(xs, pack["solutions"]):
            parts.append(f'<circle cx="{x:.1f}" cy="{y_sol(v):.1f}" r="1.6" fill="{colour}"/>')
        parts.append(f'<text x="{xs[0]:.1f}" y="{top_box[1] + 16}" fill="{colour}">{pack["name"]}</text>')
        if start:
            parts.append(f'<line x1="{xs[0]:.1f}" y1="{top_box[0]}" x2="{xs[0]:.1f}" y2="{low_box[1]}" '
                         f'stroke="#ddd"/>')
        start += len(pack["difficulty"])
    parts.append("</svg>\n")
    with open(out, "w", encoding="utf-8") as svg:
        svg.write("\n".join(parts))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: plot-ramp.py RAMP_OUTPUT.txt OUT.svg")
    packs = read(sys.argv[1])
    if not packs:
        sys.exit(f"{sys.argv[1]}: no 'difficulty:' lines; run 'loom-levels ramp --levels'")
    plot(packs, sys.argv[2])
