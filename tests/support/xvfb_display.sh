# SPDX-License-Identifier: MIT
# Sourced by scripts that need an X display of their own.
# start_xvfb: starts a private Xvfb, exports DISPLAY and sets XVFB_PID.
# stop_xvfb: ends it; safe to call twice.

# -noreset: an X server resets when its last client leaves, and refuses
# clients while it does; a game starting just then could not connect.
# Xvfb picks a free display itself (-displayfd), but two servers starting at
# once on one machine (two test runs side by side) can both pick the same
# number: the loser has already reported it and then exits. So a display
# counts as ours only once a client has connected to our server, and a lost
# race is a new pick, a few times at most.
start_xvfb() {
    local pick
    for pick in 1 2 3; do
        if start_one_xvfb && xvfb_answers; then
            return 0
        fi
        stop_xvfb
    done
    echo "Xvfb did not start" >&2
    return 1
}

start_one_xvfb() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 5 -screen 0 800x700x24 -nolisten tcp -noreset 5>"$display_file" 2>/dev/null &
    XVFB_PID=$!
    # Xvfb writes its display number once it accepts clients.
    local waited
    for waited in $(seq 200); do
        grep -q . "$display_file" && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.025
    done
    if ! grep -q . "$display_file"; then
        rm -f "$display_file"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$display_file")"
    rm -f "$display_file"
}

# Our server is alive and a client reaches it on DISPLAY.
xvfb_answers() {
    kill -0 "$XVFB_PID" 2>/dev/null && xdotool getdisplaygeometry >/dev/null 2>&1 && kill -0 "$XVFB_PID" 2>/dev/null
}

stop_xvfb() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}
