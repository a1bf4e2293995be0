"""Hostile values, and the documented conversion rules that every outcome is checked against.

The strategies draw what a careless or malicious caller may hand the module: huge and
negative integers (beyond 64 bits too), NaN and infinities, strings with NUL and lone
surrogates, bytes, deep and wide containers, numpy arrays of every dtype, shape and memory
layout, and objects whose number and sequence protocols raise `Boom`.

The `read_*` functions (and `untyped`, `array_to_image`) state the documented rules in
Python (docs/conversions.md and the comments of the readers): each returns what a conversion
must give, or raises what it must raise. They call the interpreter's own conversions (`int()`, `float()`, and through ctypes
the C functions the rules name, such as `PyLong_AsLong`) and numpy's own array conversion,
so an interpreter or numpy error is expected with its exact class and message. Where the
rules leave a result open (a float outside the range of the integer it is truncated into,
NaN into an integer, a colour name Qt may or may not know), the expectation says so with
`ANY_INT` or `Either` instead of pinning down what the code happens to do.
"""
import ctypes
import datetime
import decimal
import enum
import fractions
import math
import typing
import warnings

import numpy as np
from hypothesis import event
from hypothesis import strategies as st
from hypothesis.extra import numpy as hnp

import oxa_

INT_MAX = 2**31 - 1


class Boom(Exception):
    """Raised by the hostile objects; must come out of a conversion unchanged or not at all."""


# -- the interpreter's own conversions, as the rules name them ------------------------------


def _c_function(name, restype, *argtypes):
    function = getattr(ctypes.pythonapi, name)
    function.argtypes = list(argtypes) or [ctypes.py_object]
    function.restype = restype
    return function  # ctypes.pythonapi raises the interpreter's error of a failed call


as_long = _c_function("PyLong_AsLong", ctypes.c_long)
as_unsigned_long = _c_function("PyLong_AsUnsignedLong", ctypes.c_ulong)
as_long_long = _c_function("PyLong_AsLongLong", ctypes.c_longlong)
as_unsigned_long_long = _c_function("PyLong_AsUnsignedLongLong", ctypes.c_ulonglong)
as_double = _c_function("PyLong_AsDouble", ctypes.c_double)
_sequence_check = _c_function("PySequence_Check", ctypes.c_int)
_sequence_size = _c_function("PySequence_Size", ctypes.c_ssize_t)
_sequence_get_item = _c_function("PySequence_GetItem", ctypes.py_object, ctypes.py_object, ctypes.c_ssize_t)
_number_check = _c_function("PyNumber_Check", ctypes.c_int)


def number_check(value):
    """The interpreter's number check: an int, a float, a complex, or what has __index__,
    __int__ or __float__."""
    return bool(_number_check(value))


def sequence_item(sequence, index):
    """Item `index` through the sequence protocol (a set says "does not support indexing")."""
    return _sequence_get_item(sequence, index)


def type_name(value):
    """The C name of a value's type (`tp_name`, the third field after the object header), as
    messages made in C spell it: "numpy.float64", "oxa_.Variant", "list"."""
    return ctypes.c_char_p.from_address(id(type(value)) + 3 * ctypes.sizeof(ctypes.c_void_p)).value.decode()


def is_sequence(value):
    return bool(_sequence_check(value))


def sequence_length(value):
    """The length a sequence reports, or -1 when it is no sequence or its length fails."""
    if not is_sequence(value):
        return -1
    try:
        return _sequence_size(value)
    except Exception:  # noqa: BLE001 - a failing length counts as no length
        return -1


# -- what the expectations say beyond plain values -----------------------------------------


class _Any:
    def __init__(self, name):
        self.name = name

    def __repr__(self):
        return self.name


ANY_INT = _Any("ANY_INT")  # one component whose value the rules leave open (an integer all the same)


class Either:
    """An outcome the rules leave partly open: a value that `valid` accepts, or (when given)
    exactly `error`."""

    def __init__(self, valid, error=None):
        self.valid = valid
        self.error = error

    def __repr__(self):
        return f"Either(a valid value, or {self.error!r})"


