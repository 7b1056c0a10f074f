#pragma once

#include "platform/property.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ContentView;

// State of the sidebar, the tab strip, the session menu and the page header.
class NavigationState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the main view.")

public:
    explicit NavigationState(ContentView *view);

    ContentView *view() const { return m_view; }

private:
    ContentView *m_view;
};
