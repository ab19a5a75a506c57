#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: idle_cpu.sh GAME BASELINE SECONDS
#   e.g. QT_QPA_PLATFORM=xcb bench/figures/idle_cpu.sh build-bench/bin/matching-game \
#        build-bench/bench/figures/bench_ticking_window 60
# What the user pays while the game sits shown with the start button pressed
# and nobody plays, against BASELINE (bench_ticking_window: the game's
# widgets changed on the game's clock, in plain Qt). The cost is CPU time
# (utime + stime from /proc/PID/stat) over a quiet spell of SECONDS, of the
# program itself and of the work it makes the sound server and the X server
# do. A server's time can only be put down to one client when it has no other,
# so each program runs alone, one after the other, with an Xvfb and a private
# PulseAudio of its own. Also printed: the state of the sound server's sink
# while the game is silent, and the peak resident memory (VmHWM) of both
# programs just before they are ended.
# Needs Xvfb, xdotool, pulseaudio and pactl. It never fails on a figure; it
# exits non-zero only when it cannot measure (no window, a server gone).
set -euo pipefail
# The figures are read and written with a decimal point whatever the locale.
export LC_NUMERIC=C
if [ $# -ne 3 ]; then
    sed -n 's/^# \{0,1\}//; 3,5p' "$0" >&2
    exit 2
fi
game=$1
baseline=$2
seconds=$3
support=$(dirname "$0")/../../tests/support
. "$support/xvfb_display.sh"
. "$support/private_pulse.sh"

# Lets start-up work (first paints, the sound stream's opening) end before the spell.
warm_up=2
window_wait=20

program_pid=
program_log=$(mktemp)
cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    stop_pulse
    stop_xvfb
    rm -f "$program_log"
}
trap cleanup EXIT

die() {
    echo "idle_cpu.sh: $*" >&2
    exit 1
}

# Clock ticks spent by a process, user and system, all its threads. The
# command name may hold spaces, so the fields are counted after its closing
# parenthesis; a process that has died but is not yet reaped still has a stat
# file, so its state field is looked at too.
cpu_ticks() {
    local fields
    fields=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) || die "$2 (pid $1) is gone: nothing to measure"
    awk '$1 ~ /^[ZX]/ { exit 1 } { print $12 + $13 }' <<<"$fields" || die "$2 (pid $1) is gone: nothing to measure"
}
peak_mib() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# A server that does not answer is found out by cpu_ticks, which says so.
sink_states() {
    { PULSE_SERVER=$PULSE_ADDRESS XDG_RUNTIME_DIR=$PULSE_FOLDER pactl list short sinks 2>/dev/null || true; } |
        awk -F '\t' '{ states = states sep $NF; sep = "," } END { print (states == "" ? "unanswered" : states) }'
}

hz=$(getconf CLK_TCK)
declare -A own_ticks sound_ticks x_ticks spell peak sink
# measure NAME PROGRAM [press-start]: runs PROGRAM alone on fresh servers and
# records what it and the servers spent over the spell.
measure() {
    local name=$1 program=$2 press_start=${3:-}
    start_xvfb || die "no X server for $name"
    start_pulse || die "no sound server for $name"
    PULSE_SERVER=$PULSE_ADDRESS "$program" 2>"$program_log" &
    program_pid=$!
    local window
    window=$(timeout "$window_wait" xdotool search --sync --onlyvisible --pid "$program_pid" | head -n1) || true
    if [ -z "$window" ]; then
        kill -0 "$program_pid" 2>/dev/null || die "$name ended before it showed a window; it said: $(cat "$program_log")"
        die "$name showed no window within $window_wait s; it said: $(cat "$program_log")"
    fi
    # The start button (Command1) shows the cards and the message and tick boxes.
    [ -z "$press_start" ] || xdotool mousemove --window "$window" 60 40 click 1
    sleep "$warm_up"

    local own_before sound_before x_before own_after sound_after x_after started quarter
    own_before=$(cpu_ticks "$program_pid" "$name")
    sound_before=$(cpu_ticks "$PULSE_PID" "the sound server")
    x_before=$(cpu_ticks "$XVFB_PID" "the X server")
    started=$EPOCHREALTIME
    # Both spells ask the sound server alike, so the asking costs them the same.
    quarter=$(awk -v s="$seconds" 'BEGIN { print s / 4 }')
    sink[$name]=
    for _ in 1 2 3; do
        sleep "$quarter"
        sink[$name]+="$(sink_states) "
    done
    sleep "$quarter"
    own_after=$(cpu_ticks "$program_pid" "$name")
    sound_after=$(cpu_ticks "$PULSE_PID" "the sound server")
    x_after=$(cpu_ticks "$XVFB_PID" "the X server")
    own_ticks[$name]=$((own_after - own_before))
    sound_ticks[$name]=$((sound_after - sound_before))
    x_ticks[$name]=$((x_after - x_before))
    spell[$name]=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
    peak[$name]=$(peak_mib "$program_pid")

    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    stop_pulse
    stop_xvfb
}

measure game "$game" press-start
measure baseline "$baseline"

# Shares of one core, in %, of the clock ticks given over the named run's spell.
share() { awk -v ticks="$2" -v hz="$hz" -v s="${spell[$1]}" 'BEGIN { printf "%.3f", 100 * ticks / hz / s }'; }
total() { echo $((own_ticks[$1] + sound_ticks[$1] + x_ticks[$1])); }
row() {
    printf '  %-16s %8s %14s %10s %10s\n' "$1" "$(share "$1" "${own_ticks[$1]}")" "$(share "$1" "${sound_ticks[$1]}")" \
        "$(share "$1" "${x_ticks[$1]}")" "$(share "$1" "$(total "$1")")"
}
resolution=$(awk -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.3f", 100 / hz / s }')
echo "CPU shown and silent for $seconds s (start pressed, nobody plays) against $(basename "$baseline"), each alone"
echo "on its own Xvfb and sound server, % of one core (resolution $resolution %, one clock tick)"
printf '  %-16s %8s %14s %10s %10s\n' "" own "sound server" "X server" total
row game
row baseline
printf '  %-16s %8s %14s %10s %+10.3f\n' difference "" "" "" \
    "$(awk -v a="$(share game "$(total game)")" -v b="$(share baseline "$(total baseline)")" 'BEGIN { print a - b }')"
echo "sink state while silent: ${sink[game]% }"
echo "  (during the baseline's spell, which plays nothing: ${sink[baseline]% })"

echo "peak resident memory after the idle spell (VmHWM, MiB)"
printf '  %-20s %8s\n' game "${peak[game]}" baseline "${peak[baseline]}"
printf '  %-20s %+8.1f\n' difference "$(awk -v a="${peak[game]}" -v b="${peak[baseline]}" 'BEGIN { print a - b }')"
