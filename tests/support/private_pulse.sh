# SPDX-License-Identifier: MIT
# Sourced by scripts that need a sound server of their own: a private
# PulseAudio daemon with one null sink, in a private runtime folder, so it
# never meets a desktop's own server and nothing reaches a speaker.
# start_pulse: starts it, waits until it answers, sets PULSE_PID and
#   PULSE_ADDRESS (the value for a client's PULSE_SERVER).
# kill_pulse: ends it at once, as a crash would.
# stop_pulse: ends it and removes its folder; safe to call twice.

start_pulse() {
    PULSE_FOLDER=$(mktemp -d)
    # The daemon refuses a runtime folder that others may read.
    chmod 700 "$PULSE_FOLDER"
    PULSE_ADDRESS="unix:$PULSE_FOLDER/native"
    env -u PULSE_SERVER -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$PULSE_FOLDER" HOME="$PULSE_FOLDER" \
        pulseaudio --daemonize=no --system=false -n --exit-idle-time=-1 --use-pid-file=false --log-level=error \
        --load="module-null-sink sink_name=test rate=44100 channels=1 format=s16le" \
        --load="module-suspend-on-idle" \
        --load="module-native-protocol-unix socket=$PULSE_FOLDER/native auth-anonymous=1" \
        >/dev/null 2>"$PULSE_FOLDER/daemon.log" &
    PULSE_PID=$!
    # A cold start on a loaded machine takes a second or two; more means it is broken.
    local waited
    for waited in $(seq 150); do
        if [ -S "$PULSE_FOLDER/native" ] && PULSE_SERVER=$PULSE_ADDRESS XDG_RUNTIME_DIR="$PULSE_FOLDER" pactl info >/dev/null 2>&1; then
            return 0
        fi
        kill -0 "$PULSE_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "pulseaudio did not come up: $(cat "$PULSE_FOLDER/daemon.log")" >&2
    stop_pulse
    return 1
}

kill_pulse() {
    if [ -n "${PULSE_PID:-}" ]; then
        kill -KILL "$PULSE_PID" 2>/dev/null || true
        wait "$PULSE_PID" 2>/dev/null || true
        PULSE_PID=
    fi
}

stop_pulse() {
    if [ -n "${PULSE_PID:-}" ]; then
        kill "$PULSE_PID" 2>/dev/null || true
        wait "$PULSE_PID" 2>/dev/null || true
        PULSE_PID=
    fi
    if [ -n "${PULSE_FOLDER:-}" ]; then
        rm -rf "$PULSE_FOLDER"
        PULSE_FOLDER=
    fi
}
