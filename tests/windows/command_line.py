#!/usr/bin/env python3
"""The editor's command line as a user meets it in a terminal and on a desktop.

--version and --help answer without a display, --help in the interface's language with every
option, an unknown option is refused with status 2 before any window shows, and the chart after
"--" opens even when its name begins with a dash or is one of Qt's own options, the arguments
after it left alone.

Needs an X server with a window manager (tests/windows/on_desktop.sh):
    on_desktop.sh python3 command_line.py EDITOR VERSION CHART
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

from checks import Checks, first_true

CYRILLIC = re.compile("[\u0400-\u04ff]")


def wait_for(predicate, seconds=60):
    return first_true(predicate, seconds)


def window_titles(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True).stdout.split()
    titles = []
    for window in found:
        name = subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                              text=True).stdout.strip()
        titles.append(name)
    return titles


def main():
    editor_program, version, fixture = sys.argv[1:4]
    check = Checks()

    with tempfile.TemporaryDirectory() as folder:
        # The editor keeps its settings beside itself where it may write: a copy of its own.
        program = os.path.join(folder, "tarvocharts")
        shutil.copy(editor_program, program)
        desktop = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                       QT_QPA_PLATFORM="xcb", LC_ALL="", LC_MESSAGES="", LANGUAGE="")
        # A terminal without a display: the window system could not start.
        terminal = {k: v for k, v in desktop.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}

        def run(args, env, language="en_US"):
            return subprocess.run([program] + args, env=dict(env, LANG=language + ".UTF-8"),
                                  capture_output=True, text=True, timeout=60)

        for option in ("--version", "-v"):
            answer = run([option], terminal)
            check(answer.returncode == 0 and answer.stdout == "TarvoCharts %s\n" % version,
                  "%s without a display prints the version: %d %r %r" % (
                      option, answer.returncode, answer.stdout, answer.stderr[-300:]))

        for language, heading in (("en_US", "Options:"), ("ru_RU", "Параметры:")):
            answer = run(["--help"], terminal, language)
            listed = all(name in answer.stdout for name in
                         ("-h, --help", "--help-all", "-v, --version", "CHART.dtx", "[--]"))
            check(answer.returncode == 0 and heading in answer.stdout and listed,
                  "--help in %s lists every option: %r" % (language, answer.stdout))
            if language == "en_US":
                check(not CYRILLIC.search(answer.stdout), "--help in English holds no Russian")

        refused = run(["--frobnicate", fixture], desktop)
        check(refused.returncode == 2 and "frobnicate" in refused.stderr and
              "--help" in refused.stderr,
              "an unknown option is refused with the help: %d %r" % (
                  refused.returncode, refused.stderr[-300:]))

        # Charts whose names begin with a dash, one of them named as an option of Qt's own,
        # given after "--", with a second argument that is ignored.
        for name in ("-chart.dtx", "-reverse"):
            shutil.copy(fixture, os.path.join(folder, name))
            editor = subprocess.Popen([program, "--", name, "--version"], cwd=folder,
                                      env=dict(desktop, LANG="en_US.UTF-8"))
            try:
                titles = wait_for(lambda: window_titles(editor.pid))
                check(titles == ["TarvoCharts - " + name],
                      "the chart %s after -- opens in the window: %r" % (name, titles))
            finally:
                editor.terminate()
                editor.wait(timeout=30)

    print("%d failures" % len(check.failures))
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
