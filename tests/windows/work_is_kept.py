#!/usr/bin/env python3
"""The editor from outside, with real X events on a desktop of its own: nothing typed is lost.

  - A typed value, Ctrl+Z and Ctrl+S give the original file; Ctrl+Shift+Z and Ctrl+Y bring the
    value back.
  - Alt+1 (a recent file) and a file dropped from another program ask before they replace a
    modified chart; Escape keeps the chart.
  - An editor killed with SIGKILL after the copy interval, or ended with SIGTERM at once, leaves
    a copy that the next start offers; "Восстановить" brings it back and Ctrl+S saves it over the
    original file.

Every wait is for an outcome (a window's title, a file's contents, a process's end), never a
fixed time, so that it holds on a loaded machine. Run inside tests/windows/on_desktop.sh:

    on_desktop.sh python3 work_is_kept.py EDITOR RENDERER DRAG_FILE
"""
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from checks import first_true

TIMEOUT = float(os.environ.get("TARVO_WAIT", "60"))
EDITOR, RENDERER, DRAG_FILE = sys.argv[1:4]


class Failure(Exception):
    pass


def wait_for(what, test):
    value = first_true(test, TIMEOUT, 0.05)
    if not value:
        raise Failure(what + " did not happen")
    return value


def xdotool(*args):
    run = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    return run.stdout.strip() if run.returncode == 0 else ""


def window_named(pid, name):
    """The first window of the process whose title matches the pattern, or nothing."""
    found = xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name", name)
    return found.split("\n")[0] if found else ""


def read(path):
    with open(path, "rb") as file:
        return file.read()


class Session:
    """A home of its own: state, configuration and a folder of charts; the editor runs from a
    folder of its own too, so that the settings file beside it is this session's."""

    def __init__(self, interval=None):
        self.root = tempfile.mkdtemp(prefix="work-is-kept-", dir=os.getcwd())
        self.state = os.path.join(self.root, "state")
        self.recovery = os.path.join(self.state, "TarvoCharts", "recovery")
        bin_dir = os.path.join(self.root, "bin")
        os.makedirs(bin_dir)
        self.program = os.path.join(bin_dir, "tarvocharts")
        try:
            os.link(EDITOR, self.program)
        except OSError:
            shutil.copy2(EDITOR, self.program)
        self.env = dict(os.environ, HOME=os.path.join(self.root, "home"), XDG_STATE_HOME=self.state,
                        XDG_CONFIG_HOME=os.path.join(self.root, "config"),
                        XDG_CACHE_HOME=os.path.join(self.root, "cache"), QT_QPA_PLATFORM="xcb",
                        LANG="ru_RU.UTF-8", LC_ALL="", LANGUAGE="")
        self.settings = "[Main]\r\n" + ("" if interval is None else
                                        "RecoveryInterval=%d\r\n" % interval)
        self.write_settings()

    def write_settings(self, more=""):
        text = (self.settings + more).encode("utf-8")
        config = os.path.join(self.root, "config", "TarvoCharts")
        os.makedirs(config, exist_ok=True)
        for path in (self.program + ".ini", os.path.join(config, "TarvoCharts.ini")):
            with open(path, "wb") as file:
                file.write(text)

    def chart(self, name):
        path = os.path.join(self.root, name)
        subprocess.run([RENDERER, "--new", "--save", path], check=True, env=self.env)
        return path

    def copies(self):
        return glob.glob(os.path.join(self.recovery, "*.dtx"))

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


class Editor:
    def __init__(self, session, *files):
        self.process = subprocess.Popen([session.program, *files], env=session.env)
        self.window = wait_for("the editor's window",
                               lambda: window_named(self.process.pid, "^TarvoCharts - "))

    def to_grid(self):
        """The page tabs hold the focus as the window opens; Tab goes on to the grid, on the
        first category's title."""
        self.keys("Tab")

    def title(self):
        return xdotool("getwindowname", self.window)

    def wait_title(self, title):
        wait_for("the title %r (it is %r)" % (title, self.title()), lambda: self.title() == title)

    def keys(self, *keys):
        xdotool("windowactivate", "--sync", self.window)
        for key in keys:
            xdotool("key", "--clearmodifiers", key)

    def type(self, text):
        xdotool("windowactivate", "--sync", self.window)
        xdotool("type", "--clearmodifiers", text)

    def dialog(self, name):
        return wait_for("the window %r" % name, lambda: window_named(self.process.pid, name))

    def gone(self, name):
        wait_for("the end of the window %r" % name,
                 lambda: not window_named(self.process.pid, name))

    def end(self, how):
        self.process.send_signal(how)
        return self.process.wait(timeout=TIMEOUT)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def undo_and_redo():
    session = Session()
    try:
        original = session.chart("original.dtx")
        before = read(original)
        editor = Editor(session, original)
        try:
            editor.wait_title("TarvoCharts - original.dtx")
            editor.to_grid()
            editor.keys("Right")
            editor.type("7")
            editor.keys("Return")
            editor.wait_title("TarvoCharts - original.dtx*")
            editor.keys("ctrl+z")
            editor.wait_title("TarvoCharts - original.dtx")
            for redo in ("ctrl+shift+z", "ctrl+y"):
                editor.keys(redo)
                editor.wait_title("TarvoCharts - original.dtx*")
                editor.keys("ctrl+s")
                editor.wait_title("TarvoCharts - original.dtx")
                if b"Sample1=7\r\n" not in read(original):
                    raise Failure(redo + " did not bring the value back")
                editor.keys("ctrl+z")
                editor.wait_title("TarvoCharts - original.dtx*")
                editor.keys("ctrl+s")
                editor.wait_title("TarvoCharts - original.dtx")
                if read(original) != before:
                    raise Failure("ctrl+z and ctrl+s did not give the original file")
        finally:
            editor.kill()
    finally:
        session.close()


