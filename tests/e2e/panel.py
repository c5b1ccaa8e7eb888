"""The panel's side of the StatusNotifierItem tray, as KDE Plasma's or
GNOME's AppIndicator extension plays it, on the session bus.

  panel.py watch            owns org.kde.StatusNotifierWatcher with a host
                            registered, records the items that register, drops
                            those whose bus name goes away; prints "ready" once
                            it is on the bus, then serves until killed
  panel.py items            the registered items, one a line, as the watcher
                            lists them to a host
  panel.py describe ITEM    what a panel shows of the item: its tooltip's
                            title, its Title, and the sizes of its IconPixmap
                            images, one a line ("tooltip: ...", "title: ...",
                            "icon: 16x16 32x32")
  panel.py METHOD ITEM      calls Activate, SecondaryActivate or ContextMenu
                            on the item at (10, 10), as a panel does on a
                            left, middle or right click
"""

import sys

import dbus
import dbus.service

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
PROPERTIES = "org.freedesktop.DBus.Properties"

# Clients such as Qt read the properties through introspection, so they are
# declared here by hand (dbus.service lists only methods and signals).
INTROSPECTION = """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg direction="out" type="s"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get">
      <arg direction="in" type="s"/><arg direction="in" type="s"/><arg direction="out" type="v"/>
    </method>
    <method name="GetAll">
      <arg direction="in" type="s"/><arg direction="out" type="a{sv}"/>
    </method>
  </interface>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg direction="in" type="s"/></method>
    <method name="RegisterStatusNotifierHost"><arg direction="in" type="s"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
    <signal name="StatusNotifierHostUnregistered"/>
  </interface>
</node>
"""


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, WATCHER_PATH)
        self.bus = bus
        self.items = []
        bus.add_signal_receiver(self.name_owner_changed, "NameOwnerChanged",
                                "org.freedesktop.DBus", "org.freedesktop.DBus",
                                "/org/freedesktop/DBus")

    def properties(self):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }

    @dbus.service.method("org.freedesktop.DBus.Introspectable", out_signature="s")
    def Introspect(self):
        return INTROSPECTION

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.properties()[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties()

    # An item names its bus name (the sender's path is then
    # /StatusNotifierItem) or its object path on the sender's connection.
    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender):
        if service.startswith("/"):
            item = sender + service
        else:
            item = service + "/StatusNotifierItem"
        if item not in self.items:
            self.items.append(item)
            self.StatusNotifierItemRegistered(item)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        self.StatusNotifierHostRegistered()

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemUnregistered(self, item):
        pass

    @dbus.service.signal(WATCHER)
    def StatusNotifierHostRegistered(self):
        pass

    def name_owner_changed(self, name, old_owner, new_owner):
        if new_owner:
            return
        for item in [i for i in self.items if i.split("/", 1)[0] in (name, old_owner)]:
            self.items.remove(item)
            self.StatusNotifierItemUnregistered(item)


def watch():
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus)
    name = dbus.service.BusName(WATCHER, bus, do_not_queue=True)
    watcher.StatusNotifierHostRegistered()
    print("ready", flush=True)
    GLib.MainLoop().run()
    del name


def item_object(bus, item):
    service, path = item.split("/", 1)
    return bus.get_object(service, "/" + path, introspect=False)


def main():
    command = sys.argv[1]
    if command == "watch":
        watch()
        return
    bus = dbus.SessionBus()
    if command == "items":
        watcher = bus.get_object(WATCHER, WATCHER_PATH, introspect=False)
        for item in watcher.Get(WATCHER, "RegisteredStatusNotifierItems", dbus_interface=PROPERTIES):
            print(item)
    elif command == "describe":
        item = item_object(bus, sys.argv[2])
        get = lambda name: item.Get(ITEM, name, dbus_interface=PROPERTIES)
        _icon_name, _icon, tooltip, _subtitle = get("ToolTip")
        print("tooltip:", tooltip)
        print("title:", get("Title"))
        print("icon:", " ".join(f"{w}x{h}" for w, h, data in get("IconPixmap") if len(data) == w * h * 4))
    elif command in ("Activate", "SecondaryActivate", "ContextMenu"):
        item = item_object(bus, sys.argv[2])
        item.get_dbus_method(command, ITEM)(dbus.Int32(10), dbus.Int32(10))
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
