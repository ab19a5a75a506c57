#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program when its reward sound cannot be played: a missing file, a
# file that is not a wave file, cut files, files whose headers claim hours of
# sound, no sound server, a server that dies while the game runs. Each case
# plays in an X server of its own: start, cards clicked, end. The game must
# end with status 0 within a second of the end button, and tell the player's
# terminal exactly one line about the sound, the one for that fault, and
# nothing else.
# Usage: fault_runs.sh GAME GOOD_WAVE_FILE
#   GAME is the shipped executable. Each case runs a copy of it from a
#   scratch prefix made anew, where it finds that case's sound file as an
#   installed game finds its chime: in ../share/matching-game beside its bin.
set -euo pipefail
game=$1
good_wave=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../support/game_session.sh"

prefix=$work/prefix
sound_folder=$prefix/share/matching-game
sound_file=$sound_folder/seikaimusic3.wav
# Under the leak checker, the list of suppressions used is no fault; a leak
# report still is.
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0

# Client-area points of the window's design, in pixels.
start_button=(60 40)
end_button=(60 104)
card_columns=(80 184 288 392)
card_rows=(187 275 363 451 539)
score_box_size=89x81
score_box_x=464
score_box_y=160
# The timer's first turn starts 1.8 s after the window opens; before it no
# card holds the target's picture.
first_turn_s=2.0
# The end button must end the program within this.
exit_within_tenths=10

failed=0
fail() {
    echo "FAIL [$case_name]: $*" >&2
    failed=1
}

# xdotool waits 100 ms after each click unless told otherwise.
click_at() { xdotool mousemove --window "$window" "$1" "$2" click --delay 0 1; }

# Sets window to the game's, once shown; xdotool's own --sync polls only twice a second.
# Empty when the game never showed one or ended first, which the case reports.
wait_for_window() {
    local tries
    window=
    for tries in $(seq 400); do
        window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n1) || true
        [ -n "$window" ] && return
        kill -0 "$game_pid" 2>/dev/null || return 0
        sleep 0.05
    done
}

# Every card once, in one xdotool call so that the round is quick.
click_every_card() {
    local moves=() row column
    for row in "${card_rows[@]}"; do
        for column in "${card_columns[@]}"; do
            moves+=(mousemove --window "$window" "$column" "$row" click --delay 0 1)
        done
    done
    xdotool "${moves[@]}"
}

# Two rounds back to back: a turn lasts 1.8 s and both rounds take far less,
# so at most one turn change falls among them and one round at least sees a
# single layout, in which one card is the right one.
click_every_card_twice() {
    click_every_card
    click_every_card
}

score_box_shot() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${score_box_size}+$((X + score_box_x))+$((Y + score_box_y))" "$1"
}

# How each case fills the sound folder.
fill_missing() { :; }
fill_not_wave() { printf 'This is a note about the chime, not the chime.\n' >"$sound_file"; }
# The RIFF header promises the whole sound; half of the data is there.
fill_cut_in_data() { head -c $(($(stat -c %s "$good_wave") / 2)) "$good_wave" >"$sound_file"; }
fill_cut_in_header() { head -c 20 "$good_wave" >"$sound_file"; }
fill_good() { cp "$good_wave" "$sound_file"; }

# Headers written byte by byte, for files no well-behaved writer makes; all
# hold 16-bit stereo at 44100 Hz.
little_endian() {
    local value=$1 bytes=$2 i
    for ((i = 0; i < bytes; i++)); do
        printf '%b' "\\x$(printf %02x $(((value >> (8 * i)) & 255)))"
    done
}
format_chunk() {
    printf 'fmt '
    little_endian 16 4
    little_endian 1 2
    little_endian 2 2
    little_endian 44100 4
    little_endian 176400 4
    little_endian 4 2
    little_endian 16 2
}
wave_header() {
    printf 'RIFF'
    little_endian $((36 + $1)) 4
    printf 'WAVE'
    format_chunk
    printf 'data'
    little_endian "$1" 4
}
# RF64 keeps its lengths in a 'ds64' chunk and all ones in the RIFF fields.
rf64_header() {
    printf 'RF64'
    little_endian 0xFFFFFFFF 4
    printf 'WAVE'
    printf 'ds64'
    little_endian 28 4
    little_endian $((72 + $1)) 8
    little_endian "$1" 8
    little_endian $(($1 / 4)) 8
    little_endian 0 4
    format_chunk
    printf 'data'
    little_endian 0xFFFFFFFF 4
}
claim_bytes=$((64 << 30))
rf64_header_bytes=80
wave_header_bytes=44
# As large as the header says, but a hole on disk: what is there reads as silence.
fill_huge_claim() {
    rf64_header "$claim_bytes" >"$sound_file"
    truncate -s $((rf64_header_bytes + claim_bytes)) "$sound_file" 2>/dev/null ||
        skip_reason="the file system keeps no file of 64 GiB with a hole in it"
}
fill_lying_header() { { rf64_header "$claim_bytes"; head -c 4096 /dev/zero; } >"$sound_file"; }
fill_gigabyte_of_silence() {
    wave_header $((1 << 30)) >"$sound_file"
    truncate -s $((wave_header_bytes + (1 << 30))) "$sound_file" 2>/dev/null ||
        skip_reason="the file system keeps no file of 1 GiB with a hole in it"
}

