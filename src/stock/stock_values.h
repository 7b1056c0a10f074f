#pragma once

// What the stock page, its cards, the item popup and the form sheet draw, as
// typed values: a wrong property name in them is an error, not an empty text.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The titles of the page's four dropdowns, from the stock settings.
class StockFilterTitlesValue
{
    Q_GADGET
    QML_VALUE_TYPE(stockFilterTitles)
    Q_PROPERTY(QString categories MEMBER categories)
    Q_PROPERTY(QString subCategories MEMBER subCategories)
    Q_PROPERTY(QString tags MEMBER tags)
    Q_PROPERTY(QString subTags MEMBER subTags)

public:
    QString categories;
    QString subCategories;
    QString tags;
    QString subTags;
    bool operator==(const StockFilterTitlesValue &) const = default;
};

// What a card shows besides the list's roles; empty for an identifier the
// store does not hold.
class StockCardExtrasValue
{
    Q_GADGET
    QML_VALUE_TYPE(stockCardExtras)
    // As the tag chips take them ({id, name, title, colorOption}).
    Q_PROPERTY(QVariantList tags MEMBER tags)
    Q_PROPERTY(bool hasOrderLink MEMBER hasOrderLink)

public:
    QVariantList tags;
    bool hasOrderLink = false;
    bool operator==(const StockCardExtrasValue &) const = default;
};

// A characteristic of an item: a label and its value.
class StockCharacteristicValue
{
    Q_GADGET
    QML_VALUE_TYPE(stockCharacteristic)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)

public:
    QString id;
    QString label;
    QString value;
    bool operator==(const StockCharacteristicValue &) const = default;
};

// The item the popup shows: its draft; empty without a popup.
class StockPopupItemValue
{
    Q_GADGET
    QML_VALUE_TYPE(stockPopupItem)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QUrl photoURL MEMBER photoURL)
    Q_PROPERTY(QString iconName MEMBER iconName)
    Q_PROPERTY(bool hasVisual MEMBER hasVisual)
    Q_PROPERTY(int quantity MEMBER quantity)
    Q_PROPERTY(QStringList categoryIDs MEMBER categoryIDs)
    Q_PROPERTY(QStringList subCategoryIDs MEMBER subCategoryIDs)
    Q_PROPERTY(QStringList tagIDs MEMBER tagIDs)
    // The names of its categories, in the stored order of the categories.
    Q_PROPERTY(QStringList categoryNames MEMBER categoryNames)
    // As the tag chips take them ({id, name, title, colorOption}).
    Q_PROPERTY(QVariantList tags MEMBER tags)
    Q_PROPERTY(QString orderURL MEMBER orderURL)
    Q_PROPERTY(QString notes MEMBER notes)
    // stockCharacteristic values.
    Q_PROPERTY(QVariantList characteristics MEMBER characteristics)

public:
    QString id;
    QString title;
    QUrl photoURL;
    QString iconName;
    bool hasVisual = false;
    int quantity = 0;
    QStringList categoryIDs;
    QStringList subCategoryIDs;
    QStringList tagIDs;
    QStringList categoryNames;
    QVariantList tags;
    QString orderURL;
    QString notes;
    QVariantList characteristics;
    bool operator==(const StockPopupItemValue &) const = default;
};

// The fields of the form sheet as they stand.
class StockFormFieldsValue
{
    Q_GADGET
    QML_VALUE_TYPE(stockFormFields)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QUrl photoURL MEMBER photoURL)
    Q_PROPERTY(QString iconName MEMBER iconName)
    Q_PROPERTY(bool hasVisual MEMBER hasVisual)
    Q_PROPERTY(QStringList categoryIDs MEMBER categoryIDs)
    Q_PROPERTY(QStringList subCategoryIDs MEMBER subCategoryIDs)
    Q_PROPERTY(QStringList tagIDs MEMBER tagIDs)
    Q_PROPERTY(QStringList subTagIDs MEMBER subTagIDs)
    Q_PROPERTY(bool tracksQuantity MEMBER tracksQuantity)
    Q_PROPERTY(int quantity MEMBER quantity)
    Q_PROPERTY(QString orderURL MEMBER orderURL)
    Q_PROPERTY(QString notes MEMBER notes)
    // stockCharacteristic values.
    Q_PROPERTY(QVariantList characteristics MEMBER characteristics)
    // Some field differs from what the form opened with.
    Q_PROPERTY(bool isDirty MEMBER isDirty)

public:
    QString title;
    QUrl photoURL;
    QString iconName;
    bool hasVisual = false;
    QStringList categoryIDs;
    QStringList subCategoryIDs;
    QStringList tagIDs;
    QStringList subTagIDs;
    bool tracksQuantity = false;
    int quantity = 0;
    QString orderURL;
    QString notes;
    QVariantList characteristics;
    bool isDirty = false;
    bool operator==(const StockFormFieldsValue &) const = default;
};

// A section of the popup's body.
class StockPopupSectionValue
{
    Q_GADGET
    QML_VALUE_TYPE(stockPopupSection)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString symbol MEMBER symbol)

public:
    QString key;
    QString title;
    QString symbol;
    bool operator==(const StockPopupSectionValue &) const = default;
};
