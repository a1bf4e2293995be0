"""Qt's reference example "signal": the party's partyStarted signal, emitted from Python with a
datetime.time, reaches the document's onPartyStarted handler (which logs it).

    /usr/bin/python3 examples/extending/signal.py
"""
from people import create, guest_lines

app, engine, party = create("signal")
print("\n".join(guest_lines(party, rsvp=True)), flush=True)
party.start_party()
