#!/bin/bash
# Headless screenshots and interface dumps of every screen a player meets, with a fixed time step
# and seed, so two builds can be compared byte for byte (a change that should not be visible must
# leave every file the same):
#
#   scripts/screen-shots.sh OUT                # take the set into OUT
#   scripts/screen-shots.sh --compare A B      # cmp every file of set A with set B
#
# Each run gets a fresh data folder; runs after the consent notice start from a player who accepted it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--compare" ]; then
    a=$2 b=$3 differ=0 same=0
    for file in "$a"/*.png "$a"/*.json; do
        name=$(basename "$file")
        if cmp -s "$file" "$b/$name"; then
            same=$((same + 1))
        else
            echo "differs: $name"
            differ=$((differ + 1))
        fi
    done
    echo "screen-shots: $same identical, $differ different"
    [ "$differ" -eq 0 ]
    exit
fi

out=${1:?usage: screen-shots.sh OUT | --compare A B}
loom=${LOOM:-$root/build/app/loom}
# CONTENT: the content folder (the one of the build being compared; this tree's by default).
content=${CONTENT:-$root/content}
[ -x "$loom" ] || { echo "screen-shots: build the game first"; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/*.png "$out"/*.json "$out"/*.log
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME [flags…]: one headless run on a fresh data folder; SCRIPT holds its input lines.
# With ACCEPTED=1 the consent is accepted in an earlier run of the same folder.
run() {
    local name=$1
    shift
    local data=$work/$name
    rm -rf "$data"
    mkdir -p "$data"
    if [ "${ACCEPTED:-1}" = 1 ]; then
        echo "1 tap GDPRAccept" > "$data/accept.txt"
        SDL_VIDEODRIVER=dummy "$loom" --headless --seed 7 --fixed-dt 0.015625 --content-dir "$content" \
            --data-dir "$data/d" --frames 3 --no-analytics --script "$data/accept.txt" ${ACCEPT_NOW:+--now "$ACCEPT_NOW"} \
            > /dev/null 2>&1
    fi
    # PROGRESS: the stored progress of the packs (past the tutorials, which hide the tab bar).
    if [ -n "${PROGRESS:-}" ]; then
        sqlite3 "$data/d/prefs.sqlite3" "INSERT INTO prefs (key, kind, value) VALUES ('LevelPacks.Save', 2, '$PROGRESS') \
            ON CONFLICT(key) DO UPDATE SET value = excluded.value"
    fi
    # SQL: more stored values.
    if [ -n "${SQL:-}" ]; then
        sqlite3 "$data/d/prefs.sqlite3" "$SQL"
    fi
    local script=()
    if [ -n "${SCRIPT:-}" ]; then
        printf '%b' "$SCRIPT" > "$data/script.txt"
        script=(--script "$data/script.txt")
    fi
    (cd "$out" && SDL_VIDEODRIVER=dummy "$loom" --headless --seed 7 --fixed-dt 0.015625 --content-dir "$content" \
        --data-dir "$data/d" --no-analytics "${script[@]}" "$@") > "$out/$name.log" 2>&1 ||
        { echo "screen-shots: run $name failed (see $out/$name.log)"; exit 1; }
}

# The consent notice and, after it is accepted, the splash and the first board.
ACCEPTED=0 SCRIPT="20 tap GDPRAccept\n" run consent --frames 60 \
    --screenshot 5:consent.png --dump-ui 5:consent.json \
    --screenshot 21:splash.png --dump-ui 21:splash.json --screenshot 22:loading.png --dump-ui 22:loading.json --screenshot 59:first-board.png
# The board in the gameplay tab with its head-up display.
run gameplay --frames 80 --screenshot 79:gameplay.png --dump-ui 79:gameplay.json
# The result window after an autoplayed win, and the loading indicator as the next level loads.
run result --level 0:4 --autoplay --frames 400 \
    --screenshot 250:result-250.png --dump-ui 250:result-250.json \
    --screenshot 300:result-300.png --dump-ui 300:result-300.json \
    --screenshot 399:result-399.png --dump-ui 399:result-399.json
# The quit prompt from the back key on the board.
SCRIPT="60 key back\n" run quit --frames 90 --screenshot 89:quit.png --dump-ui 89:quit.json
# Past the tutorials, level 1-5 won with one star.
past='{"packs":[{"levels":[{"stars":0},{"stars":0},{"stars":0},{"stars":0},{"stars":1}]}]}'
# The packs tab, a pack's panel, a level started from it.
PROGRESS=$past SCRIPT="40 tap LevelPacksToggle\n90 tap PackCard0\n150 tap LevelButton4\n" run packs --frames 200 \
    --screenshot 85:packs-tab.png --dump-ui 85:packs-tab.json --screenshot 145:pack-panel.png \
    --dump-ui 145:pack-panel.json --screenshot 199:level-from-panel.png --dump-ui 199:level-from-panel.json
# A locked pack's window.
PROGRESS=$past SCRIPT="40 tap LevelPacksToggle\n90 tap PackCard2\n" run locked --frames 160 \
    --screenshot 150:locked-pack.png --dump-ui 150:locked-pack.json
# The star pack's locked window.
PROGRESS=$past SCRIPT="40 tap LevelPacksToggle\n90 wheel 30\n190 tap StarPackCard\n" run starpack --frames 260 \
    --screenshot 250:star-pack.png --dump-ui 250:star-pack.json
# The shop's placeholder.
PROGRESS=$past SCRIPT="40 tap MarketplaceToggle\n" run shop --frames 90 --screenshot 89:shop.png --dump-ui 89:shop.json
# The interface gallery.
SCRIPT="10 tap VibrationToggle\n" run gallery --scene ui-gallery --frames 31 \
    --screenshot 30:gallery.png --dump-ui 30:gallery.json
# A phone with a notch and a home indicator: the board, the quit prompt, the packs tab.
SCRIPT="50 key back\n" run safe-quit --safe-area 0,90,540,820 --frames 80 \
    --screenshot 30:safe-board.png --dump-ui 30:safe-board.json --screenshot 79:safe-quit.png --dump-ui 79:safe-quit.json
PROGRESS=$past SCRIPT="40 tap LevelPacksToggle\n" run safe-packs --safe-area 0,90,540,820 --frames 90 \
    --screenshot 89:safe-packs.png --dump-ui 89:safe-packs.json
ACCEPTED=0 run safe-consent --safe-area 0,90,540,820 --frames 12 --screenshot 10:safe-consent.png \
    --dump-ui 10:safe-consent.json
# The no-hints offer from the hints button.
PROGRESS=$past SQL="INSERT INTO prefs (key, kind, value) VALUES ('Economy.IsNew', 0, 0), ('Economy.Save', 2, '{\"hints\":0,\"skinItems\":[],\"activeSkin\":\"default\"}') ON CONFLICT(key) DO UPDATE SET value = excluded.value" \
    SCRIPT="30 tap HintsButton\n" run nohints --frames 60 --screenshot 59:nohints.png --dump-ui 59:nohints.json
# The daily bonus the next morning.
PROGRESS=$past ACCEPT_NOW=2027-03-01T10:00 run dailybonus --now 2027-03-02T09:00 --frames 101 \
    --screenshot 100:dailybonus.png --dump-ui 100:dailybonus.json
# The settings window from the head-up display's gear.
PROGRESS=$past SCRIPT="40 tap SettingsButton\n" run settings --frames 101 --screenshot 100:settings.png \
    --dump-ui 100:settings.json
# The level editor's panel.
run editor --scene LevelEditor --frames 30 --screenshot 29:editor.png --dump-ui 29:editor.json
# A landscape window.
run wide --window 960x540 --frames 40 --screenshot 39:wide.png --dump-ui 39:wide.json
echo "screen-shots: $(ls "$out"/*.png | wc -l) screenshots and $(ls "$out"/*.json | wc -l) dumps in $out"
