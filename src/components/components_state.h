#pragma once

#include "platform/property.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ContentView;

// State of the shared components shown by the main window: the feedback card, the unsaved-changes card, the tags overflow popover.
class ComponentsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the main view.")

public:
    explicit ComponentsState(ContentView *view);

    ContentView *view() const { return m_view; }

private:
    ContentView *m_view;
};
