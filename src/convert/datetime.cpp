/*
 * Converts between Python's datetime objects and Qt's QDate, QTime and QDateTime. It goes through
 * the interpreter's datetime C interface, which ensureDateTimeApi loads before the checks and the
 * builders use it. Reading takes the fields one at a time and drops sub-millisecond digits.
 * Building returns None for an invalid Qt value, and otherwise makes a naive object with no
 * tzinfo. A failed build or import raises the pending Python error as py::error_already_set.
 */
#include "convert/datetime.h"

#include <datetime.h>

#include <string>

namespace oxa {

namespace {

// PyDateTimeAPI is this file's own pointer to the interface; it is set once, under the
// interpreter lock, by the first conversion that needs it.
void ensureDateTimeApi() {
    // The capsule import runs only while the pointer is null, so each later call costs one
    // comparison.
    if (PyDateTimeAPI) return;
    PyDateTimeAPI = static_cast<PyDateTime_CAPI *>(PyCapsule_Import(PyDateTime_CAPSULE_NAME, 0));
    // A failed import leaves a Python error set, and throwing error_already_set hands that same
    // error to the caller.
    if (!PyDateTimeAPI) throw py::error_already_set();
}

} // namespace

bool isDateTime(py::handle object) {
    ensureDateTimeApi();
    return PyDateTime_Check(object.ptr());
}

QDateTime readDateTime(py::handle object) {
    ensureDateTimeApi();
    PyObject *o = object.ptr();
    // The type is checked before any field is read, because the accessor macros read the object's
    // memory without checking its type.
    if (!PyDateTime_Check(o)) {
        throw py::type_error(std::string("Expected a datetime.datetime, got ") +
                             Py_TYPE(o)->tp_name);
    }
    const QDate date(PyDateTime_GET_YEAR(o), PyDateTime_GET_MONTH(o), PyDateTime_GET_DAY(o));
    // Microseconds become milliseconds by integer division, so 123999 µs gives 123 ms.
    const QTime time(PyDateTime_DATE_GET_HOUR(o), PyDateTime_DATE_GET_MINUTE(o),
                     PyDateTime_DATE_GET_SECOND(o), PyDateTime_DATE_GET_MICROSECOND(o) / 1000);
    return QDateTime(date, time, Qt::LocalTime);
}

bool isDate(py::handle object) {
    ensureDateTimeApi();
    return PyDate_Check(object.ptr());
}

QDate readDate(py::handle object) {
    PyObject *o = object.ptr();
    return QDate(PyDateTime_GET_YEAR(o), PyDateTime_GET_MONTH(o), PyDateTime_GET_DAY(o));
}

py::object dateToPython(const QDate &date) {
    // An invalid QDate, such as a default-constructed one, maps to None before the interface is
    // needed.
    if (!date.isValid()) return py::none();
    ensureDateTimeApi();
    PyObject *made = PyDateTimeAPI->Date_FromDate(date.year(), date.month(), date.day(),
                                                  PyDateTimeAPI->DateType);
    if (!made) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(made);
}

bool isTime(py::handle object) {
    ensureDateTimeApi();
    return PyTime_Check(object.ptr());
}

QTime readTime(py::handle object) {
    PyObject *o = object.ptr();
    return QTime(PyDateTime_TIME_GET_HOUR(o), PyDateTime_TIME_GET_MINUTE(o),
                 PyDateTime_TIME_GET_SECOND(o), PyDateTime_TIME_GET_MICROSECOND(o) / 1000);
}

py::object timeToPython(const QTime &time) {
    if (!time.isValid()) return py::none();
    ensureDateTimeApi();
    // Milliseconds scale back up, so 123 ms gives 123000 µs, and Py_None as tzinfo makes the time
    // naive.
    PyObject *made = PyDateTimeAPI->Time_FromTime(time.hour(), time.minute(), time.second(),
                                                  time.msec() * 1000, Py_None,
                                                  PyDateTimeAPI->TimeType);
    if (!made) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(made);
}

py::object dateTimeToPython(const QDateTime &dateTime) {
    if (!dateTime.isValid()) return py::none(); // never set, or made of nonsense
    ensureDateTimeApi();
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    // date() and time() are in the QDateTime's own time spec, and no offset is attached to the
    // result.
    PyObject *result = PyDateTimeAPI->DateTime_FromDateAndTime(
        date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
        time.msec() * 1000, Py_None, PyDateTimeAPI->DateTimeType);
    if (!result) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(result);
}

} // namespace oxa
