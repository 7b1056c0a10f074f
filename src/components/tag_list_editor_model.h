#pragma once

#include "model/tag_client_records.h"

#include <QAbstractListModel>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The draft of a tag or status list that a settings sheet edits: one row per
// entry (name, colour, locks), renamed, recoloured, reordered, deleted and
// appended in place; nothing reaches the store until the sheet saves it.
// A row's edits name the row and its entry's identifier: when the row has moved
// or gone, the edit goes to the entry with that identifier or nowhere.
class TagListEditorModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList tags READ tags WRITE setTags NOTIFY tagsChanged)
    Q_PROPERTY(int count READ count NOTIFY tagsChanged)
    // Statuses that cannot be deleted, and those whose name cannot change.
    Q_PROPERTY(QStringList protectedIds READ protectedIds WRITE setProtectedIds NOTIFY locksChanged)
    Q_PROPERTY(QStringList nameLockedIds READ nameLockedIds WRITE setNameLockedIds NOTIFY locksChanged)

public:
    enum Role { IdentifierRole = Qt::UserRole + 1, NameRole, ColorOptionRole, IsProtectedRole, IsNameLockedRole };

    explicit TagListEditorModel(QObject *parent = nullptr);

    const QList<TagItem> &tagList() const { return m_tags; }
    void setTagList(const QList<TagItem> &tags);
    void setProtectedIDs(const QSet<QUuid> &ids);
    void setNameLockedIDs(const QSet<QUuid> &ids);

    QVariantList tags() const;
    void setTags(const QVariantList &tags);
    int count() const { return int(m_tags.size()); }
    QStringList protectedIds() const;
    void setProtectedIds(const QStringList &ids);
    QStringList nameLockedIds() const;
    void setNameLockedIds(const QStringList &ids);

    Q_INVOKABLE void rename(int row, const QString &id, const QString &name);
    Q_INVOKABLE void recolor(int row, const QString &id, const QString &colorOption);
    // Moves the entries at `rows` before the entry that was at `destination`
    // (the count for the end), keeping their order.
    void moveEntries(const QList<int> &rows, int destination);
    // Moves one entry so that it ends at index `to`.
    Q_INVOKABLE void moveTo(int from, int to);
    // Removes every entry with that identifier.
    Q_INVOKABLE void deleteDraftTag(const QString &id);
    // Appends a new entry with the trimmed name; nothing for a blank name.
    Q_INVOKABLE bool appendTag(const QString &name, const QString &colorOption = QStringLiteral("gray"));

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void tagsChanged();
    void locksChanged();
    // The user changed the draft (not emitted by setTags/setTagList).
    void edited();

private:
    int rowOf(int row, const QString &id) const;
    void setLocks(QSet<QUuid> &locks, const QSet<QUuid> &ids, Role role);
    void changed(int row, Role role);

    QList<TagItem> m_tags;
    QSet<QUuid> m_protected;
    QSet<QUuid> m_nameLocked;
};
