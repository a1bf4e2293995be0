"""Hostile numbers converted to every integer and floating meta-type: what a compiled slot's
parameter or a compiled property of that type receives."""
import pytest
from hypothesis import given
from hypothesis import strategies as st

from hostile_values import INTEGER_TARGETS, anything, check, numbers, read_double, read_float32, read_integer


@pytest.fixture
def typed(hooks):
    """typed(type name, value) -> the Python value of `value` converted to that meta-type."""
    return lambda name, value: hooks.to_variant_of_type(hooks.type_id(name), value).get()


@pytest.mark.parametrize("name", INTEGER_TARGETS)
@given(value=st.one_of(numbers, anything))
def test_integer_types_keep_the_low_bits_or_refuse(typed, name, value):
    check(lambda: typed(name, value), lambda: read_integer(value, INTEGER_TARGETS[name]))


@pytest.mark.parametrize(("name", "read"), [("double", read_double), ("float", read_float32)])
@given(value=st.one_of(numbers, anything))
def test_floating_types_keep_nan_infinities_and_signed_zeros(typed, name, read, value):
    check(lambda: typed(name, value), lambda: read(value))


@pytest.fixture
def probe(hooks):
    probe = hooks.new_probe()  # describe(QObject *, ushort, const QPointF &) -> "null 7 0,0"
    yield probe
    hooks.delete_object(probe)


@given(value=st.one_of(numbers, anything))
def test_a_compiled_slot_takes_an_unsigned_short(probe, value):
    check(
        lambda: int(probe.describe(None, value, (0, 0)).split()[1]),
        lambda: read_integer(value, INTEGER_TARGETS["ushort"]),
    )
