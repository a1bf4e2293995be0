"""Qt's extending-QML tutorial, chapter 6: the same chart as chapter 5, which C++ puts in a
plugin; in Python the module that registers the types is the plugin.

    /usr/bin/python3 examples/extending/chapter6_plugins.py [--seconds N]
"""
import runpy
import sys

sys.argv.append("--chapter6")
runpy.run_path(str(__import__("pathlib").Path(__file__).with_name("chapter5_list_properties.py")),
               run_name="__main__")
