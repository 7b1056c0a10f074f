#pragma once

// The state of a multi-select field of the forms (tags, categories, …): its
// summary, the coloured dots of the chosen entries and the searchable
// checklist. Like the dropdowns it never writes the caller's selection:
// `toggled(id)` gives the new one.
//
// Items: {id, title, colorOption|color} (a colour is optional). Selection: a
// list of identifiers; those of no item stay in it, ignored.
// Row maps: {id, title, chosen, colorName, hex, last}. Dot maps: {colorName, hex}
// (both empty for an entry without colour, which takes a place and draws nothing).

#include "platform/property.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MultiSelectModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    VZ_PROPERTY(QVariantList, items, setItems)
    VZ_PROPERTY(QVariant, selection, setSelection)
    VZ_PROPERTY(QString, placeholder, setPlaceholder)
    VZ_PROPERTY(QString, searchText, setSearchText)

    Q_PROPERTY(QString summary READ summary NOTIFY stateChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY stateChanged)
    Q_PROPERTY(QVariantList dots READ dots NOTIFY stateChanged)
    Q_PROPERTY(QString overflowText READ overflowText NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY stateChanged)

public:
    explicit MultiSelectModel(QObject *parent = nullptr);

    QString summary() const;
    bool hasSelection() const;
    QVariantList dots() const;
    QString overflowText() const;
    QVariantList rows() const;
    QString emptyMessage() const;

    // The selection after a click on the row of `id`.
    Q_INVOKABLE QStringList toggled(const QString &id) const;

Q_SIGNALS:
    void stateChanged();

private:
    struct Item
    {
        QString id;
        QString title;
        QString color;
    };
    QList<Item> parsedItems() const;
    QList<Item> chosenItems() const;
};
