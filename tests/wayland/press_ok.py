#!/usr/bin/python3
"""Presses the OK button of the program's "Error" box through the accessibility bus, as a
screen-reader user would: the headless compositor has no keyboard or pointer, so nothing else
can close the box.

On the private D-Bus bus at ADDRESS this stands in for a desktop session's accessibility
services: it answers org.a11y.Bus.GetAddress with the same bus, says accessibility is on, and
accepts the program's registration. It prints "ready" once it serves, then waits for a line
"press" on standard input, finds a push button "OK" in a window "Error" of any program on the
bus, presses it, prints "pressed" and ends. It gives up after 20 s.

Usage: press_ok.py ADDRESS
"""
import sys

from gi.repository import Gio, GLib

ADDRESS = sys.argv[1]
ROOT = "/org/a11y/atspi/accessible/root"
SERVICES = """
<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="read"/>
    <property name="ScreenReaderEnabled" type="b" access="read"/>
  </interface>
  <interface name="org.a11y.atspi.Socket">
    <method name="Embed">
      <arg type="(so)" direction="in"/><arg type="(so)" direction="out"/>
    </method>
  </interface>
</node>
"""

bus = Gio.DBusConnection.new_for_address_sync(
    ADDRESS,
    Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
    | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
    None,
    None,
)
loop = GLib.MainLoop()
status = 1


def call(dest, path, interface, method, args=None):
    return bus.call_sync(
        dest, path, interface, method, args, None, Gio.DBusCallFlags.NONE, 2000, None
    ).unpack()


def on_method(_conn, _sender, _path, _interface, method, _args, invocation):
    if method == "GetAddress":
        invocation.return_value(GLib.Variant("(s)", (ADDRESS,)))
    else:  # Embed: the program's root is accepted as a child of this desktop.
        invocation.return_value(GLib.Variant("((so))", ((bus.get_unique_name(), ROOT),)))


def on_property(_conn, _sender, _path, _interface, _name):
    return GLib.Variant("b", True)


info = Gio.DBusNodeInfo.new_for_xml(SERVICES)
for interface in info.interfaces:
    path = ROOT if interface.name == "org.a11y.atspi.Socket" else "/org/a11y/bus"
    bus.register_object(path, interface, on_method, on_property, None)
for name in ("org.a11y.Bus", "org.a11y.atspi.Registry"):
    call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
         "RequestName", GLib.Variant("(su)", (name, 4)))


def name_of(dest, path):
    return call(dest, path, "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")))[0]


def find(dest, path, in_box, depth=0):
    """The object path of a push button "OK" under a window "Error", or None."""
    role = call(dest, path, "org.a11y.atspi.Accessible", "GetRoleName")[0]
    name = name_of(dest, path)
    if in_box and role == "push button" and name == "OK":
        return path
    in_box = in_box or name == "Error"
    if depth > 12:
        return None
    for child_dest, child_path in call(dest, path, "org.a11y.atspi.Accessible", "GetChildren")[0]:
        found = find(child_dest, child_path, in_box, depth + 1)
        if found:
            return found
    return None


def press():
    global status
    names = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                 "ListNames")[0]
    for dest in names:
        if not dest.startswith(":") or dest == bus.get_unique_name():
            continue
        try:
            button = find(dest, ROOT, False)
        except GLib.Error:
            continue  # not a program with an accessibility tree
        if button:
            call(dest, button, "org.a11y.atspi.Action", "DoAction", GLib.Variant("(i)", (0,)))
            print("pressed", flush=True)
            status = 0
            loop.quit()
            return False
    return True  # not there yet: look again


def on_stdin(channel, _condition):
    line = channel.readline()
    if line.strip() == "press":
        GLib.timeout_add(100, press)
        return False
    if not line:
        loop.quit()
        return False
    return True


def give_up():
    print("no OK button in an \"Error\" window appeared", file=sys.stderr, flush=True)
    loop.quit()
    return False


GLib.io_add_watch(GLib.IOChannel.unix_new(0), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP,
                  on_stdin)
GLib.timeout_add_seconds(20, give_up)
print("ready", flush=True)
loop.run()
sys.exit(status)
