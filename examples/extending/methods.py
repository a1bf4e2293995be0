"""Qt's reference example "methods": QML calls the party's Python method invite() when the
document is complete.

    /usr/bin/python3 examples/extending/methods.py
"""
from people import create

app, engine, party = create("methods")
print(f'"{party.host.name}" is having a birthday!')
print("They are inviting:")
for guest in party.guests:
    print(f'    "{guest.name}"')
