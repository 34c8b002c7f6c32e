#pragma once

#include <QObject>
#include <QString>

namespace Platform {

// Raises the error "The control <name> is missing.".
[[noreturn]] void missingControl(const char *name);

// The child of owner with this object name and type. A missing control is a
// fault of the form's build, so it raises an error naming the control rather
// than giving back a null pointer to dereference.
template <class T> T *namedControl(const QObject *owner, const char *name)
{
    T *control = owner->findChild<T *>(QLatin1String(name));
    if (!control)
        missingControl(name);
    return control;
}

} // namespace Platform
