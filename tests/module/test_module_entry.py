import os
import subprocess
import sys
import textwrap

import pytest

import oxa_
from support import BUILD

CONSTRUCTORS = [
    "QString", "QUrl", "QByteArray", "QSize", "QSizeF", "QRect", "QRectF", "QPoint", "QPointF",
    "QMatrix", "QMatrix4x4", "QTransform", "QQutaernion", "QVector2D", "QVector3D", "QVector4D",
    "QPolygon", "QPolygonF", "QColor", "QDateTime", "QImage", "QPointVector", "QPointFVector",
    "QVector2DVector", "QVector3DVector", "QVector4DVector", "QStringList_", "QStringList", "QJSValue",
]


def test_module_documentation_and_value_names():
    assert oxa_.__doc__ == "Qt QML bindings"
    for name in ["Variant"] + CONSTRUCTORS:
        assert callable(getattr(oxa_, name)), name
    assert not hasattr(oxa_, "QQuaternion")


def run_import(tmp_path, multiarray_source):
    """Imports oxa_ in a fresh interpreter whose numpy is a stand-in package."""
    package = tmp_path / "numpy"
    (package / "core").mkdir(parents=True)
    (package / "__init__.py").write_text("")
    (package / "core" / "__init__.py").write_text("")
    (package / "core" / "multiarray.py").write_text(textwrap.dedent(multiarray_source))
    script = textwrap.dedent(
        f"""
        import sys
        sys.path[:0] = [{str(tmp_path)!r}, {str(BUILD)!r}]
        try:
            import oxa_
        except ImportError as error:
            print("ImportError:", error)
            print("loaded:", "oxa_" in sys.modules)
        """
    )
    return subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=60)


# A capsule holding a fake numpy function table, whose version functions answer as given.
FAKE_TABLE = """
import ctypes
UINT = ctypes.CFUNCTYPE(ctypes.c_uint)
INT = ctypes.CFUNCTYPE(ctypes.c_int)
_functions = [UINT(lambda: {abi}), INT(lambda: {endian}), UINT(lambda: {api})]
_table = (ctypes.c_void_p * 300)()
_table[0] = ctypes.cast(_functions[0], ctypes.c_void_p)
_table[210] = ctypes.cast(_functions[1], ctypes.c_void_p)
_table[211] = ctypes.cast(_functions[2], ctypes.c_void_p)
ctypes.pythonapi.PyCapsule_New.restype = ctypes.py_object
ctypes.pythonapi.PyCapsule_New.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_void_p]
_ARRAY_API = ctypes.pythonapi.PyCapsule_New(ctypes.addressof(_table), None, None)
"""


def fake_table(abi=0x1000009, api=0x10, endian=1):
    return FAKE_TABLE.format(abi=abi, api=api, endian=endian)


@pytest.mark.parametrize(
    ("source", "printed"),
    [
        ("raise ImportError('no numpy here')", "ImportError: numpy.core.multiarray failed to import"),
        ("", "AttributeError: _ARRAY_API not found"),
        ("_ARRAY_API = 42", "RuntimeError: _ARRAY_API is not PyCapsule object"),
        (fake_table(abi=0x99), "RuntimeError: module compiled against ABI version 0x1000009 but this version of numpy is 0x99"),
        (fake_table(api=0x3), "RuntimeError: module compiled against API version 0x10 but this version of numpy is 0x3"),
        (fake_table(endian=0), "RuntimeError: FATAL: module compiled as unknown endian"),
        (fake_table(endian=2), "RuntimeError: FATAL: module compiled as little endian, but detected different endianness at runtime"),
    ],
)
def test_numpy_failures_print_the_cause_and_refuse_the_import(tmp_path, source, printed):
    result = run_import(tmp_path, source)
    assert result.returncode == 0, result.stderr
    assert printed in result.stderr
    assert result.stdout.splitlines() == ["ImportError: numpy.core.multiarray failed to import", "loaded: False"]


def test_process_with_carried_values_exits_cleanly():
    script = textwrap.dedent(
        f"""
        import sys
        sys.path.insert(0, {str(BUILD)!r})
        import oxa_, _oxa_testhooks as hooks
        kept = [hooks.to_variant([1, 2]), hooks.convert(hooks.to_variant(3), hooks.type_id("py::object"))[1]]
        print("done")
        """
    )
    result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=60)
    assert (result.returncode, result.stdout) == (0, "done\n"), result.stderr
