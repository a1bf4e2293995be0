// Date-times cross as naive datetime.datetime objects, read and built through the
// interpreter's datetime interface (imported on first use).
#pragma once

#include <pybind11/pybind11.h>

#include <QDateTime>

namespace oxa {

namespace py = pybind11;

bool isDateTime(py::handle object);
// Local time from the datetime's fields (tzinfo ignored, microseconds truncated to
// milliseconds). Anything but a datetime.datetime raises TypeError.
QDateTime readDateTime(py::handle object);
// A naive datetime.datetime of the stored date and time; None for an invalid QDateTime (a
// QML date never set, an invalid JavaScript Date).
py::object dateTimeToPython(const QDateTime &dateTime);

} // namespace oxa
