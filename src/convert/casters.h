// pybind11 argument and result conversion for Qt value types used in bound signatures:
// QVariant goes through toVariant/fromVariant; QString and QUrl accept only str.
#pragma once

#include "convert/geometry.h"
#include "convert/strings.h"
#include "convert/variant.h"

#include <pybind11/pybind11.h>

#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

namespace pybind11::detail {

// load never rejects, so a QVariant parameter accepts every Python object and leaves all
// interpretation to toVariant.
template <> struct type_caster<QVariant> {
    PYBIND11_TYPE_CASTER(QVariant, const_name("object"));
    bool load(handle source, bool) {
        value = oxa::toVariant(source);
        return true;
    }
    static handle cast(const QVariant &variant, return_value_policy, handle) {
        // release hands pybind11 the owned reference that fromVariant produced.
        return oxa::fromVariant(variant).release();
    }
};

template <> struct type_caster<QString> {
    PYBIND11_TYPE_CASTER(QString, const_name("str"));
    bool load(handle source, bool) {
        // Only str, or a str subclass, is taken. Returning false for bytes or other objects lets
        // pybind11 try another overload or raise TypeError.
        if (!PyUnicode_Check(source.ptr())) return false;
        value = oxa::toQString(source.ptr());
        return true;
    }
    static handle cast(const QString &text, return_value_policy, handle) {
        return oxa::fromQString(text).release();
    }
};

template <> struct type_caster<QUrl> {
    PYBIND11_TYPE_CASTER(QUrl, const_name("str"));
    bool load(handle source, bool) {
        if (!PyUnicode_Check(source.ptr())) return false;
        // TolerantMode has Qt correct common mistakes instead of failing. load still returns true
        // for any str, even when the resulting QUrl is invalid.
        value = QUrl(oxa::toQString(source.ptr()), QUrl::TolerantMode);
        return true;
    }
    static handle cast(const QUrl &url, return_value_policy, handle) {
        // url() gives the URL as one string in Qt's default form.
        return oxa::fromQString(url.url()).release();
    }
};

template <> struct type_caster<QStringList> {
    PYBIND11_TYPE_CASTER(QStringList, const_name("list[str]"));
    // From a list or tuple of str.
    bool load(handle source, bool) {
        // Only a list or tuple is accepted; other iterables are declined before any item is looked
        // at.
        if (!PyList_Check(source.ptr()) && !PyTuple_Check(source.ptr())) return false;
        QStringList strings;
        for (const handle item : reinterpret_borrow<sequence>(source)) {
            // A single non-str item declines the whole argument. Items are collected in a local
            // list first, so value is not left half-filled.
            if (!PyUnicode_Check(item.ptr())) return false;
            strings.append(oxa::toQString(item.ptr()));
        }
        value = std::move(strings);
        return true;
    }
    static handle cast(const QStringList &strings, return_value_policy, handle) {
        list result;
        for (const QString &text : strings)
            result.append(oxa::fromQString(text));
        return result.release();
    }
};

template <> struct type_caster<QSize> {
    PYBIND11_TYPE_CASTER(QSize, const_name("numpy.ndarray[int32[2]]"));
    // QSize can be returned to Python but never taken as an argument, since load always declines.
    // The result is the array that SizeType writes.
    bool load(handle, bool) { return false; }
    static handle cast(const QSize &size, return_value_policy, handle) {
        return oxa::SizeType::write(size).release();
    }
};

} // namespace pybind11::detail
