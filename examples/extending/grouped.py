"""Qt's reference example "grouped": each person's shoe is an object property that QML fills in
as a group (shoe { size: 12; color: "white" }, or shoe.size: 7).

    /usr/bin/python3 examples/extending/grouped.py
"""
from people import create, guest_lines

app, engine, party = create("grouped")
print("\n".join(guest_lines(party)))
best = max(party.guests, key=lambda guest: guest.shoe.price)
print(f'"{best.name}" is wearing the best shoes!')
