// Converters that let Qt itself turn a carried Python object ("ObjectHolder") into the
// type a property, parameter or binding needs. Each is a static object that Qt's
// meta-type system keeps: registered once, unregistered at process exit in reverse order.
#pragma once

#include "convert/holder.h"

#include <QMetaType>

namespace oxa {

// Accepts the held object and reads it as To (true), or refuses it (false). May throw.
template <typename To> using HeldReader = bool (*)(PyObject *held, To &out);

template <typename To, HeldReader<To> Read> void registerConverter() {
    QMetaType::registerConverter<ObjectHolder, To>(&ObjectHolder::convertTo<To, Read>);
}

// The converters from "ObjectHolder" to the Qt value types, in their fixed order.
void registerValueConverters();

} // namespace oxa
