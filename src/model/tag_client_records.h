#pragma once

// Tags and statuses, stock sub-tags, clients with their contacts, and the
// service catalogue.

#include "model/enums.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

// A named, coloured label: every tag list and every status list.
struct TagItem
{
    QUuid id;
    QString name;
    TagColorOption color = TagColorOption::red;

    bool operator==(const TagItem &) const = default;
};

// A label under one or more stock tags.
struct StockSubTag
{
    QUuid id;
    QString name;
    QList<QUuid> parentTagIDs;
    TagColorOption color = TagColorOption::blue;

    bool operator==(const StockSubTag &) const = default;
};

// A person to contact at a business client.
struct CompanyContact
{
    QUuid id;
    QString firstName;
    QString lastName;
    QString role;
    QString email;
    QString phone;

    // "Prénom Nom" trimmed as a whole, or "Contact sans nom".
    QString displayName() const;

    bool operator==(const CompanyContact &) const = default;
};

struct ClientItem
{
    QUuid id;
    ClientKind kind = ClientKind::particulier;
    QString firstName;
    QString lastName;
    QString company;
    QString email;
    QString phone;
    QString notes;
    std::optional<QUrl> photoURL;
    QList<CompanyContact> contacts;
    QList<QUuid> tagIDs;
    QString addressLine1;
    QString addressLine2;
    QString siret;

    // Business: the trimmed company or "Entreprise sans nom". Private person:
    // "NOM Prénom" from the trimmed names (either may be missing) or "Client sans nom".
    QString displayName() const;
    // Business: the trimmed company, even empty. Private person: the trimmed
    // last name, else the trimmed first name.
    QString sortName() const;

    bool operator==(const ClientItem &) const = default;
};

// An entry of the service catalogue.
struct ServiceItem
{
    QUuid id;
    QString title;
    QString description;
    QString priceTTC; // unit price before tax, as typed
    QString notes;
    std::optional<QString> iconName;
    QList<QUuid> tagIDs;
    ServicePrestationType prestationType = ServicePrestationType::prestationsLiberalesBNC;

    bool operator==(const ServiceItem &) const = default;
};
