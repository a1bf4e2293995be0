"""Icon themes: Controls 2's icons named by theme (icon.name) come from the theme QIcon names,
found in its search paths, on disk or in a registered resource file (as Qt's Controls 2
gallery ships its "gallery" theme in :/icons)."""
import sys

import pytest

import oxa_
from support import ROOT

sys.path.insert(0, str(ROOT / "src" / "tools"))
from oxa_tools import rcc  # noqa: E402

PNG = (ROOT / "examples" / "resources" / "logo.png").read_bytes()
INDEX = """[Icon Theme]
Name={name}
Comment=A theme of the tests
Directories=20x20

[20x20]
Size=20
Type=Fixed
"""
ICONS = """import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.impl 2.15
Item {
    property alias image: image
    property alias button: button
    IconImage { id: image; name: "go-next" }
    Button { id: button; icon.name: "go-next"; text: "Next" }
}
"""


def make_theme(folder, name):
    """A theme called name in folder/name: an index.theme and a 20x20 go-next.png."""
    theme = folder / name
    (theme / "20x20").mkdir(parents=True)
    (theme / "index.theme").write_text(INDEX.format(name=name))
    (theme / "20x20" / "go-next.png").write_bytes(PNG)
    return theme


@pytest.fixture
def theme_state():
    """QIcon's theme settings, restored after the test."""
    saved = oxa_.QIcon.theme_name(), oxa_.QIcon.theme_search_paths(), oxa_.QIcon.fallback_theme_name()
    yield
    oxa_.QIcon.set_theme_name(saved[0])
    oxa_.QIcon.set_theme_search_paths(saved[1])
    oxa_.QIcon.set_fallback_theme_name(saved[2])


def test_a_theme_folder_on_disk_names_the_icons_of_controls(app, tmp_path, theme_state, load):
    make_theme(tmp_path / "icons", "tested")
    oxa_.QIcon.set_theme_search_paths([str(tmp_path / "icons")])
    oxa_.QIcon.set_theme_name("tested")
    assert (oxa_.QIcon.theme_name(), oxa_.QIcon.theme_search_paths()) == ("tested", [str(tmp_path / "icons")])
    assert oxa_.QIcon.has_theme_icon("go-next") and not oxa_.QIcon.has_theme_icon("go-elsewhere")
    root = load(ICONS, imports="").root_object()
    expected = (tmp_path / "icons" / "tested" / "20x20" / "go-next.png").as_uri()
    button_image, = root.button.find_all_children("QQuickIconImage")  # what icon.name made
    for image in (root.image, button_image):
        assert (image.source, image.status) == (expected, 1)  # Image.Ready


def test_a_theme_in_a_resource_file_is_found_in_the_default_search_paths(app, tmp_path, theme_state, load):
    make_theme(tmp_path / "app" / "icons", "bundled")
    resource_file = rcc.build(tmp_path / "app", tmp_path / "app.rcc")
    assert ":/icons" in oxa_.QIcon.theme_search_paths()
    oxa_.register_resource(resource_file)
    try:
        oxa_.QIcon.set_theme_name("bundled")
        image = load(ICONS, imports="").root_object().image
        # Qt names a resource file as "file::/icons/...", which QML reads from the resource.
        assert (image.source, image.status) == ("file::/icons/bundled/20x20/go-next.png", 1)
    finally:
        oxa_.unregister_resource(resource_file)


def test_the_fallback_theme_supplies_what_the_theme_lacks(app, tmp_path, theme_state):
    make_theme(tmp_path / "icons", "fallback")
    (tmp_path / "icons" / "empty").mkdir()
    (tmp_path / "icons" / "empty" / "index.theme").write_text(INDEX.format(name="empty"))
    oxa_.QIcon.set_theme_search_paths([str(tmp_path / "icons")])
    oxa_.QIcon.set_theme_name("empty")
    assert not oxa_.QIcon.has_theme_icon("go-next")
    oxa_.QIcon.set_fallback_theme_name("fallback")
    assert oxa_.QIcon.fallback_theme_name() == "fallback"
    oxa_.QIcon.set_theme_name("empty")  # Qt looks the theme up again when it is named anew
    assert oxa_.QIcon.has_theme_icon("go-next")


def test_qicon_is_not_made():
    with pytest.raises(TypeError, match="QIcon: No constructor defined!"):
        oxa_.QIcon()
