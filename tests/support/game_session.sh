# SPDX-License-Identifier: MIT
# Sourced by scripts that run the real program in an X server and a sound
# server of their own; it sources xvfb_display.sh and private_pulse.sh.
# Sets work, a scratch folder, and XDG_RUNTIME_DIR, a private runtime folder
# in it (without one Qt warns on stderr). At exit it kills the program whose
# id is in game_pid, if any, stops both servers and removes work.

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_display.sh"
. "$(dirname "${BASH_SOURCE[0]}")/private_pulse.sh"

work=$(mktemp -d)
game_pid=
end_game_session() {
    if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    stop_xvfb
    stop_pulse
    rm -rf "$work"
}
trap end_game_session EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
