"""calcdesk's accessibility tree as a screen reader reads it (AT-SPI through pyatspi), while a
keyboard-only session does each mode's main task: the focus lands where it should, every control
shown has a name, the result labels read as the text they show, the focused control's
description carries each new result, and each action tells the bus of its result once, on the
focused control. Usage: tree_check.py (in the session of tree_test.sh)."""

import sys
import time

import pyatspi
from gi.repository import GLib

import speech

TIMEOUT = 30
failures = []


# What a screen reader would say of the events on the bus: an announcement (Qt 6.8), or a
# description's change that carries its new text (the toolkit's own change carries a reference to
# the object instead; Orca 43 speaks the text one when it is the focus's).
SPOKEN_EVENTS = ("object:announcement", "object:property-change:accessible-description")
heard = []


def on_event(event):
    if isinstance(event.any_data, str) and event.any_data:
        heard.append((event.source.name if event.source is not None else None, event.any_data))


def take_heard():
    """What the bus has told since the last call, once every event sent so far is in."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + 0.3
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.02)
    told = list(heard)
    heard.clear()
    return told


def application():
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "calcdesk" and app.childCount > 0:
                return app
        time.sleep(0.2)
    raise SystemExit("calcdesk is not on the accessibility bus")


def walk(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from walk(child)


def showing(app):
    app.clearCache()
    for obj in walk(app):
        if obj.getState().contains(pyatspi.STATE_SHOWING):
            yield obj


def describe(obj):
    return "%s %r" % (obj.getRoleName(), obj.name)


def focused(app):
    for obj in showing(app):
        if obj.getState().contains(pyatspi.STATE_FOCUSED):
            return obj
    return None


def wait_for(what, condition):
    deadline = time.monotonic() + TIMEOUT
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise SystemExit("FAILED: timed out waiting for " + what)
        time.sleep(0.1)


def expect_focus(app, name, role):
    """Waits until the control named `name` with role `role` has the focus; returns it."""
    def arrived():
        obj = focused(app)
        return obj if obj is not None and obj.name == name and obj.getRole() == role else None
    obj = wait_for("the focus on %s %r (it is on %s)" % (role, name, describe_focus(app)), arrived)
    print("ok: focus on %s" % describe(obj))
    return obj


def describe_focus(app):
    obj = focused(app)
    return describe(obj) if obj is not None else "nothing"


def expect_description(app, name, text):
    """Waits until the focused control, named `name`, carries `text` as its description."""
    def carried():
        obj = focused(app)
        return obj is not None and obj.name == name and obj.description == text
    wait_for("description %r on %r (focus: %s, description %r)"
             % (text, name, describe_focus(app),
                focused(app).description if focused(app) else None), carried)
    print("ok: %r carries %r" % (name, text))


def expect_told(app, name, text):
    """Waits until the focused control, named `name`, carries `text`, and checks that the bus was
    told it once since the last check, on that control, and nothing else a screen reader says."""
    expect_description(app, name, text)
    told = take_heard()
    if told != [(name, text)]:
        failures.append("%r on %r: the bus was told %r" % (text, name, told))
    else:
        print("ok: told once on %r" % name)


def check_names(app, mode):
    """No container poses as a window; every control shown, labels aside, has a name. (A label is read by its name, which is the
    text it shows, empty while it shows nothing; the result labels are checked by their texts.)"""
    for obj in showing(app):
        # A frame is a top-level window to a screen reader; one inside the window hides it.
        if obj.getRole() == pyatspi.ROLE_FRAME:
            failures.append("%s: %s inside the window" % (mode, describe(obj)))
        if obj.getRole() != pyatspi.ROLE_LABEL and not obj.name:
            failures.append("%s: %s has no name (description %r)"
                            % (mode, obj.getRoleName(), obj.description))
    print("ok: names checked in %s" % mode)


def label_described(app, description):
    for obj in showing(app):
        if obj.getRole() == pyatspi.ROLE_LABEL and obj.description == description:
            return obj
    raise SystemExit("FAILED: no label described as %r" % description)


def expect_label(app, description, text):
    def reads():
        return label_described(app, description).name == text
    wait_for("label %r to read %r (it reads %r)"
             % (description, text, label_described(app, description).name), reads)
    print("ok: label %r reads %r" % (description, text))


def main():
    app = application()
    pyatspi.Registry.registerEventListener(on_event, *SPOKEN_EVENTS)
    press = speech.press
    TEXT, BUTTON = pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON
    expect_focus(app, "Калькулятор", BUTTON)
    check_names(app, "the side bar")

    # Calculator: 2 + 3 =.
    press("alt+1")
    expect_focus(app, "Поле ввода", TEXT)
    check_names(app, "the calculator")
    take_heard()
    press("2", "equal")
    expect_told(app, "Поле ввода", "Результат 2")
    press("plus")
    expect_told(app, "Поле ввода", "Результат 2, операция +")
    expect_label(app, "Выбранная операция", "+")
    press("3", "equal")
    expect_told(app, "Поле ввода", "Результат 5")
    expect_label(app, "Результат", "5")
    expect_label(app, "Выбранная операция", "")
    # "=" pressed with Space, then CE clicked with the keyboard still on "=".
    press("7", *["Tab"] * 24)
    expect_focus(app, "=", BUTTON)
    take_heard()
    press("space")
    expect_told(app, "=", "Результат 7")
    press(speech.click(260, 279))
    expect_told(app, "=", "Результат 0")

    # Triangle: 3, 4, 5, then "Вычеслить" (the eleventh Tab from "a").
    press("alt+2")
    expect_focus(app, "a", TEXT)
    press("3", "Tab", "4", "Tab", "5")
    expect_focus(app, "c", TEXT)
    press(*["Tab"] * 9)
    expect_focus(app, "Вычеслить", BUTTON)
    take_heard()
    press("space")
    expect_told(app, "Вычеслить", "Заполнено полей: 8")
    check_names(app, "the triangle")

    # Quadratic: x² − 3x + 2 = 0.
    press("alt+3")
    expect_focus(app, "a", TEXT)
    press("1", "Tab", "minus", "3", "Tab", "2")
    take_heard()
    press("Return")
    expect_told(app, "c", "ax^2+bx+c=0: x1=1;x2=2.")
    expect_label(app, "Вид уравнения", "ax^2+bx+c=0")
    expect_label(app, "Корни уравнения", "x1=1;x2=2.")
    check_names(app, "the quadratic solver")
    press("Tab")
    expect_focus(app, "Вычислить", BUTTON)
    take_heard()
    press("space")
    expect_told(app, "Вычислить", "ax^2+bx+c=0: x1=1;x2=2.")
    # A click on "Вычислить" from the field: the click gives the button the focus.
    press("shift+Tab")
    expect_focus(app, "c", TEXT)
    take_heard()
    press(speech.click(240, 60))
    expect_told(app, "Вычислить", "ax^2+bx+c=0: x1=1;x2=2.")

    # Converter: Tab from "Bin" past the other fields and "=" to "H", then back to "Hex" with
    # Shift+Tab, ff, and Tab to "=".
    press("alt+4")
    expect_focus(app, "Bin", TEXT)
    press(*["Tab"] * 8)
    expect_focus(app, "Шестнадцатеричная", BUTTON)
    press("space")
    expect_label(app, "Выбранная система счисления", "H")
    press(*["shift+Tab"] * 5)
    expect_focus(app, "Hex", TEXT)
    press("f", "f", "Tab")
    expect_focus(app, "=", BUTTON)
    take_heard()
    press("space")
    expect_told(app, "=", "Bin 11111111, Oct 377, Dec 255, Hex ff")
    check_names(app, "the converter")

    # Colour settings: open and close.
    press("alt+5")
    expect_focus(app, "Окраска", BUTTON)
    press("space")
    expect_focus(app, "Калькулятор", TEXT)
    check_names(app, "the colour settings")
    press(*["Tab"] * 6)
    expect_focus(app, "назад", BUTTON)
    press("space")
    expect_focus(app, "Окраска", BUTTON)

    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
