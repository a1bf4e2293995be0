"""Python values entering Qt without a declared type."""
import datetime
import enum
import sys

import pytest

import oxa_


class Colour(enum.IntEnum):
    RED = 7


class Real(float):
    pass


@pytest.mark.parametrize(
    ("value", "type_name", "back"),
    [
        (True, "bool", True),
        (False, "bool", False),
        (1, "int", 1),
        (2147483647, "int", 2147483647),
        (-2147483648, "int", -2147483648),
        (2147483648, "qlonglong", 2147483648),
        (-2147483649, "qlonglong", -2147483649),
        (-(2**63), "qlonglong", -(2**63)),
        (Colour.RED, "int", 7),
        (1.5, "double", 1.5),
        (Real(2.5), "double", 2.5),
        ("héllo", "QString", "héllo"),
        (datetime.datetime(2020, 1, 2, 3, 4, 5, 678901), "QDateTime", datetime.datetime(2020, 1, 2, 3, 4, 5, 678000)),
    ],
)
def test_scalars_become_native_values(hooks, value, type_name, back):
    variant = hooks.to_variant(value)
    assert variant.type == type_name
    result = variant.get()
    assert result == back
    assert type(result) is type(back)


def test_integer_beyond_64_bits_overflows(hooks):
    with pytest.raises(RuntimeError, match=r"^Overflow in extracting long\.$"):
        hooks.to_variant(2**63)


def test_embedded_nul_is_kept(hooks):
    variant = hooks.to_variant("a\0b")
    assert hooks.string_length(variant) == 3
    assert variant.get() == "a\0b"


def test_lone_surrogate_raises_the_interpreters_error(hooks):
    with pytest.raises(UnicodeEncodeError):
        hooks.to_variant("\ud800")


@pytest.mark.parametrize(
    "value",
    [None, [1, 2], {"a": 1}, b"bytes", (1, 2), datetime.date(2020, 1, 1), datetime.time(1, 2), object(), len],
    ids=lambda v: type(v).__name__,
)
def test_other_objects_are_carried_unchanged(hooks, value):
    before = sys.getrefcount(value)
    variant = hooks.to_variant(value)
    assert variant.type == "ObjectHolder"
    assert variant.get() is value
    del variant
    if value is not None:  # None's count moves with everything else
        assert sys.getrefcount(value) == before


def test_typed_variant_passes_through(hooks):
    assert hooks.to_variant(oxa_.QColor("red")).type == "QColor"
    assert hooks.to_variant(oxa_.Variant()).is_valid is False
