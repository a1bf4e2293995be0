import os
import pathlib
import sys

import pytest

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = pathlib.Path(os.environ.get("OXA_BUILD_DIR", ROOT / "build"))
sys.path.insert(0, str(BUILD))

import oxa_  # noqa: E402  (the module under test, from the build folder)
import _oxa_testhooks  # noqa: E402


@pytest.fixture
def hooks():
    return _oxa_testhooks


def typed(name, value):
    """A Variant of the Qt type called `name`, made by the typed conversion of `value`."""
    return _oxa_testhooks.to_variant_of_type(_oxa_testhooks.type_id(name), value)
