#pragma once

#include "platform/property.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ContentView;

// Filter state of the lists and the lists computed from the store.
class ListsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the main view.")

public:
    explicit ListsState(ContentView *view);

    ContentView *view() const { return m_view; }

private:
    ContentView *m_view;
};
