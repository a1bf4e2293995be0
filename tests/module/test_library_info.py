"""QLibraryInfo: where the Qt in use is installed, and its version."""
import pathlib
import re

import pytest

import oxa_


@pytest.mark.parametrize(("location", "holds"), [
    ("Qml2ImportsPath", "QtQuick.2/qmldir"),
    ("QmlImportsPath", "QtQuick.2/qmldir"),  # Qt 6's name of the same folder
    ("PluginsPath", "platforms"),
    ("PrefixPath", ""),
])
def test_locations_are_folders_holding_what_qt_puts_there(location, holds):
    folder = pathlib.Path(oxa_.QLibraryInfo.location(getattr(oxa_.QLibraryInfo, location)))
    assert folder.is_absolute() and (folder / holds).exists(), folder


def test_the_locations_are_qts_own_numbers():
    names = ["PrefixPath", "DocumentationPath", "HeadersPath", "LibrariesPath", "LibraryExecutablesPath",
             "BinariesPath", "PluginsPath", "ImportsPath", "Qml2ImportsPath", "ArchDataPath", "DataPath",
             "TranslationsPath", "ExamplesPath", "TestsPath"]
    assert [getattr(oxa_.QLibraryInfo, name) for name in names] == list(range(14))
    assert oxa_.QLibraryInfo.SettingsPath == 100


@pytest.mark.parametrize("which", [-1, 14, 99, 101])
def test_an_unknown_location_is_refused(which):
    with pytest.raises(ValueError, match=f"not a QLibraryInfo location: {which}"):
        oxa_.QLibraryInfo.location(which)


def test_version_and_build():
    assert re.fullmatch(r"5\.\d+\.\d+", oxa_.QLibraryInfo.version())
    assert oxa_.QLibraryInfo.is_debug_build() in (False, True)
    with pytest.raises(TypeError, match="QLibraryInfo: No constructor defined!"):
        oxa_.QLibraryInfo()
