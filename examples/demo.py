"""Demo: values crossing between Python and Qt."""
import datetime
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "build"))

import numpy as np  # noqa: E402

import oxa_  # noqa: E402

colour = oxa_.QColor("#ff8000")
print("QColor('#ff8000') ->", colour.get())
print("QDateTime ->", oxa_.QDateTime(datetime.datetime(2024, 2, 29, 12, 30)).get())
image = oxa_.QImage(np.zeros((1080, 1920, 4), np.uint8))
print("QImage of a 1920x1080 frame:", image, "->", image.get().shape)
