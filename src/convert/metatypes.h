// Meta-type ids of the run-time registered types the conversions dispatch on. Each
// accessor registers its type on first use and returns the same id afterwards.
#pragma once

#include "convert/holder.h"

#include <QJSValue>
#include <QMetaType>
#include <QPoint>
#include <QString>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>
#include <QVector>

namespace oxa {

inline int jsValueTypeId() {
    return qMetaTypeId<QJSValue>();
}
inline int pointVectorTypeId() {
    return qMetaTypeId<QVector<QPoint>>();
}
inline int pointFVectorTypeId() {
    return qMetaTypeId<QVector<QPointF>>();
}
inline int vector2DVectorTypeId() {
    return qMetaTypeId<QVector<QVector2D>>();
}
inline int vector3DVectorTypeId() {
    return qMetaTypeId<QVector<QVector3D>>();
}
inline int vector4DVectorTypeId() {
    return qMetaTypeId<QVector<QVector4D>>();
}
inline int stringListContainerTypeId() {
    return qMetaTypeId<QList<QString>>();
}

// Registers the JavaScript value and container types (with Qt's sequential iteration, so
// QML can iterate them), so that they are known by name from the start.
inline void registerContainerTypes() {
    jsValueTypeId();
    pointVectorTypeId();
    pointFVectorTypeId();
    vector2DVectorTypeId();
    vector3DVectorTypeId();
    vector4DVectorTypeId();
    stringListContainerTypeId();
}

} // namespace oxa
