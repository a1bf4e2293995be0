// The behaviour of the painting enumerations (PenStyle, BrushStyle).
#pragma once

#include <pybind11/pybind11.h>

#include <stdexcept>
#include <type_traits>

namespace oxa {

namespace py = pybind11;

// Enumerations: "Name.Member" (or "Name.???") as repr, and equality with members of the
// same enumeration or with plain integers; no ordering, no arithmetic.
template <typename E> void defineEnumBehaviour(py::enum_<E> &enumeration) {
    enumeration.attr("__repr__") = enumeration.attr("__str__");
    auto equal = [](const py::object &a, const py::object &b) {
        if (b.is_none()) return false;
        if (!py::type::handle_of(a).is(py::type::handle_of(b)) && !PyLong_Check(b.ptr()))
            return false;
        return py::int_(a).equal(py::int_(b));
    };
    enumeration.attr("__eq__") =
        py::cpp_function(equal, py::is_method(enumeration), py::arg("other"));
    enumeration.attr("__ne__") =
        py::cpp_function([equal](const py::object &a, const py::object &b) { return !equal(a, b); },
                         py::is_method(enumeration), py::arg("other"));
    enumeration.attr("__hash__") = py::cpp_function([](const py::object &a) { return py::int_(a); },
                                                    py::is_method(enumeration));
    // Pickled as a one-element tuple holding the value.
    enumeration.attr("__getstate__") =
        py::cpp_function([](const py::object &self) { return py::make_tuple(py::int_(self)); },
                         py::name("__getstate__"), py::is_method(enumeration));
    enumeration.attr("__setstate__") = py::cpp_function(
        [](py::detail::value_and_holder &holder, const py::tuple &state) {
            if (state.size() != 1) throw std::runtime_error("Invalid state!");
            py::detail::initimpl::setstate<py::class_<E>>(
                holder, static_cast<E>(state[0].cast<std::underlying_type_t<E>>()),
                Py_TYPE(holder.inst) != holder.type->type);
        },
        py::detail::is_new_style_constructor(), py::name("__setstate__"),
        py::is_method(enumeration), py::arg("state"));
}

} // namespace oxa
