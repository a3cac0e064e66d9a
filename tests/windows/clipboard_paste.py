#!/usr/bin/env python3
"""Copies the chart from the editor and pastes it into Inkscape and LibreOffice Writer.

Each program is started once, on the desktop of on_desktop.sh: the editor with a chart of
160 × 100 mm at 10 drawing points per millimetre, Inkscape with an empty drawing, LibreOffice
listening for UNO. The editor gets real X keys (xdotool); Inkscape pastes through its window's
"paste" action on the session bus, the one Ctrl+V runs; Writer through its own Paste command,
dispatched over UNO.

- "Копировать график" (Ctrl+C on the Preview page): the clipboard offers LibreOffice's EMF
  flavour, SVG and PNG; Inkscape pastes the vector picture at the chart's size to 1%; Writer's
  Paste Special offers a metafile beside the bitmap, and pastes it as a vector picture.
- "Копировать как вектор" (Ctrl+Shift+C): the clipboard offers no PNG; Writer's Paste gives a
  vector picture of the chart's size, as the document saved from it shows; Inkscape's paste
  gives the chart's size again.

    on_desktop.sh python3 clipboard_paste.py EDITOR RENDERER
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile

import uno
import unohelper
from com.sun.star.beans import PropertyValue
from com.sun.star.frame import XStatusListener
from com.sun.star.util import URL
from gi.repository import Gio, GLib

from checks import Checks, first_true

CHART_MM = (160.0, 100.0)
LIBREOFFICE_EMF = 'application/x-openoffice-emf;windows_formatname="Image EMF"'
# LibreOffice's clipboard format numbers, as its Paste Special lists them.
FORMAT_BITMAP = 2
FORMAT_METAFILE = 3
VECTOR_IMAGE_TYPES = {"image/x-svm", "image/x-emf", "image/emf", "image/x-wmf"}
TIMEOUT = 120.0
PX_PER_MM = 96 / 25.4


class Failed(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    """The first true result of probe(), tried until the timeout; a failure naming `what`."""
    result = first_true(probe, timeout, 0.2, not_ready=Exception)
    if not result:
        raise Failed("timed out waiting for " + what)
    return result


def near(measured_mm, expected_mm):
    return all(abs(m - e) <= e * 0.01 for m, e in zip(measured_mm, expected_mm))


def write_chart(renderer, path):
    """A new chart as the renderer saves it, made 160 × 100 mm at 10 points per millimetre."""
    subprocess.run([renderer, "--new", "--save", path], check=True)
    with open(path, "rb") as f:
        data = f.read()
    for key, value in ((b"Width", b"160"), (b"Height", b"100"), (b"PointsPerMm", b"10")):
        data, count = re.subn(rb"(?m)^" + key + rb"=\d+", key + b"=" + value, data, count=1)
        if count != 1:
            raise Failed("the new chart file has no %s" % key.decode())
    with open(path, "wb") as f:
        f.write(data)


def clipboard_targets():
    run = subprocess.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"],
                         capture_output=True, text=True, timeout=10)
    return run.stdout.splitlines() if run.returncode == 0 else []


class Editor:
    def __init__(self, program, chart, env):
        self.process = subprocess.Popen([program, chart], env=env)
        found = wait_for("the editor's window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
            capture_output=True, text=True).stdout.split())
        self.window = found[-1]

    def keys(self, *keys):
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window], check=True)
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)

    def copy(self, keys):
        """Presses the keys; the flavours the clipboard offers once they have changed, but for
        the X selection's own targets."""
        own = {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS"}
        before = set(clipboard_targets()) - own
        self.keys(keys)

        def changed():
            offered = set(clipboard_targets()) - own
            return offered if offered and offered != before else None
        return wait_for("the clipboard to change", changed, 60)

    def close(self):
        self.process.terminate()
        self.process.wait(30)


class Inkscape:
    """Inkscape with one window, driven through its actions on the session bus."""
    NAME = "org.inkscape.Inkscape"
    APP = "/org/inkscape/Inkscape"

    def __init__(self, folder, env):
        drawing = os.path.join(folder, "empty.svg")
        with open(drawing, "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="210mm" height="297mm" '
                    'viewBox="0 0 210 297"/>\n')
        self.output_path = os.path.join(folder, "inkscape.out")
        self.output = open(self.output_path, "w")
        self.process = subprocess.Popen(["inkscape", "--with-gui", drawing], env=env,
                                        stdout=self.output, stderr=subprocess.DEVNULL)
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.window = None

    def call(self, path, name, *parameters):
        self.bus.call_sync(self.NAME, path, "org.gtk.Actions", "Activate",
                           GLib.Variant("(sava{sv})", (name, list(parameters), {})),
                           None, Gio.DBusCallFlags.NONE, 60000, None)

    def wait_ready(self):
        def window():
            node = Gio.DBusNodeInfo.new_for_xml(self.bus.call_sync(
                self.NAME, self.APP + "/window", "org.freedesktop.DBus.Introspectable",
                "Introspect", None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000,
                None).unpack()[0])
            return node.nodes and self.APP + "/window/" + node.nodes[0].path
        self.window = wait_for("Inkscape's window on the session bus", window)

    def query(self):
        """What query-all prints for the drawing: (id, width, height) in pixels, in order."""
        start = os.path.getsize(self.output_path)
        self.call(self.APP, "query-all")

        def printed():
            with open(self.output_path) as f:
                f.seek(start)
                text = f.read()
            if not text.endswith("\n"):
                return None
            rows = [line.split(",") for line in text.split()]
            return [(row[0], float(row[3]), float(row[4])) for row in rows if len(row) == 5]
        return wait_for("Inkscape's answer to query-all", printed, 30)

    def paste(self):
        """Pastes into the emptied drawing; the pasted objects' size in millimetres and ids."""
        self.call(self.APP, "select-all", GLib.Variant("s", "all"))
        self.call(self.APP, "delete-selection")
        self.call(self.window, "paste")
        objects = self.query()
        # The drawing itself, then its layer or the pasted group, then all within.
        root = objects[0]
        return (root[1] / PX_PER_MM, root[2] / PX_PER_MM), [o[0] for o in objects[1:]]

    def close(self):
        try:
            self.call(self.APP, "quit-immediate")
            self.process.wait(30)
        except Exception:
            self.process.terminate()
            self.process.wait(30)
        self.output.close()


class StatusListener(unohelper.Base, XStatusListener):
    def __init__(self):
        self.event = None

    def statusChanged(self, event):
        self.event = event

    def disposing(self, event):
        pass


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


class Writer:
    """LibreOffice listening on a pipe of its own, with a profile of its own."""

    def __init__(self, folder, env):
        self.pipe = "tarvo_clipboard_%d" % os.getpid()
        profile = uno.systemPathToFileUrl(os.path.join(folder, "libreoffice"))
        self.process = subprocess.Popen(
            ["soffice", "-env:UserInstallation=" + profile, "--norestore", "--nologo",
             "--nodefault", "--nolockcheck", "--accept=pipe,name=%s;urp;" % self.pipe],
            env=env, start_new_session=True, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        self.context = None

    def wait_ready(self):
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        self.context = wait_for("LibreOffice to listen", lambda: resolver.resolve(
            "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe))
        self.manager = self.context.ServiceManager
        self.desktop = self.manager.createInstanceWithContext("com.sun.star.frame.Desktop",
                                                              self.context)
        self.dispatcher = self.manager.createInstanceWithContext(
            "com.sun.star.frame.DispatchHelper", self.context)

    def new_document(self):
        return self.desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, ())

    def dispatch(self, document, command, *arguments):
        frame = document.getCurrentController().getFrame()
        self.dispatcher.executeDispatch(frame, command, "", 0, tuple(arguments))

    def when_enabled(self, document, command, probe=lambda state: True):
        """What probe() gives of the command's state once the command is enabled and probe()
        gives anything: a new document learns what the clipboard holds after a while."""
        frame = document.getCurrentController().getFrame()
        url = URL()
        url.Complete = command
        transformer = self.manager.createInstanceWithContext("com.sun.star.util.URLTransformer",
                                                             self.context)
        url = transformer.parseStrict(url)[1]
        dispatch = frame.queryDispatch(url, "", 0)
        listener = StatusListener()
        dispatch.addStatusListener(listener, url)
        try:
            return wait_for(command + " to be enabled", lambda: (
                listener.event and listener.event.IsEnabled and probe(listener.event.State)), 30)
        finally:
            dispatch.removeStatusListener(listener, url)

    def paste_special_formats(self, document):
        """The clipboard formats Paste Special offers for what the clipboard holds."""
        return self.when_enabled(document, ".uno:ClipboardFormatItems",
                                 lambda state: list(state.Identifiers))

    def offered(self):
        """The media types LibreOffice sees on the clipboard."""
        clipboard = self.manager.createInstanceWithContext(
            "com.sun.star.datatransfer.clipboard.SystemClipboard", self.context)
        return {f.MimeType for f in clipboard.getContents().getTransferDataFlavors()
                if "/" in f.MimeType}

    def wait_offered(self, offered):
        """Waits until LibreOffice sees the clipboard offer these media types: it keeps what it
        last saw there for a couple of seconds."""
        wait_for("LibreOffice to see the clipboard offer %s" % sorted(offered),
                 lambda: self.offered() == offered, 30)

    def paste(self, document):
        self.when_enabled(document, ".uno:Paste")
        self.dispatch(document, ".uno:Paste")

    @staticmethod
    def graphics(document):
        """Every picture of the document: its size in millimetres and whether it is vector."""
        objects = document.getGraphicObjects()
        result = []
        for i in range(objects.getCount()):
            o = objects.getByIndex(i)
            result.append(((o.Size.Width / 100, o.Size.Height / 100),
                           o.Graphic.GraphicType == 2))
        return result

    def close(self):
        try:
            self.desktop.terminate()
            self.process.wait(60)
        except Exception:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait(30)


LENGTH = re.compile(r"^([0-9.]+)(mm|cm|in|pt)$")
MM_PER_UNIT = {"mm": 1.0, "cm": 10.0, "in": 25.4, "pt": 25.4 / 72}


def saved_picture(path):
    """The first picture of a saved text document: its frame's size in millimetres, the media
    type of its first image and that image's size in bytes."""
    namespaces = {
        "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
        "svg": "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0",
        "xlink": "http://www.w3.org/1999/xlink",
    }
    with zipfile.ZipFile(path) as odt:
        content = ElementTree.fromstring(odt.read("content.xml"))
        frame = content.find(".//draw:frame", namespaces)
        if frame is None:
            raise Failed("the document holds no picture")
        size = []
        for name in ("width", "height"):
            match = LENGTH.match(frame.get("{%s}%s" % (namespaces["svg"], name), ""))
            if not match:
                raise Failed("the picture's frame has no %s" % name)
            size.append(float(match.group(1)) * MM_PER_UNIT[match.group(2)])
        image = frame.find("draw:image", namespaces)
        media = image.get("{%s}mime-type" % namespaces["draw"])
        href = image.get("{%s}href" % namespaces["xlink"])
        return tuple(size), media, odt.getinfo(href).file_size


def main():
    editor_program, renderer = sys.argv[1], sys.argv[2]
    check = Checks()

    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   QT_QPA_PLATFORM="xcb")
        chart = os.path.join(folder, "chart.dtx")
        write_chart(renderer, chart)
        # The editor keeps its settings beside itself where it may write: a copy of its own.
        program = os.path.join(folder, "tarvocharts")
        shutil.copy(editor_program, program)

        inkscape = writer = editor = None
        try:
            inkscape = Inkscape(folder, env)
            writer = Writer(folder, env)
            editor = Editor(program, chart, env)
            inkscape.wait_ready()
            writer.wait_ready()

            # To the Preview page, then "Копировать график".
            editor.keys("ctrl+Tab")
            targets = editor.copy("ctrl+c")
            check(targets == {LIBREOFFICE_EMF, "image/svg+xml", "image/png"},
                  "Ctrl+C on the Preview page offers %s" % sorted(targets))
            size, ids = inkscape.paste()
            check(near(size, CHART_MM), "Inkscape pastes %.2f × %.2f mm of %.0f × %.0f mm"
                  % (size + CHART_MM))
            check(any(i.startswith("text") for i in ids) and
                  not any(i.startswith("image") for i in ids),
                  "Inkscape pastes the SVG, texts and all, not the PNG")
            writer.wait_offered(targets)
            document = writer.new_document()
            formats = writer.paste_special_formats(document)
            check(FORMAT_METAFILE in formats and FORMAT_BITMAP in formats,
                  "Writer's Paste Special offers a metafile and a bitmap (formats %s)" % formats)
            writer.dispatch(document, ".uno:ClipboardFormatItems",
                            prop("SelectedFormat", FORMAT_METAFILE))
            pasted = wait_for("Writer to paste the metafile", lambda: writer.graphics(document),
                              30)
            check(pasted[0][1] and near(pasted[0][0], CHART_MM),
                  "Paste Special as a metafile gives a vector picture of %.2f × %.2f mm"
                  % pasted[0][0])
            document.close(True)

            # "Копировать как вектор".
            targets = editor.copy("ctrl+shift+c")
            check(targets == {LIBREOFFICE_EMF, "image/svg+xml"},
                  "Ctrl+Shift+C offers %s" % sorted(targets))
            writer.wait_offered(targets)
            document = writer.new_document()
            writer.paste(document)
            wait_for("Writer to paste", lambda: writer.graphics(document), 30)
            saved = os.path.join(folder, "pasted.odt")
            document.storeToURL(uno.systemPathToFileUrl(saved), (prop("FilterName", "writer8"),))
            document.close(True)
            size, media, length = saved_picture(saved)
            check(media in VECTOR_IMAGE_TYPES and length > 1000,
                  "Writer's Paste saves a vector picture (%s, %d bytes)" % (media, length))
            check(near(size, CHART_MM), "Writer pastes %.2f × %.2f mm" % size)
            size, ids = inkscape.paste()
            check(near(size, CHART_MM), "Inkscape pastes the vector copy at %.2f × %.2f mm" % size)
            check(editor.process.poll() is None, "the editor runs on")
        except Failed as failure:
            check.fail(str(failure))
        finally:
            for program in (editor, inkscape, writer):
                if program:
                    program.close()
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
