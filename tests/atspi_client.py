#!/usr/bin/python3
"""The running Abakus window as a screen reader sees it over AT-SPI.

Finds the window by its caption and prints its accessibility tree, reads
the abacus's name, value and text, and its ten rods. Sets the number
field's text through the editable-text interface and waits for the abacus
to announce its new value; sets the units rod through its value interface
and sees the beads and the digit row follow. Then presses Tab and arrow
keys as a user does, follows the focus to a rod and hears the rod's value
change. Exits with 1 at the first difference from what it expects.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

CAPTION = "Abakus, Soroban und Stschoty"
PRACTICE = "Abakus – Üben"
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


def text_of(accessible):
    try:
        return accessible.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def describe(accessible):
    states = accessible.getState()
    shown = [name for name, state in (("checked", pyatspi.STATE_CHECKED),
                                      ("editable", pyatspi.STATE_EDITABLE),
                                      ("focusable", pyatspi.STATE_FOCUSABLE),
                                      ("focused", pyatspi.STATE_FOCUSED))
             if states.contains(state)]
    line = "%s '%s'" % (accessible.getRoleName(), accessible.name)
    value = value_of(accessible)
    if value is not None:
        line += " value %d" % value
    text = text_of(accessible)
    if text is not None and accessible.getRole() != pyatspi.ROLE_TEXT:
        line += " text '%s'" % text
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

    check_rods(abacus)
    set_units_rod(abacus)
    follow_keys(abacus)
    practise(desktop, window, abacus)
    print("PASS", flush=True)


def rods_of(abacus):
    return [abacus.getChildAtIndex(index) for index in range(abacus.childCount)]


def check_rods(abacus):
    check(text_of(abacus) == "0 1 2 3 4 5 6 7 8 9 0", "the abacus's text is %s" % text_of(abacus))
    rods = rods_of(abacus)
    check(len(rods) == 10, "the abacus has %d children" % len(rods))
    check(rods[0].name == "Stab 1, Milliarden", "rod 1 is named '%s'" % rods[0].name)
    check(rods[9].name == "Stab 10, Einer", "rod 10 is named '%s'" % rods[9].name)
    worths = [value_of(rod) for rod in rods]
    check(worths == [1, 2, 3, 4, 5, 6, 7, 8, 9, 0], "the rods are worth %s" % worths)
    check(rods[0].queryValue().maximumValue == 15, "a rod holds up to %s" %
          rods[0].queryValue().maximumValue)


# The units rod set to 7 through its value interface: its beads, and so the
# digit row, follow; a value the rod cannot hold changes nothing.
def set_units_rod(abacus):
    units = rods_of(abacus)[9]
    units.queryValue().currentValue = 16
    units.queryValue().currentValue = 2.5
    check(value_of(units) == 0, "a value the rod cannot hold was laid: %s" % value_of(units))
    units.queryValue().currentValue = 7
    check(wait_for(lambda: True if value_of(units) == 7 else None), "the units rod is worth %s"
          % value_of(units))
    check(text_of(abacus) == "0 1 2 3 4 5 6 7 8 9 7", "the row reads %s" % text_of(abacus))
    check(value_of(abacus) == 1234567897, "the abacus's value is %s" % value_of(abacus))
    print("after the units rod was set to 7:", flush=True)
    print("  " + describe(abacus), flush=True)
    print("  " + describe(units), flush=True)


def press(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


# The window takes the keyboard as when a user clicks it (xdotool, without
# a window manager): the first kind button has the focus.
def focus_window():
    subprocess.run(["xdotool", "search", "--sync", "--name", "^%s$" % CAPTION, "windowfocus",
                    "--sync"], check=True, stdout=subprocess.DEVNULL)


# Tab from the kind buttons reaches the abacus and its units rod; Left moves
# to the tens rod, Up pushes one of its beads to the beam.
def follow_keys(abacus):
    focus_window()
    heard = []

    def on_event(event):
        if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
            heard.append("focus " + event.source.name)
        elif event.type.startswith("object:property-change:accessible-value") \
                and event.source.getRole() == pyatspi.ROLE_SLIDER:
            heard.append("value %s %d" % (event.source.name, value_of(event.source)))

    loop = GLib.MainLoop()
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused",
                                           "object:property-change:accessible-value")
    keys = [0xff09, 0xff51, 0xff52]  # Tab, Left, Up
    for index, keysym in enumerate(keys):
        GLib.timeout_add(500 * (index + 1), lambda keysym=keysym: press(keysym) and False)
    GLib.timeout_add(500 * (len(keys) + 2), loop.quit)
    GLib.timeout_add_seconds(PATIENCE, loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_event, "object:state-changed:focused",
                                             "object:property-change:accessible-value")
    print("heard after Tab, Left and Up:", flush=True)
    for line in heard:
        print("  " + line, flush=True)
    check("focus Stab 10, Einer" in heard, "Tab did not bring the focus to the units rod")
    check("focus Stab 9, Zehner" in heard, "Left did not bring the focus to the tens rod")
    check("value Stab 9, Zehner 10" in heard, "Up did not change the tens rod's value")
    print("the tree after the keys:", flush=True)
    print_tree(abacus.parent)



def act(accessible):
    accessible.queryAction().doAction(0)


def named(root, role, name):
    return find(root, lambda a: a.getRole() == role and a.name == name)


# Alt+Ü opens the practice window; a task of setting is read, the rods are
# set through their values, and the check says it is right.
def practise(desktop, window, abacus):
    focus_window()
    subprocess.run(["xdotool", "key", "--clearmodifiers", "alt+udiaeresis"], check=True)
    practice = wait_for(lambda: find(desktop, lambda a: a.getRole() == pyatspi.ROLE_FRAME
                                     and a.name == PRACTICE))
    check(practice is not None, "Alt+Ü opened no window named " + PRACTICE)
    act(named(practice, pyatspi.ROLE_RADIO_BUTTON, "Einstellen"))
    act(named(practice, pyatspi.ROLE_PUSH_BUTTON, "Nächste Aufgabe"))
    task = wait_for(lambda: find(practice, lambda a: a.getRole() == pyatspi.ROLE_LABEL
                                 and a.name.startswith("Aufgabe 1 von 10:")))
    check(task is not None, "no task to read")
    digits = task.name.split(":", 1)[1].replace("Stelle", "").replace("ein.", "").split()
    print("the task read: '%s'" % task.name, flush=True)
    rods = rods_of(abacus)
    for place, digit in enumerate(reversed(digits)):
        rods[9 - place].queryValue().currentValue = int(digit)
    check(text_of(abacus).endswith(" ".join(digits)), "the row reads %s" % text_of(abacus))
    act(named(practice, pyatspi.ROLE_PUSH_BUTTON, "Prüfen"))
    feedback = wait_for(lambda: find(practice, lambda a: a.getRole() == pyatspi.ROLE_LABEL
                                     and a.name in ("Richtig!", "Nicht ganz.")))
    check(feedback is not None, "no feedback after Prüfen")
    print("the feedback read: '%s'" % feedback.name, flush=True)
    check(feedback.name == "Richtig!", "the rods set were found wrong")
    print("the practice window:", flush=True)
    print_tree(practice)


if __name__ == "__main__":
    main()
