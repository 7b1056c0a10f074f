#pragma once

// Which sheets are up, in which order: the bottom sheet first, each later one
// presented over the one before. A sheet opened over another (a nested sheet)
// ends with it. The host (SheetChainHost.qml) shows each entry as a modal
// popup of the main window.
//
//   const QString key = chain->open(QStringLiteral("projectForm"), /*editing*/ true); // "Modifier"
//   chain->setSaveAction(key, [form] { form->save(); });  // its button's save
//   chain->close(QStringLiteral("projectForm"));          // in that save's completion
//
// Closing by Escape or a close button goes through requestClose(): a sheet
// that guards its changes asks "Quitter sans enregistrer ?" through the shared
// UnsavedChangesGuard, whose "Enregistrer" starts the save its section gave.

#include "platform/property.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QSizeF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

class UnsavedChangesGuard;

class SheetChain : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the sheets state.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString topKey READ topKey NOTIFY countChanged)
    Q_PROPERTY(QString topKind READ topKind NOTIFY countChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1, KindRole, EditingRole, PayloadRole, ContentRole, TitleRole, DepthRole };

    explicit SheetChain(UnsavedChangesGuard *guard, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_entries.size()); }
    QString topKey() const;
    QString topKind() const;
    UnsavedChangesGuard *guard() const;

    // Presents a sheet of that kind over the others and returns its key. A
    // sheet of that kind and mode already up stays as it is (its key is
    // returned). Empty for an unknown kind.
    Q_INVOKABLE QString open(const QString &kind, bool editing = false, const QVariant &payload = QVariant());
    // Presents a sheet over the sheet `parentKey`; with `closesParent` its close
    // action closes the parent as well.
    Q_INVOKABLE QString openOver(const QString &parentKey, const QString &kind, const QVariant &payload = QVariant(),
                                 bool closesParent = false);
    // Closes every sheet of that kind, with the sheets above it.
    Q_INVOKABLE void close(const QString &kind);
    // Closes that sheet and the sheets above it.
    Q_INVOKABLE void closeSheet(const QString &key);
    // The close action of a sheet: its parent too when it was opened so.
    Q_INVOKABLE void runCloseAction(const QString &key);
    // Escape or a close button: at once, or through the unsaved-changes guard.
    Q_INVOKABLE void requestClose(const QString &key);
    // Escape on the window: the sheet on top.
    Q_INVOKABLE void escape();
    Q_INVOKABLE void closeAll();

    // The save that "Enregistrer" of "Quitter sans enregistrer ?" runs for a
    // sheet: the one its own button and Return run, which writes in the
    // background. The card leaves the sheet open; that save's completion
    // closes it once the write is confirmed, and a refused or failed save
    // keeps it with everything typed. The save ignores a press while it runs.
    void setSaveAction(const QString &key, std::function<void()> save);

    Q_INVOKABLE bool isOpen(const QString &kind) const;
    Q_INVOKABLE bool isOpenFor(const QString &kind, bool editing) const;
    // The key of the topmost sheet of that kind; empty when none.
    Q_INVOKABLE QString keyOf(const QString &kind) const;
    Q_INVOKABLE QString kindOf(const QString &key) const;
    Q_INVOKABLE bool isEditing(const QString &key) const;
    Q_INVOKABLE QVariant payload(const QString &key) const;
    Q_INVOKABLE QString parentOf(const QString &key) const;
    // Kinds from the bottom up.
    Q_INVOKABLE QStringList kinds() const;

    // The size of a sheet given its content's own size and the room available.
    // A piece another section draws inside a sheet; empty when none is registered.
    Q_INVOKABLE QUrl partContent(const QString &part) const;
    // The content of every kind registered, each once, in their order.
    Q_INVOKABLE QList<QUrl> contentSources() const;
    Q_INVOKABLE QSizeF sheetSize(const QString &kind, qreal contentWidth, qreal contentHeight, qreal availableWidth,
                                 qreal availableHeight) const;

    // The object whose drafts the sheets of a kind show in this chain (a
    // section's state): each window's sections register theirs on its own
    // chain, and a sheet's content reaches it with `sheetOwner(kind)`. Null
    // for a kind no one serves, or once its owner is gone.
    void setSheetOwner(const QString &kind, QObject *owner);
    Q_INVOKABLE QObject *sheetOwner(const QString &kind) const;

Q_SIGNALS:
    void countChanged();
    void sheetOpened(const QString &kind, const QString &key);
    void sheetClosed(const QString &kind, const QString &key);

private:
    struct Entry
    {
        QString key;
        QString kind;
        bool editing = false;
        QVariant payload;
        QString parentKey;
        bool closesParent = false;
        std::function<void()> save;
        // The guard's changes flag of this sheet while a sheet above it is up.
        bool stashedDirty = false;
    };

    int indexOf(const QString &key) const;
    QString push(Entry entry);
    void removeFrom(int index);

    QPointer<UnsavedChangesGuard> m_guard;
    QList<Entry> m_entries;
    QHash<QString, QPointer<QObject>> m_owners;
    quint64 m_nextKey = 1;
};
