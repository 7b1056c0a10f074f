#pragma once

// One line makes a process-wide object (one with a static `shared()`) a QML
// singleton of the VelbraZevi module under its own name: every engine gets
// that one instance and never deletes it. Use it in a header that moc reads
// (one with a Q_OBJECT or Q_GADGET of its own), listed in the folder's sources.
//
//   VZ_QML_SHARED_SINGLETON(Notifier)

#include <QJSEngine>
#include <QtQml/qqml.h>

class QQmlEngine;

#define VZ_QML_SHARED_SINGLETON(Type)                                                                                  \
    struct Type##Foreign                                                                                               \
    {                                                                                                                  \
        Q_GADGET                                                                                                       \
        QML_FOREIGN(Type)                                                                                              \
        QML_NAMED_ELEMENT(Type)                                                                                        \
        QML_SINGLETON                                                                                                  \
    public:                                                                                                            \
        static Type *create(QQmlEngine *, QJSEngine *)                                                                 \
        {                                                                                                              \
            QJSEngine::setObjectOwnership(&Type::shared(), QJSEngine::CppOwnership);                                  \
            return &Type::shared();                                                                                    \
        }                                                                                                              \
    };