class Same:
    """The very object that went in comes back (a carried Python object)."""

    def __init__(self, value):
        self.value = value

    def __repr__(self):
        return f"Same({self.value!r})"


def signed(value, bits):
    """The low `bits` bits of an integer, read as a signed number."""
    value &= (1 << bits) - 1
    return value - (1 << bits) if value >> (bits - 1) else value


def truncated(value, low=-(2**31), high=INT_MAX):
    """A float truncated toward zero into an integer range; open when it does not fit."""
    if not math.isfinite(value) or not low <= math.trunc(value) <= high:
        return ANY_INT
    return math.trunc(value)


# -- the number chains ---------------------------------------------------------------------


class IntegerTarget(typing.NamedTuple):
    """An integer meta-type: its width and sign, the interpreter's conversion that reads an
    int for it, and the integer a float is truncated into before it is narrowed."""

    bits: int
    is_signed: bool
    read: typing.Callable
    low: int
    high: int

    def narrow(self, value):
        return signed(value, self.bits) if self.is_signed else value & ((1 << self.bits) - 1)


_INT32, _INT64 = (-(2**31), INT_MAX), (-(2**63), 2**63 - 1)
INTEGER_TARGETS = {
    "char": IntegerTarget(8, True, as_long, *_INT32),
    "signed char": IntegerTarget(8, True, as_long, *_INT32),
    "uchar": IntegerTarget(8, False, as_unsigned_long, *_INT32),
    "short": IntegerTarget(16, True, as_long, *_INT32),
    "ushort": IntegerTarget(16, False, as_unsigned_long, *_INT32),
    "int": IntegerTarget(32, True, as_long, *_INT32),
    "uint": IntegerTarget(32, False, as_unsigned_long, *_INT64),
    "long": IntegerTarget(64, True, as_long, *_INT64),
    "ulong": IntegerTarget(64, False, as_unsigned_long, *_INT64),
    "qlonglong": IntegerTarget(64, True, as_long_long, *_INT64),
    "qulonglong": IntegerTarget(64, False, as_unsigned_long_long, 0, 2**64 - 1),
}


def read_integer(value, target=INTEGER_TARGETS["int"]):
    """An integer target: an int read with the interpreter's conversion of the target's family
    and its low bits kept, a float truncated, then int(), then float(); else ValueError.
    Failed int()/float() attempts leave nothing behind, so a hostile object's own error is
    replaced by the next attempt's."""
    if isinstance(value, int):
        return target.narrow(target.read(int.__index__(value)))
    if isinstance(value, float):
        return _truncated(float.__float__(value), target)
    try:
        as_int = int(value)
    except Exception:  # noqa: BLE001
        pass
    else:
        return target.narrow(target.read(as_int))
    try:
        as_float = float(value)
    except Exception:  # noqa: BLE001
        raise ValueError("Not a numeric type.") from None
    return _truncated(as_float, target)


def _truncated(value, target):
    whole = truncated(value, target.low, target.high)
    return whole if whole is ANY_INT else target.narrow(whole)


def read_double(value):
    """A floating target: a float as it is, an int through PyLong_AsDouble, then float(),
    then int(); else ValueError."""
    if isinstance(value, float):
        return float.__float__(value)
    if isinstance(value, int):
        return as_double(int.__index__(value))
    try:
        return float(value)
    except Exception:  # noqa: BLE001
        pass
    try:
        as_int = int(value)
    except Exception:  # noqa: BLE001
        raise ValueError("Not a numeric type.") from None
    return as_double(as_int)


def read_float32(value):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        return np.float32(read_double(value))


