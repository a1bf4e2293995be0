// Following Python's assignments to the attributes of objects that QML shows.
//
// Python has no change signal for attributes, so the class of a shown object gets a
// __setattr__ and a __delattr__ of ours, once, in place: the object keeps its class (identity,
// pickling, equality and isinstance stay as they were). Ours does exactly what the class did
// without it, then tells QML when the object is one that QML shows: where the class defined
// its own, ours calls that one; where it inherited one, ours calls the next one in the
// instance's own method resolution order, so every other base's __setattr__ (validation, for
// one) still runs, for subclasses too. Assignments to objects that QML does not show cost one
// C call and one lookup more.
#pragma once

#include <pybind11/pybind11.h>

namespace oxa {

namespace py = pybind11;

// Called after each assignment or deletion of an attribute of a shown object (below), with
// the interpreter lock held. Returns 0, or -1 with a Python error set (raised by the
// assignment). One per program.
using AssignmentHook = int (*)(PyObject *object, PyObject *name);
void setAssignmentHook(AssignmentHook hook);

// Counts the object as shown (by one more stand-in), or as shown by one fewer. Needs the
// interpreter lock.
void countShown(PyObject *object, int change);

// Makes assignments to the object's attributes reach the hook. Objects of built-in and
// extension types, and of classes that refuse new attributes, are not followed (false).
bool followAssignments(py::handle object);

// Adds the (hidden) type of the functions installed in classes; at registration.
void registerFollowing();

} // namespace oxa
