/*
 * Defining OXA_NUMPY_IMPORT before the include keeps NO_IMPORT_ARRAY unset, which makes this the
 * file where the oxa_ARRAY_API table lives. importNumpy loads numpy's C-API capsule, checks the
 * ABI and API versions and the byte order, and keeps the table only when every check passes.
 */
#define OXA_NUMPY_IMPORT
#include "convert/numpy.h"

namespace oxa {

namespace {

// numpy's own import procedure, with its checks in its order and its messages.
bool loadArrayApi() {
    PyObject *multiarray = PyImport_ImportModule("numpy.core.multiarray");
    if (!multiarray) {
        PyErr_SetString(PyExc_ImportError, "numpy.core.multiarray failed to import");
        return false;
    }
    PyObject *capsule = PyObject_GetAttrString(multiarray, "_ARRAY_API");
    Py_DECREF(multiarray);
    if (!capsule) {
        PyErr_SetString(PyExc_AttributeError, "_ARRAY_API not found");
        return false;
    }
    if (!PyCapsule_CheckExact(capsule)) {
        PyErr_SetString(PyExc_RuntimeError, "_ARRAY_API is not PyCapsule object");
        Py_DECREF(capsule);
        return false;
    }
    void **table = static_cast<void **>(PyCapsule_GetPointer(capsule, nullptr));
    Py_DECREF(capsule);
    if (!table) {
        PyErr_Clear();
        PyErr_SetString(PyExc_RuntimeError, "_ARRAY_API is NULL pointer");
        return false;
    }
    // The table is stored before the version checks because the PyArray_Get calls below read
    // through it.
    oxa_ARRAY_API = table;
    // The ABI version must match exactly.
    if (NPY_ABI_VERSION != PyArray_GetNDArrayCVersion()) {
        PyErr_Format(PyExc_RuntimeError,
                     "module compiled against ABI version 0x%x but this version of numpy is 0x%x",
                     int(NPY_ABI_VERSION), int(PyArray_GetNDArrayCVersion()));
        return false;
    }
    // A newer numpy at run time passes this check; only an older feature version than the one
    // compiled against fails.
    if (NPY_API_VERSION > PyArray_GetNDArrayCFeatureVersion()) {
        PyErr_Format(PyExc_RuntimeError,
                     "module compiled against API version 0x%x but this version of numpy is 0x%x",
                     int(NPY_API_VERSION), int(PyArray_GetNDArrayCFeatureVersion()));
        return false;
    }
    int order = PyArray_GetEndianness();
    if (order == NPY_CPU_UNKNOWN_ENDIAN) {
        PyErr_SetString(PyExc_RuntimeError, "FATAL: module compiled as unknown endian");
        return false;
    }
    // Only little-endian builds are accepted.
    if (order != NPY_CPU_LITTLE) {
        PyErr_SetString(PyExc_RuntimeError, "FATAL: module compiled as little endian, but detected "
                                            "different endianness at runtime");
        return false;
    }
    return true;
}

} // namespace

bool importNumpy() {
    if (loadArrayApi()) return true;
    // Cleared so no code uses a table that failed a check.
    oxa_ARRAY_API = nullptr;
    // PyErr_Print shows and clears the specific error, and the generic ImportError then takes its
    // place.
    PyErr_Print();
    PyErr_SetString(PyExc_ImportError, "numpy.core.multiarray failed to import");
    return false;
}

} // namespace oxa
