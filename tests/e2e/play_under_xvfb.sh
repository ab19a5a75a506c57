#!/usr/bin/env bash
# The real program in a real X server: the cards are hidden until the start
# button shows them, the controls stand where the window's design puts them,
# and the end button ends the program with success within a second.
# Usage: play_under_xvfb.sh path/to/matching-game [screenshot folder]
set -euo pipefail
game=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"

fail() { echo "FAIL: $*" >&2; exit 1; }

. "$(dirname "$0")/../support/xvfb_display.sh"
start_xvfb || fail "Xvfb did not start"
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    stop_xvfb
}
trap cleanup EXIT

# No sound server here: the game must play on without one.
PULSE_SERVER=unix:/nonexistent QT_QPA_PLATFORM=xcb "$game" 2>"$shots/stderr.txt" &
game_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name 'ヌビラコ' | head -n1) || fail "no game window"
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X origin_y=$Y
[ "$WIDTH" = 579 ] && [ "$HEIGHT" = 622 ] || fail "client area is ${WIDTH}x${HEIGHT}, not 579x622"

shoot() { import -window root "$shots/$1.png"; }
# The colour at a point of the client area, as "r,g,b".
colour_at() {
    convert "$shots/$1.png" -format "%[fx:int(255*p{$((origin_x + $2)),$((origin_y + $3))}.r)],%[fx:int(255*p{$((origin_x + $2)),$((origin_y + $3))}.g)],%[fx:int(255*p{$((origin_x + $2)),$((origin_y + $3))}.b)]" info:
}
# How much the card grid varies: 0 for a plain area.
card_area_spread() {
    convert "$shots/$1.png" -crop "401x425+$((origin_x + 40))+$((origin_y + 152))" +repage -format '%[fx:standard_deviation]' info:
}
click_at() { xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1; }
# Takes screenshot $1 until test $2 holds of it, for up to five seconds: a
# loaded machine may take a while to draw.
shoot_until() {
    local tries
    for tries in $(seq 25); do
        shoot "$1"
        "$2" "$1" && return 0
        sleep 0.2
    done
    return 1
}
spread_below() { awk "BEGIN { exit !($(card_area_spread "$1") < 0.01) }"; }
spread_above() { awk "BEGIN { exit !($(card_area_spread "$1") > 0.05) }"; }
score_box_drawn() { [ "$(colour_at "$1" 508 200)" = "255,192,255" ]; }

shoot_until before-start score_box_drawn || fail "the score box is not light magenta at its place"
spread_below before-start || fail "the card area is not empty before start (spread $(card_area_spread before-start))"

click_at 60 40 # Command1
shoot_until after-start spread_above || fail "the cards did not appear after start (spread $(card_area_spread after-start))"
[ "$(colour_at after-start 400 52)" = "255,255,128" ] || fail "the message box is not light yellow at its place"
[ "$(colour_at after-start 508 340)" = "255,192,192" ] || fail "the tick box is not light pink at its place"

click_at 60 104 # Command2
for _ in $(seq 10); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game still runs a second after the end button"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" = 0 ] || fail "the game ended with status $status"
echo "PASS: start shows the cards, the controls stand at their places, end exits with 0"
