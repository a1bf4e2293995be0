"""Runs every example under the current display and saves its last frame as
docs/images/<example>.png, for the README and the docs.

Each example saves view.grab_window() with oxa_.save_image() just before it quits when the
environment variable OXA_SCREENSHOT names a file; this script sets it and runs the example with
--seconds, so the pictures show the examples after a few moments of running.

    xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 tools/screenshots.py [--seconds N] [example ...]
"""
import argparse
import os
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
EXAMPLES = ROOT / "examples"
IMAGES = ROOT / "docs" / "images"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=2, help="how long each example runs")
    parser.add_argument("examples", nargs="*", help="names such as chart or chart.py (default: every example)")
    options = parser.parse_args()

    names = [pathlib.Path(name).stem for name in options.examples] or sorted(
        path.stem for path in EXAMPLES.glob("*.py"))
    IMAGES.mkdir(parents=True, exist_ok=True)
    failed = []
    for name in names:
        shot = IMAGES / f"{name}.png"
        shot.unlink(missing_ok=True)  # a picture from an earlier run must not pass for this one
        result = subprocess.run(
            [sys.executable, str(EXAMPLES / f"{name}.py"), "--seconds", str(options.seconds)],
            env=dict(os.environ, OXA_SCREENSHOT=str(shot)), capture_output=True, text=True, timeout=120)
        if result.returncode != 0 or not shot.exists():
            failed.append(name)
            print(f"{name}: FAILED (exit status {result.returncode})\n{result.stderr}", file=sys.stderr)
            continue
        print(f"{shot.relative_to(ROOT)}: {shot.stat().st_size // 1024} KiB; {result.stdout.strip()}")
    if failed:
        sys.exit(f"no screenshot of: {', '.join(failed)}")


if __name__ == "__main__":
    main()