def _array_element(array, index, kind):
    """Element `index` of a 1-D numeric array as the fixed-size readers read it: integer
    elements keep their low 32 bits for an integer target, floating ones are truncated;
    floating targets take a direct cast from the element's type."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        if kind == "int":
            if array.dtype.kind in "biu":
                return signed(int(array[index]), 32)
            return truncated(float(array[index]))
        return array.astype(np.float64 if kind == "double" else np.float32)[index]


def read_fixed(value, count, kind):
    """`count` numbers (kind "int", "double" or "float"): from a native-order numeric 1-D
    numpy array of that length, else from a sequence of exactly that many items, each
    through its number chain; else ValueError."""
    if (
        isinstance(value, np.ndarray)
        and value.dtype.num <= 13
        and value.ndim == 1
        and value.shape[0] == count
        and value.dtype.isnative
    ):
        return [_array_element(value, i, kind) for i in range(count)]
    if sequence_length(value) == count:
        read = {"int": read_integer, "double": read_double, "float": read_float32}[kind]
        return [read(sequence_item(value, i)) for i in range(count)]
    raise ValueError("Cannot extract values from object.")


# -- numpy-based readers -------------------------------------------------------------------


def numpy_array(value, dtype, min_depth, max_depth):
    """numpy's conversion that the matrix, list and image readers use: an array of numpy's
    own choosing for other objects, a depth check, then an unsafe cast to `dtype`."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        if isinstance(value, np.ndarray):
            depth = value.ndim
        else:
            try:
                value = np.asarray(value)
                depth = value.ndim
            except Exception as error:
                # numpy checks the depth after finding the shape and before filling in the
                # elements, so an element that fails to convert counts only at the right depth.
                if "inhomogeneous" in str(error) or "maximum number of dimension" in str(error):
                    raise  # found while finding the shape
                try:
                    depth = np.asarray(value, dtype=object).ndim
                except Exception:  # noqa: BLE001 - found while finding the shape
                    raise error from None
                if min_depth <= depth <= max_depth:
                    raise
        if depth < min_depth:
            raise ValueError("object of too small depth for desired array")
        if depth > max_depth:
            raise ValueError("object too deep for desired array")
        return np.array(value, dtype=dtype, order="C")


def read_matrix(value, dtype, needed, what):
    array = numpy_array(value, dtype, 2, 2)
    if array.size < needed:
        raise ValueError(f"Expected at least {needed} values for {what}, got {array.size}")
    return array.ravel()[:needed]


def read_list(value, dtype, columns, what):
    array = numpy_array(value, dtype, 2, 2)
    if array.shape[1] < columns:
        raise ValueError(f"Expected rows of at least {columns} values for {what}, got {array.shape[1]}")
    return array[:, :columns]


def array_to_image(value):
    """The pixels an image is made of, as reading the image back gives them; None for an
    image with no pixels."""
    array = numpy_array(value, np.uint8, 2, 3)
    channels = 1 if array.ndim == 2 else array.shape[2]
    if channels not in (1, 3, 4):
        raise ValueError("Unsupported image format")
    if array.shape[0] > INT_MAX or array.shape[1] > INT_MAX:
        raise ValueError("Image too large")
    if array.shape[0] == 0 or array.shape[1] == 0:
        return None
    return array.reshape(array.shape[:2]) if channels == 1 else array


def is_image_like(value):
    """numpy sees a numeric array of shape (h, w) or (h, w, 1, 3 or 4)."""
    array = _analysed(value)
    if array is None or array.dtype.num > 13:
        return False
    return array.ndim == 2 or (array.ndim == 3 and array.shape[2] in (1, 3, 4))


def matches_shape(value, pattern):
    array = _analysed(value)
    if array is None or array.dtype.num > 13 or array.ndim != len(pattern):
        return False
    return all(p == -1 or p == n for p, n in zip(pattern, array.shape))


def _analysed(value):
    if isinstance(value, np.ndarray):
        return value
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            return np.asarray(value)
    except Exception:  # noqa: BLE001 - not array-like
        return None


# -- colours, date-times, strings, buffers -------------------------------------------------


def utf8(text):
    text.encode("utf-8")  # the interpreter's UnicodeEncodeError for lone surrogates
    return str.__str__(text)


