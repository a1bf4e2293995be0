"""Qt's reference example "default": the objects written inside the party are its guests (its
default property, declared with oxa_.class_info).

    /usr/bin/python3 examples/extending/default.py
"""
from people import create, guest_lines

app, engine, party = create("default")
print("\n".join(guest_lines(party)))
