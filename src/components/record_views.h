#pragma once

// Records as QML sees them. Tags are maps {id, name, colorOption} (colorOption
// the stored colour name, resolved with Appearance.tagColor); a company contact
// is {displayName, role, email, phone, lines}; a deadline badge is {text, tone}.

#include "components/deadline_badges.h"
#include "model/tag_client_records.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class RecordViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The panel limit below, for the lists that show rows step by step.
    Q_PROPERTY(int panelRowLimit READ panelRows CONSTANT)

public:
    explicit RecordViews(QObject *parent = nullptr);

    // A panel turns at most this many linked records into rows and says how
    // many there are in all: ten thousand of them made at once held the window.
    static constexpr qsizetype panelRowLimit = 50;
    int panelRows() const { return int(panelRowLimit); }

    static QVariantMap tag(const TagItem &tag);
    static QVariantList tags(const QList<TagItem> &tags);
    // Back from QML; entries without a valid identifier are left out.
    static std::optional<TagItem> tagFrom(const QVariant &value);
    static QList<TagItem> tagsFrom(const QVariantList &values);
    static QVariantMap contact(const CompanyContact &contact);
    // Empty map for no badge.
    static QVariantMap badge(const std::optional<DeadlineBadges::Badge> &badge);

    // Chips drawn by the standard row (all up to 4, else the first 4 and an overflow count).
    Q_INVOKABLE static int rowChipCount(int tagCount);
    // Chips drawn by the info row of a detail panel (all up to 3, else the first 3).
    Q_INVOKABLE static int infoRowChipCount(int tagCount);
    // The widest any chip of a row may be so that chips of these natural widths
    // fit in `available`: narrow chips keep their width, the widest share the
    // rest equally. A negative value when all fit.
    Q_INVOKABLE static qreal sharedWidthCap(const QVariantList &widths, qreal available);
    // The stored colour names of tags, in order ("red" … "gray").
    Q_INVOKABLE static QStringList colorOptions();
    // The French name of a colour ("Rouge" … "Gris").
    Q_INVOKABLE static QString colorOptionName(const QString &colorOption);
};