def _c_double_text(value):  # std::to_string of a double
    if math.isnan(value):
        return "-nan" if math.copysign(1.0, value) < 0 else "nan"
    return f"{value:f}"


def is_colour(value):
    array = np.asarray(value)
    return array.shape == (4,) and bool(((array >= 0) & (array <= 1)).all())


def _hex_colour(name):
    digits = name[1:]
    if not name.startswith("#") or any(c not in "0123456789abcdefABCDEF" for c in digits):
        return Either(is_colour, ValueError("Invalid color name: " + name))
    if len(digits) == 3:
        return [int(c, 16) * 17 / 255 for c in digits] + [1.0]
    if len(digits) == 6:
        return [int(digits[i : i + 2], 16) / 255 for i in (0, 2, 4)] + [1.0]
    if len(digits) == 8:
        return [int(digits[i : i + 2], 16) / 255 for i in (2, 4, 6, 0)]
    return Either(is_colour, ValueError("Invalid color name: " + name))


def read_color(value):
    """[r, g, b, a] fractions; a name that Qt may or may not know gives a colour or
    ValueError "Invalid color name: " and the name."""
    if isinstance(value, str):
        return _hex_colour(utf8(value))
    length = sequence_length(value)
    if length in (3, 4):
        components = read_fixed(value, length, "double") + [1.0] * (4 - length)
        for component in components[:length]:
            if not 0.0 <= component <= 1.0:
                raise ValueError(
                    "Color components must be fractions from 0.0 to 1.0, got " + _c_double_text(component)
                )
        return components
    if isinstance(value, int):
        packed = as_unsigned_long(int.__index__(value)) & 0xFFFFFF
        return [(packed >> 16) / 255, ((packed >> 8) & 0xFF) / 255, (packed & 0xFF) / 255, 1.0]
    raise ValueError("Cannot convert PyObject to QColor.")


def read_datetime(value):
    if not isinstance(value, datetime.datetime):
        raise TypeError("Expected a datetime.datetime, got " + type_name(value))
    return datetime.datetime(
        value.year, value.month, value.day, value.hour, value.minute, value.second, value.microsecond // 1000 * 1000
    )


def read_buffer(value):
    """The bytes of a C-contiguous buffer."""
    if isinstance(value, np.ndarray):
        if not value.flags.c_contiguous:
            raise RuntimeError("Object is not a valid buffer")
        return value.tobytes()
    try:
        view = memoryview(value)
    except TypeError:
        raise RuntimeError("Object is not a valid buffer") from None
    if not view.c_contiguous:
        raise RuntimeError("Object is not a valid buffer")
    return view.tobytes()


def read_string(value):
    if not isinstance(value, str):
        raise TypeError("bad argument type for built-in operation")
    return utf8(value)


def read_string_list(value):
    """The strs of a sequence, fetched one by one after its length is taken."""
    return [read_string(sequence_item(value, i)) for i in range(_sequence_size(value))]


def untyped(value):
    """What comes back from JavaScript (a var property, an untyped QML function parameter)
    of a value converted without a declared type: bools, 32- and 64-bit integers (as
    JavaScript numbers), floats, strs and datetimes natively; Variants with their value;
    every other object carried and handed back as itself."""
    if type(value) is bool:
        return value
    if isinstance(value, int):
        number = int.__index__(value)
        if not -(2**63) <= number < 2**63:
            raise RuntimeError("Overflow in extracting long.")
        return float(number)
    if isinstance(value, float):
        return float.__float__(value)
    if isinstance(value, str):
        return utf8(value)
    if isinstance(value, datetime.datetime):
        return read_datetime(value)
    if isinstance(value, oxa_.Variant):
        return value.get()
    return Same(value)


# -- comparing outcomes --------------------------------------------------------------------


class Raised:
    def __init__(self, error):
        self.error = error

    def __repr__(self):
        return f"raised {type(self.error).__name__}({str(self.error)!r})"


