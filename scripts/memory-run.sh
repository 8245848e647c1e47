#!/bin/bash
# A long scripted session headless, with its memory sampled: every 10 s of game time the tabs are
# switched (packs, marketplace, back to the board), the quit prompt is opened and closed with the
# back key, and autoplay plays level after level. Prints the peak (/usr/bin/time -v) and the
# resident memory per game minute from /proc/PID/status (VmRSS, every 2 s).
#
#   scripts/memory-run.sh [--heap] LOOM DATA_DIR [MINUTES]
#
# DATA_DIR is copied first and left as it was: use a returning player's folder (consent accepted,
# tutorials done, so the tab bar shows). With --heap the game runs with scripts/heap-sampler.c
# loaded (built here with gcc), and each game minute also shows the allocator's main heap: its size,
# the bytes in use in it and the free bytes it keeps, and the bytes in separately mapped blocks.
set -euo pipefail
heap=""
if [ "${1:-}" = "--heap" ]; then
    heap=1
    shift
fi
loom=$1
data=$2
minutes=${3:-10}
frames=$((minutes * 3600))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"

python3 - "$frames" > "$work/script.txt" <<'EOF'
import sys
frames = int(sys.argv[1])
for base in range(0, frames - 600, 600):
    for offset, event in ((0, "key 0"), (100, "tap LevelPacksToggle"), (160, "tap MarketplaceToggle"),
                          (220, "tap GameplayToggle"), (300, "key back"), (380, "key back"),
                          (450, "key 0"), (540, "key 0")):
        print(base + offset, event)
EOF

preload=()
if [ -n "$heap" ]; then
    gcc -O2 -shared -fPIC -o "$work/heap-sampler.so" "$(dirname "$0")/heap-sampler.c" -lpthread
    preload=(env "HEAP_SAMPLES=$work/heap" "LD_PRELOAD=$work/heap-sampler.so")
fi
/usr/bin/time -v "${preload[@]}" "$loom" --headless --data-dir "$work/data" --fixed-dt 0.0166667 --frames "$frames" --autoplay \
    --script "$work/script.txt" > "$work/log" 2>&1 &
timer=$!
pid=""
for _ in $(seq 50); do
    pid=$(pgrep -P "$timer" || true)
    [ -n "$pid" ] && break
    sleep 0.1
done
start=$(date +%s.%N)
while [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; do
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2> /dev/null || true)
    [ -n "$rss" ] && echo "$(date +%s.%N) $start $rss" >> "$work/rss"
    sleep 2
done
status=0
wait "$timer" || status=$?
grep -E "Elapsed|Maximum resident" "$work/log"
echo "levels won: $(grep -c 'Level won' "$work/log" || true), tab changes: $(grep -c 'event: TabChange' "$work/log" || true)"
python3 - "$work/rss" "$minutes" <<'EOF'
import sys
rows = [line.split() for line in open(sys.argv[1])]
rows = [(float(t) - float(s), int(kb) / 1024) for t, s, kb in rows]
minutes = int(sys.argv[2])
minute = rows[-1][0] / minutes  # frames run at a steady pace, so wall time maps onto game time
for m in range(minutes):
    part = [mb for t, mb in rows if m * minute <= t < (m + 1) * minute]
    if part:
        print("game minute %2d: VmRSS mean %.1f MB, max %.1f MB" % (m + 1, sum(part) / len(part), max(part)))
EOF
if [ -n "$heap" ]; then
    python3 - "$work/heap.$pid" "$minutes" <<'EOF'
import sys
rows = [[float(v) for v in line.split()] for line in open(sys.argv[1]) if len(line.split()) == 6]
minutes = int(sys.argv[2])
minute = rows[-1][0] / minutes
for m in range(minutes):
    part = [r for r in rows if m * minute <= r[0] < (m + 1) * minute]
    if part:
        mean = [sum(r[k] for r in part) / len(part) / 1048576 for k in range(1, 6)]
        print("game minute %2d: resident %.1f MB, heap %.1f MB of which in use %.1f MB and free %.1f MB, "
              "mapped blocks %.1f MB" % (m + 1, *mean))
EOF
fi
[ "$status" -eq 0 ] || { echo "loom exited with $status:"; grep "^loom:" "$work/log" || true; exit "$status"; }
