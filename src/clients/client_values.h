#pragma once

// What the client and service detail panels draw, as typed values: a wrong
// property name in the panels is an error, not an empty text.

#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One "label: value" row of a panel's general information.
class ClientPanelRowValue
{
    Q_GADGET
    QML_VALUE_TYPE(clientPanelRow)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)

public:
    QString label;
    QString value;
    bool operator==(const ClientPanelRowValue &) const = default;
};

// A linked quote, invoice or activity: its identifier text and what names it
// (the document's number, the activity's title).
class ClientLinkedRecordValue
{
    Q_GADGET
    QML_VALUE_TYPE(clientLinkedRecord)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)

public:
    QString id;
    QString title;
    bool operator==(const ClientLinkedRecordValue &) const = default;
};

// One tab of a client's activities: "En cours (4)" and its activities.
class ClientActivityTabValue
{
    Q_GADGET
    QML_VALUE_TYPE(clientActivityTab)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString emptySymbol MEMBER emptySymbol)
    Q_PROPERTY(QString emptyText MEMBER emptyText)
    // clientLinkedRecord values, the first ones only; projectCount counts them all.
    Q_PROPERTY(QVariantList projects MEMBER projects)
    Q_PROPERTY(int projectCount MEMBER projectCount)

public:
    QString key;
    QString label;
    QString emptySymbol;
    QString emptyText;
    QVariantList projects;
    int projectCount = 0;
    bool operator==(const ClientActivityTabValue &) const = default;
};

// A calendar event linked to a client.
class ClientEventValue
{
    Q_GADGET
    QML_VALUE_TYPE(clientEvent)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString dateLabel MEMBER dateLabel)
    Q_PROPERTY(QString location MEMBER location)

public:
    QString id;
    QString title;
    QString dateLabel;
    QString location;
    bool operator==(const ClientEventValue &) const = default;
};

// Everything the client panel shows; an empty identifier for no client.
class ClientDetailValue
{
    Q_GADGET
    QML_VALUE_TYPE(clientDetail)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString kindName MEMBER kindName)
    Q_PROPERTY(bool isBusiness MEMBER isBusiness)
    Q_PROPERTY(QUrl photoURL MEMBER photoURL)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString phone MEMBER phone)
    Q_PROPERTY(QString notes MEMBER notes)
    // clientPanelRow values.
    Q_PROPERTY(QVariantList infoRows MEMBER infoRows)
    // Tag maps as the tag chips read them.
    Q_PROPERTY(QVariantList tags MEMBER tags)
    // Contact maps as the contact rows read them.
    Q_PROPERTY(QVariantList contacts MEMBER contacts)
    // clientLinkedRecord values, the first ones only; the counts count them all.
    Q_PROPERTY(QVariantList quotes MEMBER quotes)
    Q_PROPERTY(QVariantList invoices MEMBER invoices)
    Q_PROPERTY(int quoteCount MEMBER quoteCount)
    Q_PROPERTY(int invoiceCount MEMBER invoiceCount)
    // clientActivityTab values, in the order of the tabs.
    Q_PROPERTY(QVariantList activityTabs MEMBER activityTabs)
    Q_PROPERTY(int activityCount MEMBER activityCount)
    // clientEvent values, earliest first, the first ones only.
    Q_PROPERTY(QVariantList events MEMBER events)
    Q_PROPERTY(int eventCount MEMBER eventCount)

public:
    QString id;
    QString name;
    QString kindName;
    bool isBusiness = false;
    QUrl photoURL;
    QString email;
    QString phone;
    QString notes;
    QVariantList infoRows;
    QVariantList tags;
    QVariantList contacts;
    QVariantList quotes;
    QVariantList invoices;
    int quoteCount = 0;
    int invoiceCount = 0;
    QVariantList activityTabs;
    int activityCount = 0;
    QVariantList events;
    int eventCount = 0;
    bool operator==(const ClientDetailValue &) const = default;
};

// Everything the service panel (and its popup) shows; an empty identifier for no service.
class ServiceDetailValue
{
    Q_GADGET
    QML_VALUE_TYPE(serviceDetail)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString iconName MEMBER iconName)
    // "80 € HT", empty without a price.
    Q_PROPERTY(QString headerPrice MEMBER headerPrice)
    // clientPanelRow values.
    Q_PROPERTY(QVariantList infoRows MEMBER infoRows)
    Q_PROPERTY(QVariantList tags MEMBER tags)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString notes MEMBER notes)

public:
    QString id;
    QString title;
    QString iconName;
    QString headerPrice;
    QVariantList infoRows;
    QVariantList tags;
    QString description;
    QString notes;
    bool operator==(const ServiceDetailValue &) const = default;
};

// A contact person in the company client's form.
class ClientFormContactValue
{
    Q_GADGET
    QML_VALUE_TYPE(clientFormContact)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString firstName MEMBER firstName)
    Q_PROPERTY(QString lastName MEMBER lastName)
    Q_PROPERTY(QString role MEMBER role)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString phone MEMBER phone)
    Q_PROPERTY(QString displayName MEMBER displayName)
    // The role, else "Contact entreprise".
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(bool expanded MEMBER expanded)

public:
    QString id;
    QString firstName;
    QString lastName;
    QString role;
    QString email;
    QString phone;
    QString displayName;
    QString subtitle;
    bool expanded = false;
    bool operator==(const ClientFormContactValue &) const = default;
};