def outcome(call):
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")  # numpy's cast warnings, on either side
            return call()
    except Exception as error:  # noqa: BLE001 - compared by the caller
        return Raised(error)


def same_value(actual, expected):
    """Equal values: numbers by value (NaN equals NaN), arrays element by element (and by
    shape when both are arrays), ANY_INT any integer, Same(x) only x itself."""
    if isinstance(expected, Same):
        return actual is expected.value
    if expected is ANY_INT:
        return isinstance(actual, (int, np.integer))
    if isinstance(expected, (list, tuple, np.ndarray)):
        if not isinstance(actual, (list, tuple, np.ndarray)):
            return False
        if isinstance(expected, np.ndarray) and isinstance(actual, np.ndarray) and expected.shape != actual.shape:
            return False
        expected = list(np.asarray(expected, dtype=object).ravel()) if isinstance(expected, np.ndarray) else expected
        actual = list(np.asarray(actual, dtype=object).ravel()) if isinstance(actual, np.ndarray) else actual
        return len(actual) == len(expected) and all(same_value(a, e) for a, e in zip(actual, expected))
    if isinstance(expected, (bool, np.bool_)):
        return isinstance(actual, (bool, np.bool_)) and bool(actual) == bool(expected)
    if isinstance(expected, (int, np.integer)):
        return isinstance(actual, (int, np.integer)) and not isinstance(actual, bool) and int(actual) == int(expected)
    if isinstance(expected, (float, np.floating)):
        if not isinstance(actual, (float, int, np.floating, np.integer)) or isinstance(actual, bool):
            return False
        actual, expected = float(actual), float(expected)
        if math.isnan(expected):
            return math.isnan(actual)
        return actual == expected and math.copysign(1, actual) == math.copysign(1, expected)  # -0.0 too
    if isinstance(expected, datetime.datetime):
        return type(actual) is datetime.datetime and actual == expected and actual.tzinfo is None
    return type(actual) is type(expected) and actual == expected


def same_error(actual, expected):
    """The same class and message; or, for the interpreter's bare TypeError of a value of the
    wrong type, a TypeError that says what was expected, caused by that bare one."""
    if (type(actual), str(actual)) == (type(expected), str(expected)):
        return True
    cause = actual.__cause__
    return type(actual) is type(expected) is TypeError and cause is not None and (
        (type(cause), str(cause)) == (type(expected), str(expected)))


def check(actual_call, expected_call, same=same_value):
    """The module's outcome is the documented one: the same exception class and message, or
    a value that `same` accepts (or, where the rules leave it open, that Either accepts)."""
    expected = outcome(expected_call)
    actual = outcome(actual_call)
    event(f"outcome: {type(actual.error).__name__}" if isinstance(actual, Raised) else "outcome: a value")
    if isinstance(expected, Either):
        if isinstance(actual, Raised):
            assert expected.error is not None, f"expected a value, got {actual}"
            assert same_error(actual.error, expected.error), f"expected {expected}, got {actual}"
        else:
            assert expected.valid(actual), f"expected {expected}, got {actual!r}"
    elif isinstance(expected, Raised):
        assert isinstance(actual, Raised), f"expected {expected}, got {actual!r}"
        assert same_error(actual.error, expected.error), f"expected {expected}, got {actual}"
    else:
        assert not isinstance(actual, Raised), f"expected {expected!r}, got {actual}"
        assert same(actual, expected), f"expected {expected!r}, got {actual!r}"
    return actual


def colours_close(actual, expected):
    """Colour fractions, which a QColor keeps to 16 bits."""
    return isinstance(actual, np.ndarray) and np.allclose(actual, np.asarray(expected, float), rtol=0, atol=1e-5)


# -- strategies ----------------------------------------------------------------------------


