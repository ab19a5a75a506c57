#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What `cmake --install` of a build puts under a fresh prefix: the game, its
# chime, its desktop entry, AppStream metadata, icons and license, and
# nothing else. The entry and the metadata must pass their validators, and
# the installed game, started from the prefix in an X server and with a sound
# server of its own, must find its chime there and open it without a word.
# Usage: install_layout.sh CMAKE BUILD_FOLDER APP_ID
#   CMAKE is the cmake that configured BUILD_FOLDER.
set -euo pipefail
cmake=$1
build=$2
id=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_tree=$(cd "$here/../.." && pwd)
. "$here/../support/game_session.sh"

prefix=$work/prefix

fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"

icon_sizes=(48 64 128 256)
desktop_entry=share/applications/$id.desktop
metainfo=share/metainfo/$id.metainfo.xml
expected=(
    bin/matching-game
    share/matching-game/seikaimusic3.wav
    "$desktop_entry"
    "$metainfo"
    share/doc/matching-game/LICENSE
)
for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done

# Every file that belongs there, and none that does not (a test program, a
# tool, a second copy of the chime).
if ! listing=$(diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)); then
    fail "the installed files differ from those expected (< missing, > not expected):"$'\n'"$listing"
fi
[ -x "$prefix/bin/matching-game" ] || fail "bin/matching-game is not executable"
cmp -s "$prefix/share/matching-game/seikaimusic3.wav" "$source_tree/assets/sound/seikaimusic3.wav" ||
    fail "the installed chime is not the one in assets/sound"
cmp -s "$prefix/share/doc/matching-game/LICENSE" "$source_tree/LICENSE" || fail "the installed license is not LICENSE"
for size in "${icon_sizes[@]}"; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    shown=$(identify -format '%m %wx%h' "$icon") || fail "$icon is not a picture"
    [ "$shown" = "PNG ${size}x${size}" ] || fail "$icon is $shown, not PNG ${size}x${size}"
done

# The entry must launch what was installed, with the installed icon, and let
# the desktop tell the game's window by its class.
entry_value() { sed -n "s/^$1=//p" "$prefix/$desktop_entry"; }
[ -x "$prefix/bin/$(entry_value Exec)" ] || fail "Exec=$(entry_value Exec) names no program in bin/"
[ "$(entry_value Icon)" = "$id" ] || fail "Icon=$(entry_value Icon), not $id"
window_class=$(entry_value StartupWMClass)
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/$metainfo" ||
    fail "the metainfo does not launch $id.desktop"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/$desktop_entry" || fail "desktop-file-validate refused $desktop_entry"
    echo "desktop-file-validate: $desktop_entry is valid"
else
    echo "desktop-file-validate is not installed (desktop-file-utils): the entry was not validated"
fi
command -v appstreamcli >/dev/null || fail "appstreamcli is not installed (appstream)"
appstreamcli validate --no-net "$prefix/$metainfo" || fail "appstreamcli refused $metainfo"
# Across files: the launchable's desktop entry must be there too.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli refused the installed tree"

start_xvfb || fail "Xvfb did not start"
start_pulse || fail "the private sound server did not start"
stderr_file=$work/stderr.txt
PULSE_SERVER=$PULSE_ADDRESS QT_QPA_PLATFORM=xcb "$prefix/bin/matching-game" 2>"$stderr_file" &
game_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --class "^$window_class\$" | head -n1) || true
[ -n "$window" ] || fail "no window of class $window_class; stderr: $(cat "$stderr_file")"

# The game opens its sound before it shows the window, and the open waits for
# the server's stream; so a stream of the game's is there by now if, and only
# if, it read its chime.
streams=$(PULSE_SERVER=$PULSE_ADDRESS pactl list sink-inputs)
grep -q 'application.name = "matching-game"' <<<"$streams" ||
    fail "the game has no stream on the sound server; stderr: $(cat "$stderr_file")"

# The end button, at its place in the window's design.
xdotool mousemove --window "$window" 60 104 click 1
# Only a hang is caught here; how quickly it ends is the end-to-end test's.
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game still runs ten seconds after the end button"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" = 0 ] || fail "the game ended with status $status; stderr: $(cat "$stderr_file")"
if grep -q 'no reward sound' "$stderr_file"; then
    fail "the installed game did not open its chime: $(cat "$stderr_file")"
fi
echo "PASS: the install holds ${#expected[@]} files, valid metadata, and a game that opens its chime"
