#!/usr/bin/env python3
"""Walks the editor's windows as a screen reader sees them, through AT-SPI.

Starts the program given (tarvo_show_windows, or any program that announces its windows as it
does: "window NAME<TAB>TITLE" lines, then "ready"), finds it on the accessibility bus and fails
on every interactive control without a name, every table cell not told its column's and row's
header, every image without a description and every window not named by its caption. With --keys
it also presses Space and Enter on a colour swatch with real X key events and expects the colour
chooser to open each time, and drives the main window's zoom, grid and cell editor with real X
keys and the mouse wheel.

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

from checks import first_true

# Roles a user works with: each needs a name a screen reader can say.
INTERACTIVE_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_LINK, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM,
    pyatspi.ROLE_TABLE, pyatspi.ROLE_TOOL_BAR,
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


def check_grid_cells(app, windows):
    """Every cell of a table is told with its column's header and its row's."""
    failures = []
    for table, path in descendants(app):
        if table.getRole() != pyatspi.ROLE_TABLE:
            continue
        grid = table.queryTable()
        unnamed = set()
        for index in range(table.childCount):
            cell = table.getChildAtIndex(index)
            if cell is None or cell.getRole() != pyatspi.ROLE_TABLE_CELL:
                continue
            column = grid.getColumnAtIndex(index)
            header = grid.getColumnHeader(column)
            if header is None or not header.name.strip():
                unnamed.add("column %d" % column)
            row = grid.getRowAtIndex(index)
            header = grid.getRowHeader(row)
            if header is None or not header.name.strip():
                unnamed.add("row %d" % row)
        for what in sorted(unnamed):
            failures.append("a cell of %s is not told its header: %s" % (what, " / ".join(path)))
    return failures


def check_images(app, windows):
    """The pictures of a main window (the chart's preview) are named and described; the dialogs'
    icons are decoration."""
    failures = []
    for window in app:
        if window is None or window.getRole() != pyatspi.ROLE_FRAME:
            continue
        for node, path in descendants(window):
            if node.getRole() == pyatspi.ROLE_IMAGE and not (node.name.strip() and
                                                             node.description.strip()):
                failures.append("an image without a name or a description: " + " / ".join(path))
    return failures


def check_window_names(app, windows):
    names = sorted(child.name for child in app if child is not None)
    titles = sorted(windows.values())
    if names != titles:
        return ["windows named %s, captions %s" % (names, titles)]
    return []


CHECKS = [check_named_controls, check_grid_cells, check_images, check_window_names]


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
    if first_true(predicate, seconds or TIMEOUT, not_ready=Exception):
        return True
    if seconds is None:
        print("timed out waiting for " + what, file=sys.stderr)
    return False


def activate(window):
    """Brings the window to the front, where the keys and clicks that follow go."""
    subprocess.run(["xdotool", "search", "--name", "^%s$" % window.name, "windowactivate",
                    "--sync"], check=True)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(keys), check=True)


def click(node, button=1, modifier=None):
    """A click of the mouse in the middle of the node, as the pointer makes it."""
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    command = ["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2)]
    if modifier:
        command += ["keydown", modifier]
    command += ["click", str(button)]
    if modifier:
        command += ["keyup", modifier]
    subprocess.run(command, check=True)


def opens_and_closes_a_chooser(app, windows, what):
    """The failures of a window other than the program's own opening after the key just sent and
    closing on Escape."""
    own = set(windows.values())
    # The main window's title gains the modified mark once the walk has changed its chart.
    chooser = lambda: [w for w in app if w is not None and w.name not in own and
                       w.name.removesuffix("*") not in own]
    if not wait_for(lambda: chooser(), "the colour chooser after " + what):
        return ["%s opens no colour chooser" % what]
    # On a loaded machine the chooser may show before the window manager gives it the
    # keyboard; an Escape that reaches the blocked dialog is dropped, so it is sent again.
    for _ in range(10):
        wait_for(lambda: any(w.getState().contains(pyatspi.STATE_ACTIVE) for w in chooser()),
                 "the colour chooser to take the keyboard", seconds=5)
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        if wait_for(lambda: not chooser(), "the colour chooser to close", seconds=3):
            return []
    return ["Escape does not close the colour chooser"]


def check_swatch_keys(app, windows):
    """Space and Enter on a focused colour swatch open the colour chooser: real X key events."""
    failures = []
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
    activate(window)
    for name in ("space", "Return"):
        swatch.queryComponent().grabFocus()
        if not wait_for(lambda: swatch.getState().contains(pyatspi.STATE_FOCUSED),
                        "the swatch's focus"):
            failures.append("the swatch takes no focus")
            break
        key(name)
        failures += opens_and_closes_a_chooser(app, windows, name + " on a swatch")
        if failures:
            break
    return failures


def first(node, role, where=lambda n: True):
    for child, path in descendants(node):
        if child.getRole() == role and where(child):
            return child
    return None


def check_main_window_keys(app, windows):
    """The main window's keys, wheel and grid as a user meets them with real X events: the zoom
    keys of the keypad and of the desktop, Ctrl+wheel and fit to window read in the status bar,
    Ctrl+Insert inside an open cell editor, Space on a flag, Enter on a colour, a typed minus."""
    window = next((w for w in app if w is not None and w.name.startswith("TarvoCharts - ")), None)
    if window is None:
        return ["no main window"]
    activate(window)
    failures = []
    zoom = first(first(window, pyatspi.ROLE_STATUS_BAR), pyatspi.ROLE_LABEL,
                 lambda n: n.name.endswith("%"))
    tabs = [first(window, pyatspi.ROLE_PAGE_TAB_LIST).getChildAtIndex(i) for i in range(2)]

    def expect_zoom(label, after):
        if not wait_for(lambda: zoom.name == label, "the zoom at " + label, seconds=5):
            failures.append("%s: the zoom reads %s, not %s" % (after, zoom.name, label))

    click(tabs[1])
    image = first(window, pyatspi.ROLE_IMAGE)
    if not wait_for(lambda: image.getState().contains(pyatspi.STATE_SHOWING), "the preview"):
        return failures + ["the Preview page does not show"]
    for keys, label in [(["KP_Add"], "125%"), (["KP_Subtract"], "100%"),
                        (["KP_Subtract"], "90%"), (["KP_Multiply"], "100%"),
                        (["ctrl+plus"], "125%"), (["ctrl+minus"], "100%"),
                        (["ctrl+equal"], "125%"), (["ctrl+0"], "100%")]:
        key(*keys)
        expect_zoom(label, " ".join(keys))
    click(image, 4, "ctrl")
    expect_zoom("125%", "Ctrl+wheel up")
    click(image, 5, "ctrl")
    expect_zoom("100%", "Ctrl+wheel down")

    # Fit to window, the last button of the Preview page's toolbar, shows the whole chart, and
    # a step larger would not fit.
    bar = [b for b in (first(window, pyatspi.ROLE_TOOL_BAR, lambda n: n.getState().contains(
        pyatspi.STATE_SHOWING)),) if b is not None][0]
    buttons = [c for c, _ in descendants(bar) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    click(buttons[-1])
    wait_for(lambda: zoom.name != "100%", "fit to window", seconds=5)
    box = image.parent.parent.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    shown = image.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if zoom.name == "100%" or shown.width > box.width or shown.height > box.height:
        failures.append("fit to window shows %dx%d in %dx%d at %s" % (
            shown.width, shown.height, box.width, box.height, zoom.name))
    key("KP_Add")
    wait_for(lambda: image.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width >
             shown.width, "a step larger", seconds=5)
    larger = image.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if larger.width <= box.width and larger.height <= box.height:
        failures.append("a step larger than fit to window still fits")

    click(tabs[0])
    table = first(window, pyatspi.ROLE_TABLE)
    grid = table.queryTable()
    if not wait_for(lambda: table.getState().contains(pyatspi.STATE_SHOWING), "the grid"):
        return failures + ["the Data page does not show"]
    # The page's cells take clicks once laid out, and the grid takes the keys once it has the
    # focus.
    title = grid.getAccessibleAt(0, 1)
    wait_for(lambda: title.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width > 0,
             "the grid's cells", seconds=5)
    click(title)
    if not wait_for(lambda: grid.getAccessibleAt(0, 1).getState().contains(pyatspi.STATE_FOCUSED),
                    "the title cell's focus", seconds=5):
        return failures + ["a click on a title cell gives it no focus"]
    key("F2")
    subprocess.run(["xdotool", "type", "x"], check=True)
    key("ctrl+Insert")
    if not wait_for(lambda: grid.nRows == 2, "a new category", seconds=5):
        failures.append("Ctrl+Insert in an open cell editor inserts no category")
    elif not grid.getAccessibleAt(1, 1).name.endswith("x"):
        failures.append("Ctrl+Insert did not write back the edit: %s" %
                        grid.getAccessibleAt(1, 1).name)

    # The current cell, the new category's title, moves onto its gradient flag.
    key(*["Right"] * 5)
    flag = lambda: grid.getAccessibleAt(0, 6).name
    before = flag()
    key("space")
    if not wait_for(lambda: flag() != before, "the flag to toggle", seconds=5):
        failures.append("Space on a flag cell does not toggle it")
    key("Left")
    key("Return")
    failures += opens_and_closes_a_chooser(app, windows, "Enter on a colour cell")

    key("Home", "Right", "minus", "7", "Return")
    if not wait_for(lambda: grid.getAccessibleAt(0, 2).name == "-7", "the typed value", seconds=5):
        failures.append("typing -7 into a value cell gives %s" % grid.getAccessibleAt(0, 2).name)
    if zoom.name == "100%":
        failures.append("the minus typed into the grid zoomed the preview")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keys", action="store_true",
                        help="also press keys on a swatch and in the main window")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    program, windows = start(args.command)
    try:
        app = find_application(program.pid, len(windows))
        failures = []
        for check in CHECKS + ([check_swatch_keys, check_main_window_keys] if args.keys else []):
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