class Hostile:
    """A number-like and sequence-like object whose protocols raise Boom where told to."""

    def __init__(self, failing, value=1, length=2):
        self.failing = frozenset(failing)
        self.value = value
        self.length = length

    def _protocol(self, name):
        if name in self.failing:
            raise Boom(name)

    def __int__(self):
        self._protocol("int")
        return int(self.value)

    def __index__(self):
        self._protocol("index")
        return int(self.value)

    def __float__(self):
        self._protocol("float")
        return float(self.value)

    def __bool__(self):
        self._protocol("bool")
        return True

    def __len__(self):
        self._protocol("len")
        return self.length

    def __getitem__(self, index):
        self._protocol("getitem")
        if not 0 <= index < self.length:
            raise IndexError(index)
        return self.value

    def __iter__(self):
        self._protocol("iter")
        return (self.value for _ in range(self.length))

    def __repr__(self):
        return f"Hostile({sorted(self.failing)}, value={self.value!r}, length={self.length})"


class Numberish:
    """Only the number protocols, each raising Boom where told to."""

    def __init__(self, failing, value=1):
        self.failing = frozenset(failing)
        self.value = value

    def __int__(self):
        if "int" in self.failing:
            raise Boom("int")
        return int(self.value)

    def __index__(self):
        if "index" in self.failing:
            raise Boom("index")
        return int(self.value)

    def __float__(self):
        if "float" in self.failing:
            raise Boom("float")
        return float(self.value)

    def __repr__(self):
        return f"Numberish({sorted(self.failing)}, value={self.value!r})"


class Lying:
    """A sequence whose length is not what its items say: item fetches past `real` raise
    IndexError, as a shorter sequence's would."""

    def __init__(self, claimed, real, item):
        self.claimed, self.real, self.item = claimed, real, item

    def __len__(self):
        return self.claimed

    def __getitem__(self, index):
        if not 0 <= index < self.real:
            raise IndexError(index)
        return self.item

    def __repr__(self):
        return f"Lying(claimed={self.claimed}, real={self.real}, item={self.item!r})"


class Colour(enum.IntEnum):
    RED = 7


class Real(float):
    def __float__(self):
        raise Boom("float of a float subclass")

    def __repr__(self):
        return f"Real({float.__repr__(self)})"


class Whole(int):
    def __index__(self):
        raise Boom("index of an int subclass")

    def __repr__(self):
        return f"Whole({int.__repr__(self)})"


class Text(str):
    pass


class Moment(datetime.datetime):
    pass


EDGE_INTEGERS = [
    0, 1, -1, 2**31 - 1, 2**31, -(2**31), -(2**31) - 1, 2**32 + 7, 2**32 - 1, 2**53 + 1,
    2**63 - 1, 2**63, -(2**63), -(2**63) - 1, 2**64 - 1, 2**64, 2**100, -(2**100), 2**1024,
]
EDGE_FLOATS = [
    math.nan, -math.nan, math.inf, -math.inf, -0.0, 0.5, -0.5, 5e-324, 1.7976931348623157e308,
    2.0**31, -(2.0**31) - 1, 2.0**31 - 0.5, 2.0**63, 2.0**64, 1e300, -1e300,
]
EDGE_TEXTS = [
    "", "\0", "a\0b", "\ud800", "a\udfffb", "\U0001f600", "12", "1.5", "-3", " 7 ", "1_000",
    "１２", "nan", "-inf", "0x10", "red", "transparent", "#f00", "#80ff0000", "#ff000", "blurple",
    "file:///tmp/a b", "https://example.org/?q=\0", "::", "%zz",
]

