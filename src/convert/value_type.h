// What one value type is to the module: one trait per Qt type, and one list of them
// (types.cpp), from which the typed conversion, the conversion back to Python, the converters
// Qt runs on carried Python objects, the typed constructors and what the docs and the stub
// say of each type are all made.
//
// A trait is a struct deriving from ValueType<Self, T> with:
//   static T read(py::handle object)             the value a Python object gives, raising the
//                                                type's errors (ValueError, TypeError, ...)
//                                                when it gives none: typed properties and
//                                                arguments, and the constructor;
//   static bool load(PyObject *object, T &out)   never raises to say no: false for an object
//                                                that is no T (overloads and converters move
//                                                on); one it takes it reads, and may raise
//                                                then ("Invalid color name");
//   static py::object write(const T &value)      the value's Python form;
// and, where the default does not fit: id(), typed() and toPython() (the QVariant and the
// address forms of read and write), `constructor` (the name of oxa_.<name>(value)), the flags
// that leave a type out of a list, and the words of the docs and the stub.
#pragma once

#include "convert/holder.h"

#include <pybind11/pybind11.h>

#include <QMetaType>
#include <QVariant>

#include <vector>

namespace oxa {

namespace py = pybind11;

// What the docs and the stub say of a type; empty where it says nothing.
struct TypeWords {
    const char *qml = "";      // the QML type ("vector3d"), if QML has one
    const char *gives = "";    // what Python gives for it
    const char *back = "";     // what reading it gives back
    const char *carried = "";  // which carried objects its converter takes
    const char *refused = "";  // the error for a value it refuses
    const char *stub = "";     // the constructor's parameter in the stub
    const char *returns = "Variant";  // what the constructor gives, in the stub
    const char *doc = nullptr;        // the constructor's docstring, if not the usual one
};

template <typename Self, typename T> struct ValueType {
    using Type = T;
    static int id() { return qMetaTypeId<T>(); }
    static const char *name() { return QMetaType::typeName(Self::id()); }
    // Typed conversion: a variant of exactly the type.
    static QVariant typed(py::handle object) { return QVariant::fromValue(Self::read(object)); }
    static py::object toPython(const void *value) { return Self::write(*static_cast<const T *>(value)); }

    static constexpr const char *constructor = nullptr; // oxa_.<constructor>(value)
    static constexpr bool hasTyped = true;      // typed properties and arguments take it
    static constexpr bool hasConverter = true;  // Qt converts a carried object to it
    static constexpr bool hasPython = true;     // it has a Python form
    static TypeWords words() { return {}; }
};

// A value type whose reader, never-raising test and writer are functions of their own (the
// colour, the date-time, the image).
template <typename Self, typename T, bool (*Test)(py::handle), T (*Read)(py::handle),
          py::object (*Write)(const T &)>
struct FunctionsType : ValueType<Self, T> {
    static T read(py::handle object) { return Read(object); }
    static bool load(PyObject *object, T &out) {
        if (!Test(object)) return false;
        out = Read(object);
        return true;
    }
    static py::object write(const T &value) { return Write(value); }
};

// One row of the list, as the dispatchers use it.
struct ValueTypeRow {
    int id;
    const char *(*name)();
    const char *constructor;
    QVariant (*typed)(py::handle);        // null: typed conversion refuses the type
    QVariant (*construct)(py::handle);    // the constructor's reader (null without one)
    py::object (*toPython)(const void *); // null: no Python form
    void (*registerConverter)();          // null: no converter
    TypeWords (*words)();
};

template <typename Trait> QVariant constructWith(py::handle object) {
    return QVariant::fromValue(Trait::read(object));
}

// Qt's converter from a carried Python object to the type.
template <typename Trait> void registerConverterOf();

// The row of a trait.
template <typename Trait> ValueTypeRow rowOf() {
    ValueTypeRow row{Trait::id(), &Trait::name, Trait::constructor, nullptr, nullptr,
                     nullptr,     nullptr,      &Trait::words};
    if constexpr (Trait::hasTyped) row.typed = &Trait::typed;
    if constexpr (Trait::constructor != nullptr) row.construct = &constructWith<Trait>;
    if constexpr (Trait::hasPython) row.toPython = &Trait::toPython;
    if constexpr (Trait::hasConverter) row.registerConverter = &registerConverterOf<Trait>;
    return row;
}

template <typename Trait> void registerConverterOf() {
    using T = typename Trait::Type;
    QMetaType::registerConverter<ObjectHolder, T>(&ObjectHolder::convertTo<T, &Trait::load>);
}

// The rows of the list (types.cpp), in its order: the order in which converters are
// registered and constructors defined.
const std::vector<ValueTypeRow> &valueTypes();
// The row of a meta-type id, or nullptr.
const ValueTypeRow *valueTypeOf(int id);

} // namespace oxa
