// What a class written in Python declares, as its class body holds it: oxa_.Property,
// oxa_.Signal, and methods marked with oxa_.slot. The record of the class (record.h) is made
// from these.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

namespace oxa {

namespace py = pybind11;

// "Property": a typed property. Stored in the instance unless it has a getter (then it is
// computed by the getter and written by the setter, if any).
struct PropertyDeclaration {
    py::object type;
    py::object initial; // empty: the type's empty value
    py::object getter, setter;
    bool readOnly = false;
    bool constant = false;
    std::string notify; // the name of the change signal, if given
    std::string name;   // from the class body
    std::string doc;
};

// "Signal": a signal with typed, named parameters.
struct SignalDeclaration {
    std::vector<py::object> types;
    std::vector<std::string> names;
    std::string name; // from the class body
};

// What oxa_.slot leaves on a method (as its __oxa_slot__): the parameter types (empty:
// from the annotations), the result type (empty: from the annotation, None: no result).
struct SlotDeclaration {
    std::vector<py::object> types;
    bool typesGiven = false;
    py::object result;
    bool resultGiven = false;
    std::string name; // the name QML calls it by, if not the method's
};

} // namespace oxa
