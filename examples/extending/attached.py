"""Qt's reference example "attached": each guest's BirthdayParty.rsvp, an attached property
whose object is an instance of a Python class.

    /usr/bin/python3 examples/extending/attached.py
"""
from people import create, guest_lines

app, engine, party = create("attached")
print("\n".join(guest_lines(party, rsvp=True)))
