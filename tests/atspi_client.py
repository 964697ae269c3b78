#!/usr/bin/python3
"""The running Abakus window as a screen reader sees it over AT-SPI.

Finds the window by its caption and prints its accessibility tree, reads
the abacus's name and value, sets the number field's text through the
editable-text interface, and waits for the abacus to announce its new
value. Exits with 1 at the first difference from what it expects.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

CAPTION = "Abakus, Soroban und Stschoty"
PATIENCE = 10  # seconds


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def check(holds, message):
    if not holds:
        fail(message)


def find(accessible, wanted):
    if accessible is None:
        return None
    if wanted(accessible):
        return accessible
    for index in range(accessible.childCount):
        found = find(accessible.getChildAtIndex(index), wanted)
        if found is not None:
            return found
    return None


def wait_for(get):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        found = get()
        if found is not None:
            return found
        time.sleep(0.1)
    return None


def value_of(accessible):
    try:
        return accessible.queryValue().currentValue
    except NotImplementedError:
        return None


def describe(accessible):
    states = accessible.getState()
    shown = [name for name, state in (("checked", pyatspi.STATE_CHECKED),
                                      ("editable", pyatspi.STATE_EDITABLE),
                                      ("focusable", pyatspi.STATE_FOCUSABLE))
             if states.contains(state)]
    line = "%s '%s'" % (accessible.getRoleName(), accessible.name)
    value = value_of(accessible)
    if value is not None:
        line += " value %d" % value
    if accessible.description:
        line += " description '%s'" % accessible.description
    if shown:
        line += " [%s]" % ", ".join(shown)
    return line


def print_tree(accessible, depth=0):
    print("  " * depth + describe(accessible), flush=True)
    for index in range(accessible.childCount):
        print_tree(accessible.getChildAtIndex(index), depth + 1)


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    window = wait_for(lambda: find(desktop, lambda a: a.getRole() == pyatspi.ROLE_FRAME
                                   and a.name == CAPTION))
    check(window is not None, "no window with the caption " + CAPTION)
    print_tree(window)

    abacus = find(window, lambda a: a.getRole() == pyatspi.ROLE_IMAGE)
    check(abacus is not None, "no graphic in the window")
    check(abacus.name == "Europäischer Abakus", "the abacus is named '%s'" % abacus.name)
    check(value_of(abacus) == 0, "the abacus's value is %s at start" % value_of(abacus))
    check(abacus.description.endswith("."), "the abacus has no description")

    field = find(window, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name == "Zahl")
    check(field is not None, "no field named Zahl")

    announced = []

    def on_value(event):
        if event.source == abacus:
            announced.append(value_of(abacus))
            loop.quit()

    loop = GLib.MainLoop()
    pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")
    GLib.timeout_add(500, lambda: field.queryEditableText().setTextContents("1234567890") and False)
    GLib.timeout_add_seconds(PATIENCE, loop.quit)
    loop.run()

    check(field.queryText().getText(0, -1) == "1234567890", "the field did not take the text")
    check(announced, "no value change was announced")
    check(value_of(abacus) == 1234567890, "the abacus's value is %s" % value_of(abacus))
    print("after the field was set:", flush=True)
    print("  " + describe(field), flush=True)
    print("  " + describe(abacus), flush=True)
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
