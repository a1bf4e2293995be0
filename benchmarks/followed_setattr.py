"""What showing objects to QML costs the assignments of the objects of the same class that QML
does not show: `obj.x = 1` before and after another object of its class was handed to QML
(whose class then follows assignments), and on the shown object itself.

    xvfb-run -a /usr/bin/python3 benchmarks/followed_setattr.py [--quick]

Prints the time per assignment and the ratios over a plain class's (target: at most 3x for
objects QML does not show).
"""
import argparse
import os
import pathlib
import sys
import timeit

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(ROOT / "build")))

import oxa_  # noqa: E402


def per_assignment(target, number, repeat):
    namespace = {"target": target}
    return min(timeit.repeat("target.x = 1", globals=namespace, number=number, repeat=repeat)) / number


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true", help="a tiny run that only checks it works")
    options = parser.parse_args()
    number, repeat = (1000, 1) if options.quick else (500_000, 7)

    class Plain:
        pass

    class Followed:
        pass

    app = oxa_.QGuiApplication([])  # noqa: F841 (the engine needs it)
    engine = oxa_.QQmlEngine()
    shown = Followed()
    engine.root_context().set_context_property("shown", shown)
    times = {
        "plain class": per_assignment(Plain(), number, repeat),
        "followed class, object not shown": per_assignment(Followed(), number, repeat),
        "followed class, shown object": per_assignment(shown, number, repeat),
    }
    base = times["plain class"]
    for name, seconds in times.items():
        print(f"{name:36} {seconds * 1e9:8.1f} ns  {seconds / base:5.2f}x")


if __name__ == "__main__":
    main()
