#pragma once

// The state of one filter dropdown of a list's filter bar: what its pill and
// its panel show, and the selection a click on a row gives. The dropdown never
// writes its caller's state: QML hands `chosen(key)` back to the caller, who
// stores it (the selection is bound from the caller's state again).
//
// Kinds, items and selection:
//   "tag"        {id, name, colorOption|color}   list of identifiers (sentinel allowed)
//   "category"   {id, name}                      list of identifiers (sentinel allowed)
//   "alertState" {key, label, color}             one key, "" for none
//   "multiState" {id, label, color}              list of identifiers
//   "year"       whole numbers                   a year, 0 for none
//   "month"      month numbers 1 … 12           a month, 0 for none
//   "calendar"   {key, label, hex}               list of switched-off keys
// Colours are tag colour names ("red" … "gray") or "#RRGGBB" texts.
//
// Row maps: {key, kind ("item", "noItem", "allValues"), label, chosen, dimmed,
// marker ("dot", "symbol", "none"), symbol, colorName, hex, count (-1: none),
// colored (label drawn in the item's colour), divider (a divider follows)}.

#include "components/item_counts.h"
#include "platform/property.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class FilterDropdownModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    VZ_PROPERTY(QString, kind, setKind, QStringLiteral("tag"))
    VZ_PROPERTY(QString, title, setTitle)
    VZ_PROPERTY(QVariantList, items, setItems)
    VZ_PROPERTY(QVariant, selection, setSelection)
    VZ_PROPERTY(QString, searchText, setSearchText)
    // Tag dropdown: the "Sans tag" row and the search row.
    VZ_PROPERTY(bool, showNoItemOption, setShowNoItemOption, true)
    VZ_PROPERTY(bool, showSearchBar, setShowSearchBar, true)
    VZ_PROPERTY(QString, noItemLabel, setNoItemLabel)
    VZ_PROPERTY(QString, noItemIcon, setNoItemIcon)
    VZ_PROPERTY(QString, sentinelID, setSentinelID)
    // Category dropdown: the pill's symbols without and with a choice.
    VZ_PROPERTY(QString, buttonIcon, setButtonIcon)
    VZ_PROPERTY(QString, buttonIconActive, setButtonIconActive)
    // Tag dropdown: records per identifier; empty: no counts.
    VZ_PROPERTY(ItemCountsValue, itemCounts, setItemCounts)
    // Multi-state dropdown: a dot and a plain label, or the label in colour.
    VZ_PROPERTY(bool, useColorDot, setUseColorDot, true)

    Q_PROPERTY(bool isActive READ isActive NOTIFY stateChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY stateChanged)
    Q_PROPERTY(QString leadingSymbol READ leadingSymbol NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY stateChanged)
    Q_PROPERTY(bool hasSearch READ hasSearch NOTIFY stateChanged)
    Q_PROPERTY(QString searchPlaceholder READ searchPlaceholder NOTIFY stateChanged)
    Q_PROPERTY(int panelWidth READ panelWidth NOTIFY stateChanged)
    // 0: as tall as its rows.
    Q_PROPERTY(int maxListHeight READ maxListHeight NOTIFY stateChanged)

public:
    explicit FilterDropdownModel(QObject *parent = nullptr);

    bool isActive() const;
    QString buttonText() const;
    QString leadingSymbol() const;
    QVariantList rows() const;
    QString emptyMessage() const;
    bool hasSearch() const;
    QString searchPlaceholder() const;
    int panelWidth() const;
    int maxListHeight() const;

    // The selection after a click on the row of `key` (a row map's key).
    Q_INVOKABLE QVariant chosen(const QString &key) const;
    // Whether that click closes the panel.
    Q_INVOKABLE bool closesAfter(const QString &key) const;
    // The number the pill counts (choices, or switched-off categories).
    Q_INVOKABLE int selectionCount() const;

    static inline const QString allValuesKey = QStringLiteral("__all__");

Q_SIGNALS:
    void stateChanged();

private:
    struct Item
    {
        QString key;
        QString label;
        QString color;
    };
    QList<Item> parsedItems() const;
    QStringList selectedList() const;
    QString selectedKey() const;
    int selectedNumber() const;
    bool usesSentinel() const;
};
