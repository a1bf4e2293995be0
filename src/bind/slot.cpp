// "slot": marks a method of a class for QML as one QML can call, with its parameter and result
// types from its annotations (def clear(self, color: str) -> bool) or given: slot(str,
// result=bool). "types.Slot" is what it leaves on the method.
#include "bind/register.h"
#include "types/declarations.h"

#include <string>

namespace oxa {

namespace {

py::object mark(py::object function, const SlotDeclaration &declaration) {
    if (!PyFunction_Check(function.ptr()))
        throw py::type_error("oxa_.slot marks a function defined with def, not " +
                             std::string(py::repr(function)));
    function.attr("__oxa_slot__") = py::cast(declaration);
    return function;
}

} // namespace

void registerSlot(py::module_ &module) {
    py::class_<SlotDeclaration>(module.attr("types"), "Slot",
                                "What oxa_.slot leaves on a method (as __oxa_slot__).")
        .def(
            "__repr__",
            [](const SlotDeclaration &self) {
            std::string text = "oxa_.types.Slot(";
            for (size_t i = 0; i < self.types.size(); ++i)
                text += (i ? ", " : "") + std::string(py::repr(self.types[i]));
            if (self.resultGiven) text += std::string(self.types.empty() ? "" : ", ") + "result=" +
                                          std::string(py::repr(self.result));
            return text + ")";
        },
            "The types the slot was declared with.");
    module.def(
        "slot",
        [](const py::args &types, const py::kwargs &options) -> py::object {
            // @oxa_.slot on a function: its annotations give the types.
            if (types.size() == 1 && options.empty() && PyFunction_Check(types[0].ptr()))
                return mark(py::reinterpret_borrow<py::object>(types[0]), SlotDeclaration{});
            SlotDeclaration declaration;
            declaration.typesGiven = true;
            for (const py::handle type : types)
                declaration.types.push_back(py::reinterpret_borrow<py::object>(type));
            for (const auto &[key, value] : options) {
                const std::string option = py::str(key);
                if (option == "result") {
                    declaration.result = py::reinterpret_borrow<py::object>(value);
                    declaration.resultGiven = true;
                } else if (option == "name") {
                    declaration.name = py::str(value);
                } else {
                    throw py::type_error("slot() got an unexpected keyword argument '" + option + "'");
                }
            }
            // slot() with no types: the annotations give them.
            if (types.size() == 0) declaration.typesGiven = false;
            return py::cpp_function(
                [declaration](py::object function) { return mark(std::move(function), declaration); });
        },
        "slot(*types, result=..., name=None): marks a method QML can call. Without types (as "
        "@oxa_.slot or @oxa_.slot()) the annotations give them (unannotated: object); result=None "
        "returns nothing; name is the name QML calls it by, if not the method's.");
}

} // namespace oxa
