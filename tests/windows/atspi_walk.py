#!/usr/bin/env python3
"""Walks the editor's windows as a screen reader sees them, through AT-SPI.

Starts the program given (tarvo_show_windows, or any program that announces its windows as it
does: "window NAME<TAB>TITLE" lines, then "ready"), finds it on the accessibility bus and fails
on every interactive control without a name and every window not named by its caption. With
--keys it also presses Space and Enter on a colour swatch with real X key events and expects the
colour chooser to open each time.

Needs an X server and a session bus, and the program on the xcb platform:
    xvfb-run -a dbus-launch --exit-with-session python3 atspi_walk.py PROGRAM [ARGS...]

Each check is a function of the application's accessible tree; a new window or a new kind of
control (the main window, its grid's cells) adds its checks to CHECKS.
"""
import argparse
import os
import subprocess
import sys
import time

import pyatspi

# Roles a user works with: each needs a name a screen reader can say.
INTERACTIVE_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_LINK, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM,
}
WINDOW_ROLES = {pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW}
TIMEOUT = 30.0


def descendants(node, path=()):
    """Every node under `node` with the path of names and roles that leads to it."""
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        here = path + ("%s '%s'" % (child.getRoleName(), child.name),)
        yield child, here
        yield from descendants(child, here)


def check_named_controls(app, windows):
    failures = []
    for node, path in descendants(app):
        if node.getRole() in INTERACTIVE_ROLES and not node.name.strip():
            failures.append("no name: " + " / ".join(path))
    return failures


def check_window_names(app, windows):
    names = sorted(child.name for child in app if child is not None)
    titles = sorted(windows.values())
    if names != titles:
        return ["windows named %s, captions %s" % (names, titles)]
    return []


CHECKS = [check_named_controls, check_window_names]


def start(command):
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    program = subprocess.Popen(command, stdout=subprocess.PIPE, text=True, env=env)
    windows = {}
    for line in program.stdout:
        line = line.rstrip("\n")
        if line == "ready":
            return program, windows
        if line.startswith("window "):
            name, _, title = line[len("window "):].partition("\t")
            windows[name] = title
    raise SystemExit("%s ended before its windows were up" % command[0])


def find_application(pid, count):
    """The program's accessible application once all its windows are on the bus."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount >= count:
                    return app
            except Exception:
                continue
        time.sleep(0.2)
    raise SystemExit("the program's %d windows did not reach the accessibility bus" % count)


def wait_for(predicate, what, seconds=None):
    """Whether the predicate holds within the time; a wait of the full time that fails says so."""
    deadline = time.monotonic() + (seconds or TIMEOUT)
    while time.monotonic() < deadline:
        try:
            if predicate():
                return True
        except Exception:
            pass
        time.sleep(0.1)
    if seconds is None:
        print("timed out waiting for " + what, file=sys.stderr)
    return False


def check_swatch_keys(app, windows):
    """Space and Enter on a focused colour swatch open the colour chooser: real X key events."""
    failures = []
    own = set(windows.values())
    swatch = None
    for node, path in descendants(app):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.description.startswith("#"):
            swatch = node
            break
    if swatch is None:
        return ["no colour swatch found"]
    window = swatch
    while window.getRole() not in WINDOW_ROLES:
        window = window.parent
    # Keys go to the active window: the swatch's is brought to the front first.
    subprocess.run(["xdotool", "search", "--name", "^%s$" % window.name, "windowactivate",
                    "--sync"], check=True)
    for key in ("space", "Return"):
        swatch.queryComponent().grabFocus()
        if not wait_for(lambda: swatch.getState().contains(pyatspi.STATE_FOCUSED),
                        "the swatch's focus"):
            failures.append("the swatch takes no focus")
            break
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        chooser = lambda: [w for w in app if w is not None and w.name not in own]
        if not wait_for(lambda: chooser(), "the colour chooser after " + key):
            failures.append("%s on a swatch opens no colour chooser" % key)
            continue
        # On a loaded machine the chooser may show before the window manager gives it the
        # keyboard; an Escape that reaches the blocked dialog is dropped, so it is sent again.
        for _ in range(10):
            wait_for(lambda: any(w.getState().contains(pyatspi.STATE_ACTIVE) for w in chooser()),
                     "the colour chooser to take the keyboard", seconds=5)
            subprocess.run(["xdotool", "key", "Escape"], check=True)
            if wait_for(lambda: not chooser(), "the colour chooser to close", seconds=3):
                break
        else:
            failures.append("Escape does not close the colour chooser")
            break
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keys", action="store_true", help="also press keys on a swatch")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    program, windows = start(args.command)
    try:
        app = find_application(program.pid, len(windows))
        failures = []
        for check in CHECKS + ([check_swatch_keys] if args.keys else []):
            failures += check(app, windows)
    finally:
        program.terminate()
        program.wait(timeout=10)
    for failure in failures:
        print(failure, file=sys.stderr)
    print("%d windows walked, %d failures" % (len(windows), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