def replacing_asks_first():
    session = Session()
    try:
        other = session.chart("other.dtx")
        session.write_settings("[MRU]\r\nFile1=%s\r\n" % other)
        editor = Editor(session)
        try:
            editor.to_grid()
            editor.type("Z")
            editor.keys("Return")
            editor.wait_title("TarvoCharts - Без имени*")
            for way in ("alt+1", "drop"):
                if way == "alt+1":
                    editor.keys("alt+1")
                    box = editor.dialog("^TarvoCharts$")
                else:
                    box = drop(editor, other)
                xdotool("windowactivate", "--sync", box)
                xdotool("key", "Escape")
                editor.gone("^TarvoCharts$")
                if editor.title() != "TarvoCharts - Без имени*":
                    raise Failure("%s replaced the chart after Cancel: %s" % (way, editor.title()))
        finally:
            editor.kill()
    finally:
        session.close()


def drop(editor, path):
    """Drags the file from a program of its own onto the editor's window, with the mouse."""
    source = subprocess.Popen([DRAG_FILE, path], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    try:
        handle = wait_for("the drag source",
                          lambda: window_named(source.pid, "^drag "))
        xdotool("windowmove", "--sync", handle, "0", "0")
        xdotool("windowactivate", "--sync", handle)
        xdotool("mousemove", "--window", handle, "40", "40")
        xdotool("mousedown", "1")
        geometry = dict(line.split("=") for line in
                        xdotool("getwindowgeometry", "--shell", editor.window).split("\n"))
        x = int(geometry["X"]) + int(geometry["WIDTH"]) // 2
        y = int(geometry["Y"]) + int(geometry["HEIGHT"]) // 2
        for step in range(1, 11):
            xdotool("mousemove", str(40 + (x - 40) * step // 10), str(40 + (y - 40) * step // 10))
            time.sleep(0.05)
        xdotool("mouseup", "1")
        wait_for("the end of the drag", lambda: window_named(source.pid, "^dropped "))
        # The editor reads the dropped file's name from the source after the drop.
        question = editor.dialog("^TarvoCharts$")
    finally:
        source.kill()
        source.wait()
    return question


def restore(session, title, original):
    """Starts the editor, restores the one copy offered and saves it over the original."""
    editor = Editor(session)
    try:
        dialog = editor.dialog("^Восстановление диаграмм$")
        xdotool("windowactivate", "--sync", dialog)
        xdotool("key", "Return")
        editor.gone("^Восстановление диаграмм$")
        editor.wait_title("TarvoCharts - original.dtx*")
        editor.keys("ctrl+s")
        editor.wait_title("TarvoCharts - original.dtx")
        if ("Title=%s\r\n" % title).encode() not in read(original):
            raise Failure("the restored chart was not saved over the original")
        editor.keys("alt+F4")
        if editor.process.wait(timeout=TIMEOUT) != 0:
            raise Failure("the editor did not end normally")
        if session.copies():
            raise Failure("copies stay after a normal end: %s" % session.copies())
    finally:
        editor.kill()


def typed_into_a_chart(session, letter):
    """An editor on a chart file of its own, with the letter typed as the first category's
    title."""
    original = session.chart("original.dtx")
    editor = Editor(session, original)
    editor.to_grid()
    editor.type(letter)
    editor.wait_title("TarvoCharts - original.dtx*")
    return original, editor


def killed_after_the_interval():
    session = Session(interval=1)
    try:
        original, editor = typed_into_a_chart(session, "K")
        try:
            wait_for("a copy with the typed title",
                     lambda: any(b"Title=K\r\n" in read(copy) for copy in session.copies()))
            editor.end(signal.SIGKILL)
        finally:
            editor.kill()
        restore(session, "K", original)
    finally:
        session.close()


def terminated_at_once():
    session = Session()
    try:
        original, editor = typed_into_a_chart(session, "T")
        try:
            status = editor.end(signal.SIGTERM)
        finally:
            editor.kill()
        if status != -signal.SIGTERM:
            raise Failure("SIGTERM ended the editor with %s" % status)
        copies = session.copies()
        if len(copies) != 1 or b"Title=T\r\n" not in read(copies[0]):
            raise Failure("SIGTERM left no copy of the chart: %s" % copies)
        restore(session, "T", original)
    finally:
        session.close()


def main():
    failures = 0
    for case in (undo_and_redo, replacing_asks_first, killed_after_the_interval,
                 terminated_at_once):
        try:
            case()
            print("ok", case.__name__)
        except Failure as failure:
            failures += 1
            print("FAILED", case.__name__ + ":", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
