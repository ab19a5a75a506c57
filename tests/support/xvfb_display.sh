# SPDX-License-Identifier: MIT
# Sourced by scripts that need an X display of their own.
# start_xvfb: starts a private Xvfb, exports DISPLAY and sets XVFB_PID.
# stop_xvfb: ends it; safe to call twice.

start_xvfb() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 5 -screen 0 800x700x24 -nolisten tcp 5>"$display_file" 2>/dev/null &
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
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$display_file")"
    rm -f "$display_file"
}

stop_xvfb() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}
