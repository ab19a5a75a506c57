#!/bin/sh
# SPDX-License-Identifier: MIT
#
# Makes assets/sound/seikaimusic3.wav, the chime heard on a correct pick: a
# bright rising C6-E6-G6, each note a bell-like tone (fundamental plus a soft
# octave partial) that rings down, 0.8 s in all, mono 44.1 kHz 16-bit.
#
# Usage: tools/make_reward_sound.sh [output.wav]
# Needs sox (Debian: apt-get install sox). The output is the same bytes on
# every run: sine synthesis is exact and dither is off.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../assets/sound/seikaimusic3.wav"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100
note_length=0.56   # each note rings this long before it has died away
note_gap=0.12      # the next note starts this much later
total=0.8
fade_out=0.15
peak_db=-3         # headroom so that the mixed notes never clip

synth() { sox -D -n -r "$rate" -b 16 -c 1 "$@"; }

note() { # name frequency delay
    synth "$work/$1-low.wav" synth "$note_length" sine "$2" fade p 0.004 "$note_length" 0.5
    synth "$work/$1-high.wav" synth "$note_length" sine "$(awk "BEGIN { print $2 * 2 }")" \
        fade p 0.002 "$note_length" 0.53 vol 0.25
    sox -D -m "$work/$1-low.wav" "$work/$1-high.wav" "$work/$1.wav" pad "$3"
}

note c 1046.50 0
note e 1318.51 "$note_gap"
note g 1567.98 "$(awk "BEGIN { print $note_gap * 2 }")"

sox -D -m "$work/c.wav" "$work/e.wav" "$work/g.wav" -b 16 "$work/mix.wav" \
    trim 0 "$total" fade t 0 "$total" "$fade_out" gain -n "$peak_db"
mkdir -p "$(dirname "$out")"
mv "$work/mix.wav" "$out"
echo "wrote $out"
