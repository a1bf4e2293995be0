"""Where Qt's own QML examples are installed (Debian's qtdeclarative5-examples), for the
programs in this folder, which load Qt's documents unchanged."""
import glob
import os
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, os.environ.get("OXA_BUILD_DIR", str(HERE.parents[1] / "build")))  # the built module

PATTERNS = ["/usr/lib/*/qt5/examples/qml", "/usr/lib/qt5/examples/qml"]


def document(relative):
    """The path of one of Qt's QML example documents, as "referenceexamples/adding/example.qml";
    exits with a message saying what to install when Qt's examples are missing."""
    for pattern in PATTERNS:
        for folder in glob.glob(pattern):
            path = pathlib.Path(folder) / relative
            if path.is_file():
                return str(path)
    sys.exit(f"Qt's QML examples are not installed ({relative} not found): "
             "apt-get install qtdeclarative5-examples")
