"""QML asks Python for data and gets it later: Python's method is a coroutine, which QML
receives as a JavaScript Promise (`backend.fetch(city).then(...)`).

The coroutine talks to a small weather server, an asyncio server in this same program on the
Qt loop, over a real socket; a second coroutine moves a progress bar meanwhile, and the window
keeps rendering. oxa_.run() makes Qt's event loop the asyncio loop for the whole program. To
show it without a user, the program asks for three cities by itself and one that fails.

    /usr/bin/python3 examples/async_fetch.py [--seconds N]
"""
import argparse
import asyncio
import json
import os
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parent / "build")))  # the built module

import oxa_  # noqa: E402

WEATHER = {"Oslo": (3, "snow"), "Lisbon": (17, "sun"), "Cairo": (24, "haze")}


async def serve_weather(reader, writer):
    """The server: one JSON line asked, one answered, a little later (as a slow network would)."""
    city = json.loads(await reader.readline())["city"]
    await asyncio.sleep(0.2)
    if city in WEATHER:
        temperature, sky = WEATHER[city]
        answer = {"city": city, "temperature": temperature, "sky": sky}
    else:
        answer = {"error": f"no weather for {city!r}"}
    writer.write(json.dumps(answer).encode() + b"\n")
    await writer.drain()
    writer.close()


class Backend:
    def __init__(self, port):
        self.port = port

    async def fetch(self, city):
        """What QML calls: its result reaches QML's then(); its exception, QML's error handler."""
        reader, writer = await asyncio.open_connection("127.0.0.1", self.port)
        writer.write(json.dumps({"city": city}).encode() + b"\n")
        await writer.drain()
        answer = json.loads(await reader.readline())
        writer.close()
        await writer.wait_closed()
        if "error" in answer:
            raise LookupError(answer["error"])
        return answer


async def main(seconds):
    server = await asyncio.start_server(serve_weather, "127.0.0.1", 0)
    port = server.sockets[0].getsockname()[1]
    engine = oxa_.QQmlApplicationEngine()
    engine.root_context().set_context_property("backend", Backend(port))
    engine.load((HERE / "async_fetch.qml").as_uri())
    if not engine.root_objects():
        sys.exit("\n".join(str(error) for error in engine.errors()))
    window = engine.root_objects()[0]

    frames = []
    window.frameSwapped.connect(lambda: frames.append(1))

    async def progress():
        while True:
            window.progress = (window.progress + 0.02) % 1
            await asyncio.sleep(0.02)

    mover = asyncio.ensure_future(progress())
    for city in ("Oslo", "Lisbon", "Atlantis", "Cairo"):
        window.ask(city)
        await asyncio.sleep(0.05)
    if seconds:
        await asyncio.sleep(seconds)
    else:
        await asyncio.Event().wait()  # until the window is closed: run() then returns None
    mover.cancel()
    server.close()
    await server.wait_closed()
    if os.environ.get("OXA_SCREENSHOT"):  # tools/screenshots.py: the last frame as a PNG
        oxa_.save_image(os.environ["OXA_SCREENSHOT"], window.grab_window())
    return (f"asked {window.asked}, answered {window.answered}; failure {window.failure!r}; "
            f"shown {window.shown!r}; frames while waiting: {'yes' if len(frames) > 3 else 'no'}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=0, help="quit after this long (0: when closed)")
    options = parser.parse_args()
    summary = oxa_.run(main(options.seconds))
    if summary is not None:  # None: the window was closed first
        print(summary)
