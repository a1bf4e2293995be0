"""The types of Qt's QML reference examples (import People 1.0), written in Python: a person
with a name, a shoe size and a shoe (a grouped property), boys and girls, a birthday party with
a host, guests (its default property), an announcement, the RSVP date attached to each guest
and a signal when it starts, and a song that sings into a property (a property value source)."""
import datetime

import qt_examples  # noqa: F401 (finds the built module)

import oxa_


@oxa_.qml_type("People", 1, 0)
class ShoeDescription(oxa_.Object):
    shoeChanged = oxa_.Signal()
    size = oxa_.Property(int, notify="shoeChanged")
    color = oxa_.Property(oxa_.QColor, notify="shoeChanged")
    brand = oxa_.Property(str, notify="shoeChanged")
    price = oxa_.Property(float, notify="shoeChanged")


@oxa_.qml_type("People", 1, 0)
class Person(oxa_.Object):
    name = oxa_.Property(str)
    shoeSize = oxa_.Property(int)
    shoe = oxa_.Property(ShoeDescription, constant=True)

    def __init__(self, parent=None):
        super().__init__(parent)
        self.shoe = ShoeDescription(parent=self)


@oxa_.qml_type("People", 1, 0)
class Boy(Person):
    pass


@oxa_.qml_type("People", 1, 0)
class Girl(Person):
    pass


class BirthdayPartyAttached(oxa_.Object):
    rsvp = oxa_.Property(datetime.date)


@oxa_.qml_type("People", 1, 0, attached=BirthdayPartyAttached)
@oxa_.class_info(DefaultProperty="guests")
class BirthdayParty(oxa_.Object):
    host = oxa_.Property(Person)
    guests = oxa_.Property(list[Person])
    partyStarted = oxa_.Signal(time=datetime.time)

    @oxa_.Property(str)
    def announcement(self):
        return ""

    @announcement.setter
    def announcement(self, speak):
        print(speak, flush=True)

    @oxa_.slot
    def invite(self, name: str):
        guest = Person(parent=self)
        guest.name = name
        self.guests = self.guests + [guest]

    def start_party(self):
        self.partyStarted.emit(datetime.datetime.now().time())


@oxa_.qml_type("People", 1, 0)
class HappyBirthdaySong(oxa_.Object):
    """Sings a line of the song into its target property every second."""

    def __init__(self, parent=None):
        super().__init__(parent)
        self.line = -1
        self.target = None
        self.lyrics = []
        self.name = ""
        self.timer = oxa_.QTimer()
        self.timer.timeout.connect(self.advance)
        self.timer.start(1000)

    @oxa_.Property(str)
    def name(self):
        return self._name

    @name.setter
    def name(self, name):
        self._name = name
        self.lyrics = ["Happy birthday to you,"] * 2 + [f"Happy birthday dear {name},",
                                                         "Happy birthday to you!", ""]

    def set_target(self, target):
        self.target = target

    def advance(self):
        self.line = (self.line + 1) % len(self.lyrics)
        if self.target is not None:
            self.target.write(self.lyrics[self.line])


def create(example):
    """Qt's document of the example (under referenceexamples/), made by a new engine: the
    application, the engine and the party, or exits printing the errors."""
    app = oxa_.QCoreApplication([])
    engine = oxa_.QQmlEngine()
    component = oxa_.QQmlComponent(engine, qt_examples.document(f"referenceexamples/{example}/example.qml"))
    party = component.create()
    if party is None:
        raise SystemExit("\n".join(str(error) for error in component.errors()))
    return app, engine, party


def guest_lines(party, rsvp=False):
    """What Qt's examples print for the party: its host, whom they invite (and when each
    answered)."""
    lines = [f'"{party.host.name}" is having a birthday!',
             "He is inviting:" if isinstance(party.host, Boy) else "She is inviting:"]
    for guest in party.guests:
        line = f'    "{guest.name}"'
        if rsvp:
            attached = oxa_.qml_attached_properties_object(BirthdayParty, guest, create=False)
            date = attached.rsvp if attached is not None else None
            line += " RSVP date: " + (f"{date:%a %b} {date.day} {date.year}" if date else "Hasn't RSVP'd")
        lines.append(line)
    return lines
