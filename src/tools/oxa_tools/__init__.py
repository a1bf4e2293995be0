"""Command-line tools that come with oxa_: `python3 -m oxa_tools.preview` shows a QML file with
live reload and Python objects from a file of yours."""