integers = st.one_of(st.sampled_from(EDGE_INTEGERS), st.integers(), st.integers(-(2**70), 2**70))
floats = st.one_of(st.sampled_from(EDGE_FLOATS), st.floats())
texts = st.one_of(
    st.sampled_from(EDGE_TEXTS),
    st.text(st.characters(blacklist_categories=()), max_size=8),  # NUL and lone surrogates too
)
binaries = st.binary(max_size=8).flatmap(
    lambda data: st.sampled_from([data, bytearray(data), memoryview(data)])
)
datetimes = st.one_of(
    st.datetimes(),
    st.datetimes(timezones=st.just(datetime.timezone(datetime.timedelta(hours=5)))),
    st.builds(lambda d: Moment(d.year, d.month, d.day, d.hour, d.minute, d.second, d.microsecond), st.datetimes()),
)
numpy_scalars = st.sampled_from(
    [
        np.bool_(True), np.int8(-1), np.uint8(255), np.int16(-300), np.uint16(65535), np.int32(-(2**31)),
        np.uint32(2**32 - 1), np.int64(-(2**63)), np.uint64(2**64 - 1), np.float16("nan"), np.float16(65504),
        np.float32("-inf"), np.float32(3.5), np.float64(-0.0), np.longdouble("1e4000"), np.complex64(1 + 2j),
        np.complex128(complex("nan+1j")), np.datetime64("2020-01-02"), np.datetime64("NaT"), np.timedelta64(5, "s"),
        np.str_("7"), np.bytes_(b"8"),
    ]
)
odd_numbers = st.sampled_from(
    [
        decimal.Decimal("nan"), decimal.Decimal("sNaN"), decimal.Decimal("-inf"), decimal.Decimal("1e400"),
        decimal.Decimal("2.5"), fractions.Fraction(7, 2), fractions.Fraction(10**400, 3), 1 + 2j, Colour.RED,
        Real(2.5), Whole(2**40 + 3), Text("4"),
    ]
)
hostile_numbers = st.builds(
    Numberish,
    st.sets(st.sampled_from(["int", "index", "float"])),
    st.one_of(integers, floats),
)
hostile_sequences = st.builds(
    Hostile,
    st.sets(st.sampled_from(["int", "index", "float", "bool", "len", "getitem", "iter"])),
    st.one_of(st.integers(-5, 300), floats, hostile_numbers),
    st.integers(0, 5),
)
lying_sequences = st.builds(
    Lying,
    st.sampled_from([0, 1, 2, 3, 4, 5, 100, 2**62]),
    st.integers(0, 4),
    st.one_of(st.integers(0, 9), texts),
)
# Claims that take memory when believed. Not for what calls tuple(): it believes the claim
# and fills 16 GB for 2**31 (the interpreter's own behaviour).
lying_long_sequences = st.builds(
    Lying,
    st.sampled_from([2**28, 2**31, 2**32 + 2]),
    st.integers(0, 4),
    st.one_of(st.integers(0, 9), texts),
)
scalars = st.one_of(
    st.none(), st.booleans(), integers, floats, texts, binaries, datetimes, numpy_scalars, odd_numbers,
    hostile_numbers, st.sampled_from([datetime.date(2020, 1, 2), datetime.time(3, 4), Ellipsis, object(), {1, 2}]),
)
numbers = st.one_of(
    st.booleans(), integers, floats, numpy_scalars, odd_numbers, hostile_numbers,
    st.sampled_from(["12", "1.5", "nan", "x", b"3", None]),
)

colours = st.one_of(
    texts,
    integers,
    st.lists(st.floats(0, 1), min_size=3, max_size=4),
    st.text("0123456789abcdefABCDEF", min_size=3, max_size=12).map(lambda digits: "#" + digits),
)

DTYPES = [
    np.bool_, np.int8, np.int16, np.int32, np.int64, np.uint8, np.uint16, np.uint32, np.uint64,
    np.float16, np.float32, np.float64, np.longdouble, np.complex64, np.complex128,
    ">i2", ">u4", ">i8", ">f4", ">f8", ">c16", "U3", "S3", "M8[s]", "m8[ms]", object,
]


