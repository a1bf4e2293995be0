"""Qt's reference example "properties": a party whose host is a Person property and whose
guests are a list of Person objects.

    /usr/bin/python3 examples/extending/properties.py
"""
from people import create

app, engine, party = create("properties")
print(f'"{party.host.name}" is having a birthday!')
print("They are inviting:")
for guest in party.guests:
    print(f'    "{guest.name}"')
