"""oxa_tools.rcc: a folder's files into a binary resource file, with Qt's rcc; clear errors when
rcc or the files are missing."""
import os
import subprocess
import sys

import pytest

import oxa_
from support import BUILD, ROOT

sys.path.insert(0, str(ROOT / "src" / "tools"))
from oxa_tools import rcc  # noqa: E402


@pytest.fixture
def folder(tmp_path):
    """Files at the top and in a subfolder, and hidden ones that are left out."""
    top = tmp_path / "app"
    (top / "sub dir").mkdir(parents=True)
    (top / ".git").mkdir()
    (top / "__pycache__").mkdir()
    (top / "a&b.qml").write_text("import QtQuick 2.15\nItem { objectName: 'top' }\n")
    (top / "sub dir" / "Inner.qml").write_text("import QtQuick 2.15\nItem { objectName: 'inner' }\n")
    (top / ".hidden").write_text("x")
    (top / ".git" / "HEAD").write_text("x")
    (top / "__pycache__" / "m.pyc").write_bytes(b"x")
    return top


def test_the_listing_names_every_file_by_its_relative_path(folder):
    text = rcc.qrc_text(folder, "/pre")
    assert '<qresource prefix="/pre">' in text
    assert [line.split('"')[1] for line in text.splitlines() if "<file " in line] == ["a&amp;b.qml",
                                                                                      "sub dir/Inner.qml"]


def test_a_built_file_serves_the_folder_under_its_prefix(app, folder, tmp_path):
    output = rcc.build(folder, tmp_path / "out" / "app.rcc", prefix="/pre")
    assert output == tmp_path / "out" / "app.rcc" and output.read_bytes()[:4] == b"qres"
    oxa_.register_resource(output)
    try:
        views = [oxa_.QQuickView(url) for url in ("qrc:/pre/a&b.qml", "qrc:/pre/sub dir/Inner.qml")]
    finally:
        oxa_.unregister_resource(output)
    assert [view.root_object().objectName for view in views] == ["top", "inner"]


def test_rebuilding_replaces_the_file_and_a_registered_copy_stays_readable(app, folder, tmp_path):
    output = rcc.build(folder, tmp_path / "app.rcc", prefix="/again")
    oxa_.register_resource(output, "/")
    try:
        (folder / "sub dir" / "Inner.qml").write_text("import QtQuick 2.15\nItem { objectName: 'changed' }\n"
                                                      + "// longer than before\n" * 50)
        rcc.build(folder, output, prefix="/again")
        view = oxa_.QQuickView("qrc:/again/sub dir/Inner.qml")
        assert view.root_object().objectName == "inner"
    finally:
        oxa_.unregister_resource(output)


def test_the_command_line(folder, tmp_path):
    env = dict(os.environ, PYTHONPATH=os.pathsep.join([str(ROOT / "src" / "tools"), str(BUILD)]))
    output = tmp_path / "cli.rcc"
    result = subprocess.run([sys.executable, "-m", "oxa_tools.rcc", str(folder), "-o", str(output)],
                            capture_output=True, text=True, env=env)
    assert (result.returncode, result.stdout, result.stderr) == (0, f"{output}\n", "")
    assert output.read_bytes()[:4] == b"qres"
    result = subprocess.run([sys.executable, "-m", "oxa_tools.rcc", str(tmp_path / "none"), "-o", str(output)],
                            capture_output=True, text=True, env=env)
    assert (result.returncode, result.stderr) == (1, f"oxa_tools.rcc: not a folder: '{tmp_path / 'none'}'\n")


def test_without_rcc_the_error_names_the_package(folder, tmp_path, monkeypatch):
    monkeypatch.setattr(rcc, "CANDIDATES", [])
    monkeypatch.setenv("PATH", str(tmp_path))
    monkeypatch.delenv("OXA_RCC", raising=False)
    with pytest.raises(FileNotFoundError, match="qtbase5-dev-tools"):
        rcc.build(folder, tmp_path / "app.rcc")
    monkeypatch.setenv("OXA_RCC", str(tmp_path / "no-rcc"))
    with pytest.raises(FileNotFoundError, match="qtbase5-dev-tools"):
        rcc.build(folder, tmp_path / "app.rcc")


@pytest.mark.parametrize(("make", "prefix", "error", "message"), [
    (lambda tmp: tmp / "none", "/", NotADirectoryError, "not a folder"),
    (lambda tmp: tmp / "empty", "/", ValueError, "no files in"),
    (lambda tmp: tmp / "app", "pre", ValueError, "prefix must start with '/'"),
])
def test_errors(folder, tmp_path, make, prefix, error, message):
    (tmp_path / "empty").mkdir()
    with pytest.raises(error, match=message):
        rcc.build(make(tmp_path), tmp_path / "x.rcc", prefix=prefix)


def test_a_failing_rcc_is_reported(folder, tmp_path):
    with pytest.raises(RuntimeError, match=r"rcc failed \(1\)"):
        rcc.build(folder, tmp_path / "x.rcc", rcc="false")
