#!/usr/bin/env bash
# start_and_quit.sh EDITOR [ARGUMENT...]: on the X display of $DISPLAY (tests/windows/on_desktop.sh
# makes one), starts the editor, waits for its window, prints the window's title, closes it with
# Alt+F4 as a user does, and exits with the editor's status; with 124 when the window does not
# show or the editor does not end within a minute.
set -u
"$@" &
editor=$!
give_up() {
  kill -9 "$editor" 2>/dev/null
  exit 124
}
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$editor" --class tarvocharts \
  2>/dev/null | head -n 1)
[ -n "$window" ] || give_up
xdotool getwindowname "$window"
xdotool windowactivate --sync "$window" && xdotool key --clearmodifiers alt+F4 || give_up
for _ in $(seq 600); do
  if ! kill -0 "$editor" 2>/dev/null; then
    wait "$editor"
    exit $?
  fi
  sleep 0.1
done
give_up
