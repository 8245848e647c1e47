#!/bin/bash
# A fresh player's play-through in the real window, for a person to watch: consent accepted by a
# tap, every level of pack 0 won by the autoplayer (its drags and the result windows' next-level
# taps go through the pointer input) and on into pack 1, then the level packs tab, pack 1's panel,
# a level started from its button and a locked pack's window. Screenshots of it all land in OUT.
#
#   scripts/play-through.sh [--real-time] [OUT]
#
# By default the window draws each frame as soon as it can (--unpaced, one 1/60 s step a frame:
# a few minutes); --real-time keeps to 60 frames a second (about ten minutes). Needs a display
# or xvfb-run (without DISPLAY it runs on a virtual one). OUT defaults to build/play-through.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pace=--unpaced
if [ "${1:-}" = "--real-time" ]; then
    pace=--fixed-dt=0.016666667
    shift
fi
out=${1:-$root/build/play-through}
loom=$root/build/app/loom
[ -x "$loom" ] || { echo "play-through: build the game first (cmake --build --preset default)"; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
data=$out/data
# Only what an earlier play-through wrote there is replaced.
rm -rf "$data" "$out"/play-*.png "$out"/play-*.log
for name in 00-consent packs-tab pack-panel level-from-panel locked-pack consent packs locked; do
    rm -f "$out/$name.png" "$out/$name.log" "$out/$name.txt"
done

display=()
if [ -z "${DISPLAY:-}" ]; then
    command -v xvfb-run > /dev/null || { echo "play-through: no DISPLAY and no xvfb-run (Debian package xvfb)"; exit 1; }
    display=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi
# One run of the game in the window on the play-through's data folder; its log goes to OUT/NAME.log.
run() {
    local name=$1
    shift
    (cd "$out" && "${display[@]}" "$loom" --seed 3 --content-dir "$root/content" --data-dir "$data" "$@") \
        > "$out/$name.log" 2>&1
}
# Levels of a pack completed in a row from its first, from the stored progress.
completed() {
    python3 - "$data/prefs.sqlite3" "$1" <<'EOF'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
row = db.execute("SELECT value FROM prefs WHERE key = 'LevelPacks.Save'").fetchone()
packs = json.loads(row[0])["packs"] if row else []
pack = int(sys.argv[2])
levels = packs[pack]["levels"] if len(packs) > pack else []
count = 0
for level in levels:
    if level["stars"] < 0:
        break
    count += 1
print(count)
EOF
}

echo "1 tap GDPRAccept" > "$out/consent.txt"
run consent $pace --frames 60 --script "$out/consent.txt" --screenshot 0:00-consent.png

# The whole pack in one run: a screenshot every 10 s of game time. Should the pack take longer
# than the frames given (harder levels), the next run goes on where the progress left off.
frames=32000
part=1
while [ "$(completed 0)" -lt 80 ]; do
    [ "$part" -le 3 ] || { echo "play-through: pack 0 is not done after 3 runs ($(completed 0) levels)"; exit 1; }
    shots=()
    for ((f = 300; f < frames; f += 600)); do
        shots+=(--screenshot "$f:play-$part-$(printf %05d "$f").png")
    done
    echo "play-through: run $part, from level 1-$(($(completed 0) + 1))"
    run "play-$part" $pace --autoplay --frames $frames "${shots[@]}"
    echo "play-through: $(grep -c 'Level won' "$out/play-$part.log" || true) levels won, pack 0: $(completed 0)/80"
    part=$((part + 1))
done
echo "play-through: pack 1: $(completed 1) levels completed"

# The packs tab, pack 1's panel and its first level started from the panel; then a locked pack.
printf '40 tap LevelPacksToggle\n90 tap PackCard1\n150 tap LevelButton0\n' > "$out/packs.txt"
run packs $pace --frames 260 --script "$out/packs.txt" --screenshot 85:packs-tab.png \
    --screenshot 145:pack-panel.png --screenshot 255:level-from-panel.png
printf '40 tap LevelPacksToggle\n90 tap PackCard2\n' > "$out/locked.txt"
run locked $pace --frames 160 --script "$out/locked.txt" --screenshot 150:locked-pack.png
echo "play-through: screenshots in $out"
