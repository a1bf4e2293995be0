"""Qt's reference example "valuesource": a HappyBirthdaySong (a property value source written in
Python) sings into the party's announcement, a line a second.

    /usr/bin/python3 examples/extending/valuesource.py [--seconds N]
"""
import argparse

from people import create, guest_lines

import oxa_

parser = argparse.ArgumentParser()
parser.add_argument("--seconds", type=float, default=6, help="how long the party goes on")
seconds = parser.parse_args().seconds

app, engine, party = create("valuesource")
print("\n".join(guest_lines(party, rsvp=True)), flush=True)
party.start_party()
oxa_.QTimer.single_shot(int(seconds * 1000), app.quit)
app.exec()
