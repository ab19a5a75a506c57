#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program in a real X server: the cards are hidden until the start
# button shows them, the controls stand where the window's design puts them,
# a double-click on the right card scores once, and the end button ends the
# program with success within a second.
# Usage: play_under_xvfb.sh path/to/matching-game [screenshot folder]
set -euo pipefail
game=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Client-area places of the window's design, in pixels, as "WxH+X+Y".
card_grid=401x425+40+152
score_box=89x81+464+160
end_button=105x49+8+80
target=96x88+192+40
card_lefts=(40 144 248 352)
card_tops=(152 240 328 416 504)
card_sizes=(87x72 89x77 88x80 89x76 86x75 89x71 92x73 89x73 89x73 86x75
            88x77 89x73 89x73 89x73 89x73 89x73 89x73 89x73 89x73 89x73)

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

# An area of the client area, "WxH+X+Y", as the same area of the screen.
on_screen() {
    local size=${1%%+*} x y
    IFS=+ read -r _ x y <<<"$1"
    echo "$size+$((origin_x + x))+$((origin_y + y))"
}
shoot() { import -window root "$shots/$1.png"; }
# The colour at a point of the client area, as "r,g,b".
colour_at() {
    convert "$shots/$1.png" -format "%[fx:int(255*p{$((origin_x + $2)),$((origin_y + $3))}.r)],%[fx:int(255*p{$((origin_x + $2)),$((origin_y + $3))}.g)],%[fx:int(255*p{$((origin_x + $2)),$((origin_y + $3))}.b)]" info:
}
# How much the card grid varies: 0 for a plain area.
card_area_spread() {
    convert "$shots/$1.png" -crop "$(on_screen "$card_grid")" +repage -format '%[fx:standard_deviation]' info:
}
# Whether area $3 of the client area is the same to the pixel in screenshots $1 and $2.
same_in() {
    local area
    area=$(on_screen "$3")
    [ "$(compare -metric AE "$shots/$1.png[$area]" "$shots/$2.png[$area]" null: 2>&1 || true)" = 0 ]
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

# A double-click on a card is one click. The score is read by comparing the
# score box, pixel for pixel, with the box holding a 0 and a 1 typed in here:
# the game adds to whatever number the box holds.
unfocused_frame=$(colour_at after-start 464 200)
score_box_unfocused() { [ "$(colour_at "$1" 464 200)" = "$unfocused_frame" ]; }
# Types digit $1 into the score box in place of what it holds, then clicks
# the start button, which changes nothing once the game is shown, so that the
# box loses the focus and its blinking cursor.
type_score() {
    xdotool mousemove $((origin_x + 508)) $((origin_y + 200)) click --delay 0 1 key ctrl+a "$1" \
        mousemove $((origin_x + 60)) $((origin_y + 40)) click --delay 0 1
}
# Every step of type_score but the last leaves the box framed as focused.
score_newly_typed() { score_box_unfocused "$1" && ! same_in "$1" "$score_before_typing" "$score_box"; }
score_before_typing=after-start
type_score 1
shoot_until score-1 score_newly_typed || fail "the score box did not take the 1 typed in"
score_before_typing=score-1
type_score 0
shoot_until score-0 score_newly_typed || fail "the score box did not take the 0 typed in"
score_is_0() { same_in "$1" score-0 "$score_box"; }

# Shoots until the cards change places, which they do only as a turn starts,
# then once more, so that no half-drawn turn is read. A turn lasts 1.8 s; a
# hundred screenshots take longer than two.
turn_wait_shots=100
wait_for_turn() {
    local tries
    shoot "$1-before"
    for tries in $(seq "$turn_wait_shots"); do
        shoot "$1"
        if ! same_in "$1" "$1-before" "$card_grid"; then
            shoot "$1"
            return 0
        fi
    done
    return 1
}
card_area() { echo "${card_sizes[$1]}+${card_lefts[$1 % 4]}+${card_tops[$1 / 4]}"; }
# The card that shows the target's picture in screenshot $1: each control
# stretches its picture to its own size, so the card whose picture shrunk to
# 12x12 comes nearest to the target's shrunk the same way.
right_card() {
    local thumbnails=() area card
    for area in "$target" $(for card in "${!card_sizes[@]}"; do card_area "$card"; done); do
        thumbnails+=('(' mpr:shot -crop "$(on_screen "$area")" +repage -resize '12x12!' ')')
    done
    convert "$shots/$1.png" -write mpr:shot +delete "${thumbnails[@]}" -append -depth 8 txt:- |
        awk -F'[,:() ]+' -v cards=${#card_sizes[@]} '
        /^#/ { next }
        { x = $1; y = $2 % 12; picture = int($2 / 12)
          if (picture == 0) { r[x, y] = $3; g[x, y] = $4; b[x, y] = $5; next }
          distance[picture - 1] += ($3 - r[x, y]) ^ 2 + ($4 - g[x, y]) ^ 2 + ($5 - b[x, y]) ^ 2 }
        END { best = 0
              for (card = 1; card < cards; card++) if (distance[card] < distance[best]) best = card
              print best }'
}
# Double-clicks card $1 as X delivers a real double-click, two clicks 50 ms
# apart, then presses Tab, which moves the focus from the start button to the
# end button: once the end button shows the focus, the game has handled both
# clicks.
double_click_then_tab() {
    local size=${card_sizes[$1]}
    xdotool mousemove $((origin_x + ${card_lefts[$1 % 4]} + ${size%x*} / 2)) $((origin_y + ${card_tops[$1 / 4]} + ${size#*x} / 2)) \
        click --repeat 2 --delay 50 1 key Tab
}
end_button_focused() { ! same_in "$1" after-start "$end_button"; }
end_button_left_alone() { same_in "$1" after-start "$end_button"; }

# Each round double-clicks the right card as a turn starts, from a score of 0:
# the score becomes 1, or stays 0 if the turn has ended first, which only a
# loaded machine could let happen; it never becomes 2. One round of two must
# score.
scored=0
for round in 1 2; do
    wait_for_turn "turn-$round" || fail "no turn started within $turn_wait_shots screenshots"
    card=$(right_card "turn-$round")
    double_click_then_tab "$card"
    shoot_until "turn-$round-clicked" end_button_focused || fail "the Tab after the double-click did not reach the end button"
    if same_in "turn-$round-clicked" score-1 "$score_box"; then
        scored=$((scored + 1))
    elif ! score_is_0 "turn-$round-clicked"; then
        fail "a double-click on card $card made the score neither 0 nor 1 (turn-$round-clicked.png)"
    fi
    xdotool key shift+Tab
    shoot_until "turn-$round-unfocused" end_button_left_alone || fail "Shift+Tab did not take the focus back from the end button"
    type_score 0
    shoot_until "turn-$round-reset" score_is_0 || fail "the score box did not take the 0 typed in"
done
[ "$scored" -ge 1 ] || fail "neither double-click on the card holding the target's picture scored"

click_at 60 104 # Command2
for _ in $(seq 10); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game still runs a second after the end button"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" = 0 ] || fail "the game ended with status $status"
echo "PASS: start shows the cards, the controls stand at their places, a double-click on the right card scores 1 ($scored of 2 rounds), end exits with 0"