# How each case plays: "to a right card" presses start, waits for the first
# turn and clicks until a card was right, so that the game has asked for its
# sound; "server dies" then kills the sound server and clicks on.
play_to_a_right_card() {
    click_at "${start_button[@]}"
    sleep "$first_turn_s"
    score_box_shot "$work/score-before.png"
    click_every_card_twice
    sleep 0.2
    score_box_shot "$work/score-after.png"
    if [ "$(compare -metric AE "$work/score-before.png" "$work/score-after.png" null: 2>&1 || true)" = 0 ]; then
        fail "no click was right, so the game never asked for its sound"
    fi
}

play_server_dies() {
    play_to_a_right_card
    kill_pulse
    sleep 0.3
    click_every_card_twice
    sleep 0.3
}

run_case() {
    local server=$2 fill=$3 play=$4 expected=$5
    case_name=$1
    rm -rf "$prefix"
    mkdir -p "$prefix/bin" "$sound_folder"
    cp "$game" "$prefix/bin/matching-game"
    skip_reason=
    "fill_$fill"
    if [ -n "$skip_reason" ]; then
        echo "SKIP [$case_name]: $skip_reason"
        return
    fi

    start_xvfb
    local pulse_server="unix:$work/no-server-here"
    if [ "$server" = daemon ]; then
        start_pulse
        pulse_server=$PULSE_ADDRESS
    fi
    local stderr_file="$work/$case_name.stderr"
    PULSE_SERVER=$pulse_server QT_QPA_PLATFORM=xcb "$prefix/bin/matching-game" 2>"$stderr_file" &
    game_pid=$!
    wait_for_window
    if [ -z "$window" ]; then
        fail "no game window"
    else
        "play_$play"
        click_at "${end_button[@]}"
        local tenths
        for tenths in $(seq "$exit_within_tenths"); do
            kill -0 "$game_pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$game_pid" 2>/dev/null; then
            fail "the game still runs a second after the end button"
            kill -KILL "$game_pid" 2>/dev/null || true
        fi
    fi
    local status=0
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" = 0 ] || fail "the game ended with status $status"

    local warnings
    warnings=$(grep -c '^matching-game: no reward sound: ' "$stderr_file" || true)
    [ "$warnings" = 1 ] || fail "$warnings warnings about the sound instead of one"
    grep -Eq "^matching-game: no reward sound: .*($expected)" "$stderr_file" || fail "the warning is not about: $expected"
    # Anything else there is a fault: a sanitizer's report, a Qt warning about
    # threads or objects, a second complaint.
    [ "$(wc -l <"$stderr_file")" = 1 ] || fail "more on stderr than the one warning"
    if [ "$failed" = 1 ]; then
        echo "--- stderr of [$case_name]:" >&2
        cat "$stderr_file" >&2
        exit 1
    fi
    stop_pulse
    stop_xvfb
    echo "PASS [$case_name]: $(cat "$stderr_file")"
}

#        case             server   fill            play            what the one warning says
run_case missing-file     none     missing         to_a_right_card "there is no file $sound_file"
run_case not-a-wave-file  none     not_wave        to_a_right_card 'cannot read|not a wave file'
run_case cut-in-the-data  none     cut_in_data     to_a_right_card 'cut short'
run_case cut-in-header    none     cut_in_header   to_a_right_card 'cannot read|cut short|holds no sound'
run_case huge-claim       none     huge_claim      to_a_right_card 'too long for a reward sound: 108 h 13 min, the limit is 1 min'
run_case lying-header     none     lying_header    to_a_right_card 'too long for a reward sound: 108 h 13 min, the limit is 1 min'
run_case silent-gigabyte  none     gigabyte_of_silence to_a_right_card 'too long for a reward sound: 1 h 42 min, the limit is 1 min'
run_case no-sound-server  none     good            to_a_right_card 'sound server'
run_case server-dies      daemon   good            server_dies     'sound server (went away|closed the stream|took no more)'
echo "PASS: every sound fault leaves one warning and a game that ends cleanly"
