#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the game costs while it sits shown with the start button pressed and
# nobody plays: CPU time (utime + stime from /proc/PID/stat) over a quiet
# spell, against the bare window over the same spell, and the peak resident
# memory (VmHWM) of both just before they are ended.
# Usage: idle_cpu.sh GAME BARE_WINDOW SECONDS   (needs DISPLAY; the game's
# sound server is whatever PULSE_SERVER says)
set -euo pipefail
game=$1
bare=$2
seconds=$3
# Lets start-up work (first paints, the sound stream's opening) end before the spell.
warm_up=2

game_pid=
bare_pid=
cleanup() {
    for pid in $game_pid $bare_pid; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

window_of() { timeout 10 xdotool search --sync --onlyvisible --pid "$1" | head -n1; }
# Clock ticks spent by a process, user and system. The command name may hold
# spaces, so the fields are counted after its closing parenthesis.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
peak_mib() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

"$game" 2>/dev/null &
game_pid=$!
"$bare" 2>/dev/null &
bare_pid=$!
game_window=$(window_of "$game_pid")
window_of "$bare_pid" >/dev/null
# The start button (Command1) shows the cards and the message and tick boxes.
xdotool mousemove --window "$game_window" 60 40 click 1
sleep "$warm_up"

hz=$(getconf CLK_TCK)
game_before=$(cpu_ticks "$game_pid")
bare_before=$(cpu_ticks "$bare_pid")
sleep "$seconds"
game_spent=$(($(cpu_ticks "$game_pid") - game_before))
bare_spent=$(($(cpu_ticks "$bare_pid") - bare_before))

share() { awk -v ticks="$1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.3f", 100 * ticks / hz / s }'; }
echo "CPU shown and idle for $seconds s (start pressed), % of one core (resolution $(share 1) %)"
printf '  %-20s %8s\n' game "$(share "$game_spent")" "bare window" "$(share "$bare_spent")"
game_peak=$(peak_mib "$game_pid")
bare_peak=$(peak_mib "$bare_pid")
echo "peak resident memory after the idle spell (VmHWM, MiB)"
printf '  %-20s %8s\n' game "$game_peak" "bare window" "$bare_peak"
printf '  %-20s %+8.1f\n' difference "$(awk -v a="$game_peak" -v b="$bare_peak" 'BEGIN { print a - b }')"
