#pragma once

// What the catalogue picker of a line shows: the "Aucun" row's tick and the
// services kept by the search, in title order.

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CatalogServiceRowValue
{
    Q_GADGET
    QML_VALUE_TYPE(catalogServiceRow)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString priceText MEMBER priceText)
    Q_PROPERTY(bool selected MEMBER selected)

public:
    QString id;
    QString title;
    QString description;
    QString priceText; // the stored price text and " € HT"
    bool selected = false;
};

class CatalogPickerValue
{
    Q_GADGET
    QML_VALUE_TYPE(catalogPicker)
    // "Aucun" is ticked only for a line tied to no service (not for one whose
    // service was deleted, nor when the search hides the tied service).
    Q_PROPERTY(bool noneSelected MEMBER noneSelected)
    // catalogServiceRow values.
    Q_PROPERTY(QVariantList services MEMBER services)

public:
    bool noneSelected = true;
    QVariantList services;
};
