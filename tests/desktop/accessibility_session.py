#!/usr/bin/python3
"""The window as a screen reader meets it over the AT-SPI bus, driven from
outside: every control found by role and name, pairs typed into the table
(by xdotool, which the bus cannot do for table cells), "Rechnen" pressed
through the Action interface, and the results read back through the bus
(a value label's description carries its value, as Orca reads it), and
"Datei > Öffnen …" chosen from the menu bar through the bus, which brings up
the file dialog.

Run inside a private X server and D-Bus session (tests/desktop/run).
usage: accessibility_session.py PROGRAM
"""
import os
import subprocess
import sys
import time

import pyatspi

# (role, accessible name) of every control, as the tree holds them.
CONTROLS = [
    ("filler", "Lineare Regression"),
    ("panel", "Dateneingabe"),
    ("table", "Wertepaare"),
    ("text", "Anzahl der Wertepaare"),
    ("push button", "Erhöhen"),
    ("push button", "Verringern"),
    ("label", "Wertepaare:"),
    ("push button", "Rechnen"),
    ("push button", "Rücksetzen"),
    ("filler", "Auftragung von y gegen x"),
    ("panel", "Ergebnis der linearen Regression"),
    ("label", "a"), ("label", "b"), ("label", "rr"), ("label", "sa"), ("label", "sb"), ("label", "syx"),
    ("panel", "Extrapolation"),
    ("text", "x"), ("text", "y"),
    ("label", "eines y - Wertes:"), ("label", "eines x - Wertes:"),
    ("panel", "Geradengleichung"),
    ("label", "Vorzeichen der Steigung"), ("label", "Betrag der Steigung"),
    ("label", "Vorzeichen des Achsenabschnitts"), ("label", "Betrag des Achsenabschnitts"),
]

PAIRS = [("1", "1"), ("2", "2"), ("3", "4")]

# The texts the value labels show after the fit, and the equation's sentence.
RESULTS = {
    "a": "1,500000E+00",
    "b": "-6,666667E-01",
    "rr": "0,964286",
    "sa": "2,886751E-01",
    "sb": "6,236096E-01",
    "syx": "4,082483E-01",
}
EQUATION = "y = +1,500000E+00 x - 6,666667E-01"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def wait_for(what, probe, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        try:
            found = probe()
            if found:
                return found
        except Exception:  # the tree changes while it is read
            pass
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "regression" and app.childCount:
            return app
    return None


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("Press", "press", "click", "Toggle", "ShowMenu"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    fail("%s %r offers no press action, only %r" % (node.getRoleName(), node.name, names))


def open_file_dialog(app):
    """Datei > Öffnen … from the menu bar, as a screen reader user chooses it;
    the file dialog must appear on the bus, and Escape closes it again."""
    # The bar's entry is a menu item holding its popup menu, which holds the entries.
    def popup(name):
        return next((n for n in walk(app) if n.getRoleName() == "popup menu" and n.name == name), None)

    datei = wait_for("the menu bar's Datei", lambda: popup("Datei").parent)
    press(datei)
    item = wait_for("the entry Öffnen …", lambda: next((n for n in popup("Datei")
                                                      if n is not None and n.name == "Öffnen …"), None))
    press(item)

    def dialog():
        return next((w for w in app if w is not None and w.getRoleName() in ("dialog", "file chooser")
                     and w.name == "Wertepaare öffnen"), None)

    wait_for("the dialog Wertepaare öffnen", dialog)
    xdotool("key", "Escape")
    end = time.time() + 10
    while time.time() < end and dialog() is not None:
        time.sleep(0.2)
    if dialog() is not None:
        fail("the file dialog stayed open after Escape")


def main():
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        app = wait_for("the program on the bus", application)
        nodes = wait_for("the window's controls", lambda: [n for n in walk(app)] if len(list(walk(app))) > 40 else None)
        seen = {(node.getRoleName(), node.name) for node in nodes}
        for role, name in CONTROLS:
            if (role, name) not in seen:
                fail("no %s named %r" % (role, name))
        for node in nodes:
            if node.getRoleName() in ("push button", "text", "table", "label") and not node.name:
                fail("a %s without a name" % node.getRoleName())
        print("ok: %d controls found by role and name" % len(CONTROLS))

        def named(role, name):
            return [n for n in nodes if n.getRoleName() == role and n.name == name]

        # Type the pairs: click the first cell, then x, Tab, y, Tab, … .
        table = named("table", "Wertepaare")[0]
        first = table.queryTable().getAccessibleAt(0, 0)
        box = first.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")
        for x, y in PAIRS:
            xdotool("type", "--delay", "20", x)
            xdotool("key", "Tab")
            xdotool("type", "--delay", "20", y)
            xdotool("key", "Tab")
        xdotool("key", "Escape")
        cells = wait_for("the typed pairs", lambda: [table.queryTable().getAccessibleAt(r, c).name
                                                     for r in range(len(PAIRS)) for c in range(2)]
                         if table.queryTable().getAccessibleAt(len(PAIRS) - 1, 1).name else None, 10)
        if cells != [text for pair in PAIRS for text in pair]:
            fail("the table holds %r" % cells)
        print("ok: typed the pairs into the table")

        rechnen = named("push button", "Rechnen")[0]
        action = rechnen.queryAction()
        action.doAction(next(i for i in range(action.nActions) if action.getName(i) in ("Press", "press", "click")))
        print("ok: pressed Rechnen through the Action interface")

        labels = {name: named("label", name)[0] for name in RESULTS}
        # A value label's description ends in the value it shows.
        wait_for("the results", lambda: labels["a"].description.endswith(": " + RESULTS["a"]))
        for name, expected in RESULTS.items():
            description = labels[name].description
            if not description.endswith(": " + expected):
                fail("%s is described as %r, not with %r" % (name, description, expected))
        equation = named("panel", "Geradengleichung")[0]
        wait_for("the equation's description", lambda: equation.description == EQUATION)
        print("ok: the results and the equation read back through the bus")

        open_file_dialog(app)
        print("ok: Datei > Öffnen chosen through the bus brought up the file dialog")
    finally:
        program.terminate()
        program.wait(10)


if __name__ == "__main__":
    main()
