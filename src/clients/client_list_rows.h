#pragma once

// The clients list as the page draws it: the rows of the filtered list (set
// as the source from QML) with, besides their own roles, the initial that
// groups them ("initial"), the counters of the card ("quotes", "invoices",
// "active") and the tags of the card in the order of the tag list ("cardTags",
// tag maps).

#include "clients/client_rules.h"

#include <QIdentityProxyModel>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

struct TagItem;

class ClientListRows : public QIdentityProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the clients section.")

public:
    explicit ClientListRows(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // What the added roles read; every row is refreshed.
    void setDetails(QHash<QUuid, ClientRules::ClientStats> stats, QList<TagItem> clientTags);

private:
    enum ExtraRole { InitialRole = Qt::UserRole + 1000, QuotesRole, InvoicesRole, ActiveRole, CardTagsRole };
    int sourceRole(const QByteArray &name) const;

    QHash<QUuid, ClientRules::ClientStats> m_stats;
    QList<TagItem> m_clientTags;
};
