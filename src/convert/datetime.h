// Date-times cross as naive datetime.datetime objects, read and built through the
// interpreter's datetime interface (imported on first use).
#pragma once

#include "convert/value_type.h"

#include <pybind11/pybind11.h>

#include <QDateTime>

namespace oxa {

namespace py = pybind11;

bool isDateTime(py::handle object);
// Local time from the datetime's fields (tzinfo ignored, microseconds truncated to
// milliseconds). Anything but a datetime.datetime raises TypeError.
QDateTime readDateTime(py::handle object);
// datetime.date (a datetime.datetime is one too), read as its date; and a date back (None
// for an invalid one). Dates cross only as JavaScript data.
bool isDate(py::handle object);
QDate readDate(py::handle object);
py::object dateToPython(const QDate &date);
// A datetime.time (its offset, if any, dropped) and back; None for an invalid QTime. Only the
// properties and parameters of types written in Python take times.
bool isTime(py::handle object);
QTime readTime(py::handle object);
py::object timeToPython(const QTime &time);
// A naive datetime.datetime of the stored date and time; None for an invalid QDateTime (a
// QML date never set, an invalid JavaScript Date).
py::object dateTimeToPython(const QDateTime &dateTime);

// A datetime.datetime; a carried object converts when it is one.
struct DateTimeType : FunctionsType<DateTimeType, QDateTime, isDateTime, readDateTime, dateTimeToPython> {
    static constexpr const char *constructor = "QDateTime";
    static TypeWords words() {
        return {"date", "datetime.datetime (naive, local; an offset is dropped)",
                "naive datetime; None when unset", "a datetime.datetime",
                "TypeError: Expected a datetime.datetime, got ...", "datetime.datetime"};
    }
};

} // namespace oxa