@st.composite
def arrays(draw, shape=None, dtypes=DTYPES, max_dims=5, max_side=4):
    """numpy arrays of any of DTYPES, laid out plainly, reversed (negative strides), strided,
    transposed, in Fortran order, read-only or broadcast (zero strides)."""
    dtype = np.dtype(draw(st.sampled_from(dtypes)))
    if isinstance(shape, st.SearchStrategy):
        shape = draw(shape)
    if shape is None:
        shape = draw(hnp.array_shapes(min_dims=0, max_dims=max_dims, min_side=0, max_side=max_side))
    layout = draw(st.sampled_from(["plain", "reversed", "strided", "transposed", "fortran", "readonly", "broadcast"]))
    if dtype == object:
        elements = st.one_of(numbers, texts, hostile_numbers)
    else:
        elements = hnp.from_dtype(dtype)
    if layout == "strided" and shape:
        base = draw(hnp.arrays(dtype, (shape[0] * 2,) + tuple(shape[1:]), elements=elements))
        array = base[::2]
    elif layout == "transposed":
        array = draw(hnp.arrays(dtype, tuple(reversed(shape)), elements=elements)).T
    elif layout == "broadcast" and all(shape):
        array = np.broadcast_to(draw(hnp.arrays(dtype, (1,) * len(shape), elements=elements)), shape)
    else:
        array = draw(hnp.arrays(dtype, shape, elements=elements))
        if layout == "reversed":
            array = array[tuple(slice(None, None, -1) for _ in shape)]
        elif layout == "fortran":
            array = np.asfortranarray(array)
        elif layout == "readonly":
            array.flags.writeable = False
    return array


class Nested(list):
    """A value buried `depth` lists deep (its repr stays short)."""

    def __init__(self, leaf, depth):
        inner = leaf
        for _ in range(depth - 1):
            inner = [inner]
        super().__init__([inner])
        self.leaf, self.depth = leaf, depth

    def __repr__(self):
        return f"Nested({self.leaf!r}, depth={self.depth})"


class Wide(list):
    """`count` times the same item (its repr stays short)."""

    def __init__(self, item, count):
        super().__init__([item] * count)
        self.item = item

    def __repr__(self):
        return f"Wide({self.item!r}, count={len(self)})"


containers = st.recursive(
    scalars,
    lambda inner: st.one_of(
        st.lists(inner, max_size=4),
        st.lists(inner, max_size=3).map(tuple),
        st.dictionaries(st.one_of(texts, integers), inner, max_size=3),
    ),
    max_leaves=12,
)
deep = st.builds(Nested, st.one_of(numbers, st.just([1, 2])), st.integers(1, 2000))
wide = st.builds(Wide, st.one_of(numbers, st.just([1.0, 2.0])), st.integers(0, 3000))

anything = st.one_of(
    scalars, containers, arrays(), hostile_sequences, lying_sequences, deep, wide,
    st.sampled_from([oxa_.Variant(), oxa_.QSize((1, 2)), oxa_.QColor("red"), oxa_.QStringList(["a"])]),
)


def colour_like():
    """Colour names, packed integers and 3 or 4 fractions, and their near misses."""
    return st.one_of(colours, sequences_of(3), sequences_of(4))


def sequences_of(count):
    """Values shaped like `count` numbers, plus near misses."""
    return st.one_of(
        st.lists(numbers, min_size=count, max_size=count),
        st.lists(numbers, min_size=count, max_size=count).map(tuple),
        arrays(shape=(count,)),
        arrays(shape=st.sampled_from([(count - 1,), (count + 1,), (1, count), (count, 1)])),
        st.text(max_size=count + 1),
        st.binary(min_size=count, max_size=count),
        st.builds(Hostile, st.sets(st.sampled_from(["len", "getitem", "int", "float", "index"])),
                  numbers, st.integers(count - 1, count + 1)),
        st.builds(Lying, st.just(count), st.integers(0, count), numbers),
    )


def grids(rows=st.integers(0, 5), columns=st.integers(0, 5)):
    """Values shaped like a 2-D array: nested lists, arrays, and their near misses."""
    return st.one_of(
        st.builds(lambda r, c, item: [[item] * c for _ in range(r)], rows, columns, numbers),
        st.tuples(rows, columns).flatmap(lambda shape: arrays(shape=shape)),
        arrays(max_dims=3),
        st.lists(st.lists(numbers, max_size=4), max_size=4),  # ragged ones too
    )
