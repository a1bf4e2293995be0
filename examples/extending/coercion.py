"""Qt's reference example "coercion": Boy and Girl, Python subclasses of Person, are accepted
where a Person is asked for (the host, the guests).

    /usr/bin/python3 examples/extending/coercion.py
"""
from people import create, guest_lines

app, engine, party = create("coercion")
print("\n".join(guest_lines(party)))
