#pragma once

// What the read-only popups of a linked client, document or project draw, as
// typed values: a wrong property name in a popup is an error, not an empty text.

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A "label: value" row of a popup.
class PopupInfoRowValue
{
    Q_GADGET
    QML_VALUE_TYPE(popupInfoRow)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)

public:
    QString label;
    QString value;
    bool operator==(const PopupInfoRowValue &) const = default;
};

// A document's status: "Sans statut" and "gray" without one.
class PopupStatusValue
{
    Q_GADGET
    QML_VALUE_TYPE(popupStatus)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString colorOption MEMBER colorOption)

public:
    QString name;
    QString colorOption;
    bool operator==(const PopupStatusValue &) const = default;
};

// A linked document or activity the popup opens over itself.
class PopupRecordRowValue
{
    Q_GADGET
    QML_VALUE_TYPE(popupRecordRow)
    Q_PROPERTY(QString id MEMBER id)
    // "Facture · F-2026-001", or the activity's title.
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QString statusName MEMBER statusName)
    // Empty for an activity, whose status has no colour.
    Q_PROPERTY(QString statusColorOption MEMBER statusColorOption)

public:
    QString id;
    QString title;
    QString symbol;
    QString statusName;
    QString statusColorOption;
    bool operator==(const PopupRecordRowValue &) const = default;
};

// A line of a document popup.
class PopupLineValue
{
    Q_GADGET
    QML_VALUE_TYPE(popupLine)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool offered MEMBER offered)
    Q_PROPERTY(QString amountText MEMBER amountText)
    // "primary", "green", "orange" or "blue".
    Q_PROPERTY(QString tone MEMBER tone)

public:
    QString id;
    QString title;
    bool offered = false;
    QString amountText;
    QString tone;
    bool operator==(const PopupLineValue &) const = default;
};

// An event of an activity, or a calendar event linked to it.
class PopupEventValue
{
    Q_GADGET
    QML_VALUE_TYPE(popupEvent)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString dateText MEMBER dateText)
    Q_PROPERTY(QString location MEMBER location)

public:
    QString id;
    QString title;
    QString dateText;
    QString location;
    bool operator==(const PopupEventValue &) const = default;
};

// The popup of a linked document.
class DocumentPopupValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentPopup)
    Q_PROPERTY(QString kindName MEMBER kindName)
    Q_PROPERTY(QString kindSymbol MEMBER kindSymbol)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(PopupStatusValue status MEMBER status)
    Q_PROPERTY(QString issueDate MEMBER issueDate)
    // popupInfoRow values.
    Q_PROPERTY(QVariantList infoRows MEMBER infoRows)
    // popupLine values.
    Q_PROPERTY(QVariantList lines MEMBER lines)
    Q_PROPERTY(bool hasLines MEMBER hasLines)
    Q_PROPERTY(QString totalText MEMBER totalText)
    Q_PROPERTY(QString notes MEMBER notes)

public:
    QString kindName;
    QString kindSymbol;
    QString title;
    PopupStatusValue status;
    QString issueDate;
    QVariantList infoRows;
    QVariantList lines;
    bool hasLines = false;
    QString totalText;
    QString notes;
    bool operator==(const DocumentPopupValue &) const = default;
};

// The popup of a linked activity.
class ProjectPopupValue
{
    Q_GADGET
    QML_VALUE_TYPE(projectPopup)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(QString photoURL MEMBER photoURL)
    Q_PROPERTY(QString iconName MEMBER iconName)
    // popupInfoRow values.
    Q_PROPERTY(QVariantList infoRows MEMBER infoRows)
    Q_PROPERTY(QString notes MEMBER notes)
    // popupEvent values: its own events.
    Q_PROPERTY(QVariantList events MEMBER events)
    // popupEvent values: the calendar events linked to it.
    Q_PROPERTY(QVariantList calendarEvents MEMBER calendarEvents)
    // popupRecordRow values.
    Q_PROPERTY(QVariantList documents MEMBER documents)

public:
    QString title;
    QString status;
    QString category;
    QString photoURL;
    QString iconName;
    QVariantList infoRows;
    QString notes;
    QVariantList events;
    QVariantList calendarEvents;
    QVariantList documents;
    bool operator==(const ProjectPopupValue &) const = default;
};
