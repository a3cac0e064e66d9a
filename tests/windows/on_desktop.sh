#!/bin/sh
# Runs a command on a desktop of its own: a virtual X server (its screen in $TARVO_SCREEN, by
# default 1920x1200 at 24 bits) with the openbox window manager and a session bus, as the
# program meets them on a real desktop. The command's exit status is the script's. The server
# picks a free display itself, so several such runs may start at once.
set -eu
work=$(mktemp -d)
cleanup() {
    [ -z "${wm:-}" ] || kill "$wm" 2>/dev/null || true
    [ -z "${server:-}" ] || kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# Waits for a condition by the clock, not by a count of tries: a loaded machine may take many
# seconds to start a server, and only one that never comes up is a failure.
wait_until() {
    deadline=$(($(date +%s) + ${TARVO_DESKTOP_START_SECONDS:-120}))
    until eval "$1"; do
        [ "$(date +%s)" -lt "$deadline" ] || {
            echo "on_desktop: $2 did not start" >&2
            cat "$work"/*.log >&2 2>/dev/null || true
            exit 1
        }
        sleep 0.05
    done
}

Xvfb -displayfd 3 -screen 0 "${TARVO_SCREEN:-1920x1200x24}" -nolisten tcp 3>"$work/display" \
    >"$work/server.log" 2>&1 &
server=$!
wait_until '[ -s "$work/display" ]' "the X server"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

openbox >"$work/wm.log" 2>&1 &
wm=$!
# Windows shown before the manager is up would not be managed as the user sees them.
wait_until 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' \
    "the window manager"

status=0
dbus-launch --exit-with-session "$@" || status=$?
exit "$status"
