#!/usr/bin/python3
"""The running Abakus window as a screen reader sees it over AT-SPI.

Finds the window by its caption and prints its accessibility tree, reads
the abacus's name, value and text, and its ten rods. Sets the number
field's text through the editable-text interface and waits for the abacus
to announce its new value; sets the units rod through its value interface
and sees the beads and the digit row follow. Then presses Tab and arrow
keys as a user does, follows the focus to a rod and hears the rod's value
change. Then practises: a round of reading, whose number nothing tells
before the check, and a task of setting, spoken where the keyboard lands,
which the disabled field cannot set; and a sum of its own, each step heard
on the rods and done through their values; and a chain of Blitzrechnen,
of which nothing is told while it runs. Exits with 1 at the first
difference from what it expects.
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
    except Exception:  # no value interface, or one that no longer answers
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
    check(abacus.name == "Perlen: Europäischer Abakus", "the abacus is named '%s'" % abacus.name)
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


def spin(seconds):
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


# Everything said while the steps run: focus, text, value and name changes,
# with what each carries.
def listen(steps, seconds=1.5):
    heard = []

    def on_event(event):
        try:
            name = event.source.name
        except Exception:
            name = ""
        data = event.detail1 if event.type.startswith("object:state-changed") else event.any_data
        heard.append((event.type, name, str(data), event.source))

    kinds = ["object:state-changed:focused", "object:state-changed:showing",
             "object:text-changed",
             "object:property-change:accessible-value", "object:property-change:accessible-name",
             "object:property-change:accessible-description", "object:value-changed"]
    pyatspi.Registry.registerEventListener(on_event, *kinds)
    for step in steps:
        step()
        spin(0.3)
    spin(seconds)
    pyatspi.Registry.deregisterEventListener(on_event, *kinds)
    return heard


# The names the focus went to, in order, each once where it was told twice.
def focused_names(heard):
    names = []
    for kind, name, data, source in heard:
        if kind.startswith("object:state-changed:focused") and (not names or names[-1] != name):
            names.append(name)
    return names


def key(keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=True)


def focus_practice():
    subprocess.run(["xdotool", "search", "--sync", "--name", "^%s$" % PRACTICE, "windowactivate",
                    "--sync"], check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["xdotool", "search", "--sync", "--name", "^%s$" % PRACTICE, "windowfocus",
                    "--sync"], check=True, stdout=subprocess.DEVNULL)


# Alt+Ü opens the practice window. A task of reading: until it is checked,
# nothing a screen reader reads or hears carries the number or a rod's
# worth, and the rods keep their beads; each rod tells its beads. Then a
# task of setting, spoken as the keyboard reaches "Prüfen": the disabled
# field takes no text, the rods are set through their values, and the
# check says it is right.
def practise(desktop, window, abacus):
    focus_window()
    key("alt+udiaeresis")
    practice = wait_for(lambda: find(desktop, lambda a: a.getRole() == pyatspi.ROLE_FRAME
                                     and a.name == PRACTICE))
    check(practice is not None, "Alt+Ü opened no window named " + PRACTICE)
    read_a_number(practice, abacus)
    work_out_a_sum(practice, abacus)
    set_a_number(window, practice, abacus)
    flash_a_chain(practice, abacus)
    print("the practice window:", flush=True)
    print_tree(practice)


def read_a_number(practice, abacus):
    answer = named(practice, pyatspi.ROLE_TEXT, "Antwort")
    rods = rods_of(abacus)
    focus_practice()
    heard = listen([lambda: act(named(practice, pyatspi.ROLE_PUSH_BUTTON, "Nächste Aufgabe")),
                    lambda: key("alt+p"), lambda: key("Left"),
                    lambda: setattr(rods[9].queryValue(), "currentValue", 5)])
    rods = rods_of(abacus)  # the rods that stand in while the number is secret
    names = [rod.name for rod in rods]
    print("while the number is to be read:", flush=True)
    print("  " + describe(abacus), flush=True)
    for name in names:
        print("  " + name, flush=True)
    check(text_of(abacus) == "", "the abacus's text is '%s'" % text_of(abacus))
    check(not value_of(abacus) and not abacus.queryValue().maximumValue,
          "the abacus gives the value %s" % value_of(abacus))
    check(all(value_of(rod) is None for rod in rods), "a rod gives its worth")
    check(names[9].startswith("Stab 10, Einer: ") and names[3] == "Stab 4, Millionen: keine "
          "Perle am Balken", "the rods are named %s" % names)
    focused = focused_names(heard)
    print("heard:", flush=True)
    for kind, name, data, source in heard:
        print("  %s: %s" % (kind, name), flush=True)
    check(len(focused) >= 2 and focused[-1] in names and focused[-2] in names
          and focused[-1] != focused[-2],
          "Alt+P and Left focused %s, not the rods by their beads" % focused)

    focus_practice()
    answer.queryEditableText().setTextContents("1")
    act(named(practice, pyatspi.ROLE_PUSH_BUTTON, "Prüfen"))
    shown = wait_for(lambda: value_of(abacus) or None)
    check(shown is not None and text_of(abacus) != "", "the check shows no number: %s '%s' '%s'"
          % (shown, text_of(abacus), answer.queryText().getText(0, -1)))
    number = str(int(shown))
    check(number == "".join(text_of(abacus).split()).lstrip("0"),
          "the number %s is not the row %s" % (number, text_of(abacus)))
    rods = rods_of(abacus)
    check([rod.name for rod in rods][:3] == ["Stab 1, Milliarden", "Stab 2, Hundertmillionen",
                                             "Stab 3, Zehnmillionen"], "the rods keep bead names")
    check(value_of(rods[9]) == int(number[-1]), "the units rod is worth %s" % value_of(rods[9]))
    spaced = " ".join(number)
    for kind, name, data, source in heard:
        told = name + " " + data
        check(number not in told and spaced not in told,
              "'%s' gave the number %s away: %s %s" % (kind, number, name, data))
        check(not kind.startswith("object:property-change:accessible-value")
              and not kind.startswith("object:text-changed")
              or source != abacus and source.getRole() != pyatspi.ROLE_SLIDER,
              "the abacus told %s while the number was secret" % kind)
    print("the number read after the check: %s; nothing told it before" % number, flush=True)

    # The rest of the round, answered at once.
    for task in range(2, 11):
        act(named(practice, pyatspi.ROLE_PUSH_BUTTON, "Nächste Aufgabe"))
        check(wait_for(lambda: named(practice, pyatspi.ROLE_LABEL, "Aufgabe %d von 10, bisher 0 "
                                     "richtig" % task)), "task %d did not open" % task)
        answer.queryEditableText().setTextContents("1")
        act(named(practice, pyatspi.ROLE_PUSH_BUTTON, "Prüfen"))
        check(wait_for(lambda: named(practice, pyatspi.ROLE_LABEL, "Nicht ganz.")),
              "task %d was not checked" % task)
    act(named(practice, pyatspi.ROLE_PUSH_BUTTON, "Nächste Aufgabe"))  # the round's end
    check(wait_for(lambda: find(practice, lambda a: a.getRole() == pyatspi.ROLE_LABEL
                                and a.name.startswith("„Nächste Aufgabe“ beginnt"))),
          "the round did not end")


# "7 + 5" typed as a sum of one's own; each step is heard as the rods'
# new description, and done by setting its rods' values, ten on the units
# rod to fill it, until "Richtig!". Each step after the first is also said
# where the pupil is: a notification with the step's sentence shows, once.
SUM_STEPS = [
    ("Schritt 1 von 3: Zehnerübergang: fülle die Einer auf 10 auf – lege 3 dazu.", [(9, 10)]),
    ("Schritt 2 von 3: Bündeln: schiebe die 10 Einer zurück und lege dafür 1 Zehner dazu.",
     [(9, 0), (8, 1)]),
    ("Schritt 3 von 3: Lege die übrigen 2 Einer dazu.", [(9, 2)]),
]


def work_out_a_sum(practice, abacus):
    focus_practice()
    act(named(practice, pyatspi.ROLE_RADIO_BUTTON, "Rechnen"))
    field = wait_for(lambda: find(practice, lambda a: a.getRole() == pyatspi.ROLE_TEXT
                                  and a.name == "Eigene Aufgabe"
                                  and a.getState().contains(pyatspi.STATE_SHOWING)))
    check(field is not None, "choosing Rechnen shows no field for an own sum")
    field.queryEditableText().setTextContents("7 + 5")
    field.queryComponent().grabFocus()
    heard = listen([lambda: key("Return")])
    task = wait_for(lambda: find(practice, lambda a: a.getRole() == pyatspi.ROLE_LABEL
                                 and a.name.startswith("Eigene Aufgabe: ")))
    check(task is not None and task.name == "Eigene Aufgabe: Rechne 7 + 5.",
          "the sum of one's own did not open: %s" % (task and task.name))
    rods = rods_of(abacus)
    for number, (line, changes) in enumerate(SUM_STEPS):
        told = [name for kind, name, data, source in heard
                if kind.startswith("object:property-change:accessible-description")
                and source.getRole() == pyatspi.ROLE_SLIDER]
        check(rods[9].description == line and any(name.startswith("Stab 10,") for name in told),
              "step %d: the units rod says '%s', told on %s"
              % (number + 1, rods[9].description, told))
        if number > 0:
            shown = [name for kind, name, data, source in heard
                     if kind == "object:state-changed:showing" and data == "1"
                     and source.getRole() == pyatspi.ROLE_NOTIFICATION]
            check(shown == [line], "step %d: the notifications shown were %s"
                  % (number + 1, shown))
            print("a notification said: '%s'" % line, flush=True)
        print("heard on the rods: '%s'" % line, flush=True)
        heard = listen([lambda rod=rod, worth=worth:
                        setattr(rods[rod].queryValue(), "currentValue", worth)
                        for rod, worth in changes], seconds=0.5)
    feedback = wait_for(lambda: named(practice, pyatspi.ROLE_LABEL, "Richtig!"))
    check(feedback is not None, "the sum did not end right")
    check(text_of(abacus).endswith(" 1 2"), "the rods show %s, not 12" % text_of(abacus))
    check(rods[9].description == "", "the rods still tell a step")
    act(named(practice, pyatspi.ROLE_PUSH_BUTTON, "Nächste Aufgabe"))
    check(wait_for(lambda: find(practice, lambda a: a.getRole() == pyatspi.ROLE_LABEL
                                and a.name.startswith("„Nächste Aufgabe“ beginnt"))),
          "the sum of one's own did not end")
    print("the sum 7 + 5 worked out through the rods' values", flush=True)


def set_a_number(window, practice, abacus):
    field = named(window, pyatspi.ROLE_TEXT, "Zahl")
    act(named(practice, pyatspi.ROLE_RADIO_BUTTON, "Einstellen"))
    focus_practice()
    heard = listen([lambda: act(named(practice, pyatspi.ROLE_PUSH_BUTTON, "Nächste Aufgabe"))])
    task = wait_for(lambda: find(practice, lambda a: a.getRole() == pyatspi.ROLE_LABEL
                                 and a.name.startswith("Aufgabe 1 von 10:")))
    check(task is not None, "no task to read")
    print("the task read: '%s'" % task.name, flush=True)
    digits = [c for c in task.name.split(":", 1)[1] if c.isdigit()]
    focused = focused_names(heard)
    check(focused[-1:] == ["Prüfen"] and "Einstellen" not in focused
          and "Ziffern zeigen" not in focused and "Ablesen" not in focused,
          "the keyboard went to %s, not straight to Prüfen" % focused)
    check_button = named(practice, pyatspi.ROLE_PUSH_BUTTON, "Prüfen")
    check(check_button.description == "Aufgabe 1 von 10: Stelle %s ein." % "".join(digits),
          "Prüfen carries '%s', not the task" % check_button.description)

    before = field.queryText().getText(0, -1)
    field.queryEditableText().setTextContents("".join(digits))
    spin(0.5)
    check(field.queryText().getText(0, -1) == before, "the disabled field took a text")
    check(text_of(abacus) == "0 0 0 0 0 0 0 0 0 0 0", "the disabled field laid %s"
          % text_of(abacus))

    rods = rods_of(abacus)
    for place, digit in enumerate(reversed(digits)):
        rods[9 - place].queryValue().currentValue = int(digit)
    check(text_of(abacus).endswith(" ".join(digits)), "the row reads %s" % text_of(abacus))
    act(check_button)
    feedback = wait_for(lambda: find(practice, lambda a: a.getRole() == pyatspi.ROLE_LABEL
                                     and a.name in ("Richtig!", "Nicht ganz.")))
    check(feedback is not None, "no feedback after Prüfen")
    print("the feedback read: '%s'" % feedback.name, flush=True)
    check(feedback.name == "Richtig!", "the rods set were found wrong")


# Blitzrechnen at "Stufe 11", five numbers of three digits at 1 s. While
# the chain runs, the focus stays on "Nächste Aufgabe"; nothing is told
# from the abacus or its rods, no notification shows, and nothing told
# carries a number of the chain; the rods name their beads and have no
# value. Then the keyboard goes to "Antwort", which carries "Summe?"; after
# the check, the chain is a list a screen reader reads.
def flash_a_chain(practice, abacus):
    act(named(practice, pyatspi.ROLE_PUSH_BUTTON, "Runde beenden"))  # the setting's round
    choice = wait_for(lambda: find(practice, lambda a: a.getRole() == pyatspi.ROLE_RADIO_BUTTON
                                   and a.name == "Blitzrechnen"
                                   and a.getState().contains(pyatspi.STATE_ENABLED)))
    check(choice is not None, "Blitzrechnen can't be chosen after the round")
    focus_practice()
    act(choice)
    check(wait_for(lambda: find(practice, lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX
                                and a.name == "Stufe 1"  # a combo box is named by its choice
                                and a.getState().contains(pyatspi.STATE_SHOWING))),
          "choosing Blitzrechnen shows no Stufe")
    focus_practice()
    key("alt+t")
    for _ in range(10):
        key("Down")
    next_task = named(practice, pyatspi.ROLE_PUSH_BUTTON, "Nächste Aufgabe")
    next_task.queryComponent().grabFocus()
    spin(0.5)
    during = []

    def look_at_the_rods():
        rods = rods_of(abacus)
        during.append(([rod.name for rod in rods], [value_of(rod) for rod in rods]))

    heard = listen([lambda: key("Return"), lambda: spin(3), look_at_the_rods], seconds=5)
    names, values = during[0]
    check(all(value is None for value in values), "a rod gave its worth during the chain")
    check(names[9].startswith("Stab 10, Einer: "), "the rods are named %s" % names)
    answer = named(practice, pyatspi.ROLE_TEXT, "Antwort")
    focused = focused_names(heard)
    # (the button's own focus, given just before, may be told late)
    check(focused in (["Antwort"], ["Nächste Aufgabe", "Antwort"]),
          "the focus went to %s during and after the chain" % focused)
    check(answer.description == "Aufgabe 1 von 10: Summe?",
          "Antwort carries '%s'" % answer.description)
    asked = [i for i, (kind, name, data, source) in enumerate(heard)
             if kind.startswith("object:state-changed:focused") and name == "Antwort"][0]

    answer.queryEditableText().setTextContents("1")
    act(named(practice, pyatspi.ROLE_PUSH_BUTTON, "Prüfen"))
    chain = wait_for(lambda: find(practice, lambda a: a.getRole() == pyatspi.ROLE_LIST
                                  and a.name == "Kette" and a.childCount > 0))
    check(chain is not None, "no list of the chain after the check")
    lines = [chain.getChildAtIndex(index).name for index in range(chain.childCount)]
    check(len(lines) == 5, "the list reads %s" % lines)
    numbers = [line.split("→")[0].strip(" +−") for line in lines]
    print("the chain read after the check: %s" % lines, flush=True)
    for kind, name, data, source in heard[:asked]:
        told = name + " " + data
        check(source != abacus and source.getRole() != pyatspi.ROLE_SLIDER,
              "the abacus told %s during the chain" % kind)
        check(source.getRole() != pyatspi.ROLE_NOTIFICATION,
              "a notification showed during the chain: %s" % name)
        check(not any(number in told for number in numbers),
              "'%s' told a number of the chain: %s %s" % (kind, name, data))
    print("during the chain: %d events, none from the abacus, none with a number"
          % asked, flush=True)
    act(named(practice, pyatspi.ROLE_PUSH_BUTTON, "Runde beenden"))
    # The round's end empties the list; the tree is read once it has, as
    # its items vanish while they are read otherwise.
    check(wait_for(lambda: True if chain.childCount == 0 else None),
          "the list of the chain stays after the round's end")


if __name__ == "__main__":
    main()
