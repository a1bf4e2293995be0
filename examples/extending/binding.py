"""Qt's reference example "binding": the song's name is bound to the host's name (the change
signals that Python properties emit make the binding follow).

    /usr/bin/python3 examples/extending/binding.py [--seconds N]
"""
import argparse

from people import create, guest_lines

import oxa_

parser = argparse.ArgumentParser()
parser.add_argument("--seconds", type=float, default=6, help="how long the party goes on")
seconds = parser.parse_args().seconds

app, engine, party = create("binding")
print("\n".join(guest_lines(party, rsvp=True)), flush=True)
party.start_party()
oxa_.QTimer.single_shot(int(seconds * 1000), app.quit)
app.exec()
