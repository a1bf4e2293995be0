"""Times a 1920x1080x4 uint8 frame crossing into a QImage and back, against a numpy copy.

Run: /usr/bin/python3 benchmarks/image_conversion.py   (after building into build/)
Prints each direction's best time and its speed relative to numpy's copy of the same
bytes (ratio = numpy time / our time; the target is at least 0.8).
"""
import os
import pathlib
import sys
import timeit

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(ROOT / "build")))

import numpy as np  # noqa: E402

import oxa_  # noqa: E402


def best(statement, number, repeat=15):
    return min(timeit.repeat(statement, number=number, repeat=repeat)) / number


def main():
    frame = np.random.default_rng(0).integers(0, 256, (1080, 1920, 4), dtype=np.uint8)
    image = oxa_.QImage(frame)
    assert np.array_equal(image.get(), frame)

    number = 20
    numpy_copy = best(lambda: frame.copy(), number)
    to_image = best(lambda: oxa_.QImage(frame), number)
    to_array = best(lambda: image.get(), number)

    megabytes = frame.nbytes / 1e6
    print(f"frame: {frame.shape} uint8, {megabytes:.1f} MB")
    print(f"{'operation':<32}{'ms':>8}{'GB/s':>8}{'vs numpy copy':>16}")
    for name, seconds in [("numpy copy (reference)", numpy_copy), ("array -> oxa_.QImage(array)", to_image),
                          ("QImage -> Variant.get()", to_array)]:
        print(f"{name:<32}{seconds * 1e3:>8.2f}{megabytes / 1e3 / seconds:>8.2f}{numpy_copy / seconds:>15.2f}x")


if __name__ == "__main__":
    main()
