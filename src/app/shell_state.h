#pragma once

#include "platform/property.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ContentView;

// State of the lock screen of an open session and of code recovery.
class ShellState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the main view.")

public:
    explicit ShellState(ContentView *view);

    ContentView *view() const { return m_view; }

private:
    ContentView *m_view;
};
