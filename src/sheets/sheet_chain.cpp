/*
 * Manages the open sheets as a stack exposed as a list model, the last entry being on top. Every
 * sheet comes in through push() and goes out through removeFrom(), which also takes all the sheets
 * above it. The guard has a single flag for unsaved changes, and it belongs to the top sheet:
 * push() stores the covered sheet's flag in its entry and removeFrom() puts it back.
 * requestClose() and escape() may ask about unsaved changes first, while the other closing methods
 * remove at once.
 */
#include "sheet_chain.h"

#include "components/unsaved_changes.h"
#include "sheets/sheet_registry.h"

#include <QQmlEngine>

SheetChain::SheetChain(UnsavedChangesGuard *guard, QObject *parent)
    : QAbstractListModel(parent)
    , m_guard(guard)
{
}

int SheetChain::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant SheetChain::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return QVariant();
    const Entry &entry = m_entries.at(index.row());
    const SheetKindInfo *kindInfo = SheetRegistry::instance().kindInfo(entry.kind);
    switch (role) {
    case KeyRole:
        return entry.key;
    case KindRole:
        return entry.kind;
    case EditingRole:
        return entry.editing;
    case PayloadRole:
        return entry.payload;
    case ContentRole:
        return kindInfo && !kindInfo->content.isEmpty() ? kindInfo->content : SheetRegistry::placeholderContent();
    case TitleRole:
        return kindInfo ? kindInfo->title : QString();
    case DepthRole:
        return index.row();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> SheetChain::roleNames() const
{
    return {{KeyRole, "sheetKey"},         {KindRole, "kind"},   {EditingRole, "editing"}, {PayloadRole, "payload"},
            {ContentRole, "contentSource"}, {TitleRole, "title"}, {DepthRole, "depth"}};
}

QString SheetChain::topKey() const
{
    return m_entries.isEmpty() ? QString() : m_entries.constLast().key;
}

QString SheetChain::topKind() const
{
    return m_entries.isEmpty() ? QString() : m_entries.constLast().kind;
}

QString SheetChain::open(const QString &kind, bool editing, const QVariant &payload)
{
    if (!SheetRegistry::instance().kindInfo(kind))
        return QString();
    // A sheet of the same kind and editing mode is opened once: asking again returns the existing
    // key, wherever it is in the chain, and the new payload is dropped.
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.kind == kind && entry.editing == editing)
            return entry.key;
    }
    Entry entry;
    entry.kind = kind;
    entry.editing = editing;
    entry.payload = payload;
    return push(std::move(entry));
}

// Unlike open(), adds a sheet even when one of its kind is open. Over A in the chain A, B, C, a
// new D gives A, D; B and C close without a question. An unknown parent or kind gives an empty key
// and leaves the chain alone.
QString SheetChain::openOver(const QString &parentKey, const QString &kind, const QVariant &payload, bool closesParent)
{
    const int parent = indexOf(parentKey);
    if (parent < 0 || !SheetRegistry::instance().kindInfo(kind))
        return QString();
    // What was above the parent gives way to the new sheet.
    removeFrom(parent + 1);
    Entry entry;
    entry.kind = kind;
    entry.payload = payload;
    entry.parentKey = parentKey;
    entry.closesParent = closesParent;
    return push(std::move(entry));
}

QString SheetChain::push(Entry entry)
{
    // The number only grows, so a key is not reused by a later sheet and a late callback can't act
    // on the wrong one.
    entry.key = QStringLiteral("sheet-%1").arg(m_nextKey++);
    // The changes flag belongs to the sheet on top: keep the one below's.
    if (m_guard && !m_entries.isEmpty()) {
        // Has to happen before the append, while last() is still the sheet about to be covered.
        m_entries.last().stashedDirty = m_guard->settingsDirty();
        m_guard->setSettingsDirty(false);
    }
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    m_entries.append(entry);
    endInsertRows();
    Q_EMIT countChanged();
    Q_EMIT sheetOpened(entry.kind, entry.key);
    return entry.key;
}

void SheetChain::removeFrom(int index)
{
    // Covers the -1 of indexOf() too, so closing an unknown key does nothing.
    if (index < 0 || index >= count())
        return;
    const QList<Entry> removed = m_entries.mid(index);
    beginRemoveRows(QModelIndex(), index, count() - 1);
    m_entries.erase(m_entries.begin() + index, m_entries.end());
    endRemoveRows();
    if (m_guard) {
        // The question, if shown, is withdrawn because its sheet may be gone. The flag goes back
        // to the new top: with A changed and B opened over it, A holds true and the guard false;
        // closing B sets the guard to true again.
        m_guard->setShowUnsavedChangesAlert(false);
        m_guard->setSettingsDirty(m_entries.isEmpty() ? false : m_entries.last().stashedDirty);
        if (!m_entries.isEmpty())
            m_entries.last().stashedDirty = false;
    }
    Q_EMIT countChanged();
    // Reported from the top down, so a sheet's closing is announced after those of the sheets
    // above it.
    for (auto it = removed.crbegin(); it != removed.crend(); ++it)
        Q_EMIT sheetClosed(it->kind, it->key);
}

void SheetChain::close(const QString &kind)
{
    // Finds the lowest sheet of the kind, where keyOf() finds the highest; with two of them open,
    // both go, along with what lies between.
    for (int index = 0; index < count(); ++index) {
        if (m_entries.at(index).kind == kind) {
            removeFrom(index);
            return;
        }
    }
}

void SheetChain::closeSheet(const QString &key)
{
    removeFrom(indexOf(key));
}

void SheetChain::runCloseAction(const QString &key)
{
    const int index = indexOf(key);
    if (index < 0)
        return;
    const Entry &entry = m_entries.at(index);
    // Closing the parent also closes this sheet, which lies above it.
    if (entry.closesParent && indexOf(entry.parentKey) >= 0)
        closeSheet(entry.parentKey);
    else
        removeFrom(index);
}

void SheetChain::requestClose(const QString &key)
{
    const int index = indexOf(key);
    if (index < 0)
        return;
    const Entry &entry = m_entries.at(index);
    const SheetKindInfo *kindInfo = SheetRegistry::instance().kindInfo(entry.kind);
    const SheetKindInfo::Guard guard = kindInfo ? kindInfo->guard : SheetKindInfo::Guard::none;
    // Only the sheet on top holds the changes flag; a sheet below is asked
    // about when it is on top again.
    if (guard == SheetKindInfo::Guard::none || !m_guard || index != count() - 1) {
        removeFrom(index);
        return;
    }
    // The actions below can run long after this call: the pointer turns null if the chain is
    // destroyed, and the key is looked up again because row numbers may have changed.
    const QPointer<SheetChain> self(this);
    UnsavedChangesGuard::CloseAction close = [self, key] {
        if (self)
            self->closeSheet(key);
    };
    // The save only starts here: the card never closes the sheet itself, not
    // even one that gave no save (nothing typed is thrown away by "Enregistrer").
    UnsavedChangesGuard::SaveAction save = [self, key] {
        const int at = self ? self->indexOf(key) : -1;
        if (at >= 0 && self->m_entries.at(at).save) {
            // Called through a copy, since the save may close this sheet and so destroy the
            // function stored in its entry while it runs.
            const std::function<void()> start = self->m_entries.at(at).save;
            start();
        }
        return false;
    };
    // With this setting the question is shown whatever the changes flag says, and both actions are
    // set before it appears so that an answer finds them. Otherwise the guard receives them
    // through requestSheetClose().
    if (guard == SheetKindInfo::Guard::always) {
        m_guard->setUnsavedChangesCloseAction(std::move(close));
        m_guard->setUnsavedChangesSaveAction(std::move(save));
        m_guard->setShowUnsavedChangesAlert(true);
        return;
    }
    m_guard->requestSheetClose(std::move(close), std::move(save));
}

void SheetChain::escape()
{
    if (m_entries.isEmpty())
        return;
    if (m_guard && m_guard->showUnsavedChangesAlert()) {
        // Escape on the question answers "Annuler".
        m_guard->setShowUnsavedChangesAlert(false);
        return;
    }
    requestClose(topKey());
}

void SheetChain::closeAll()
{
    removeFrom(0);
}

void SheetChain::setSaveAction(const QString &key, std::function<void()> save)
{
    const int index = indexOf(key);
    // An action for a key that is no longer open is dropped.
    if (index >= 0)
        m_entries[index].save = std::move(save);
}

bool SheetChain::isOpen(const QString &kind) const
{
    // Keys start with "sheet-", so an empty one can only mean that no sheet was found.
    return !keyOf(kind).isEmpty();
}

bool SheetChain::isOpenFor(const QString &kind, bool editing) const
{
    for (const Entry &entry : m_entries) {
        if (entry.kind == kind && entry.editing == editing)
            return true;
    }
    return false;
}

QString SheetChain::keyOf(const QString &kind) const
{
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
        if (it->kind == kind)
            return it->key;
    }
    return QString();
}

QString SheetChain::kindOf(const QString &key) const
{
    const int index = indexOf(key);
    return index < 0 ? QString() : m_entries.at(index).kind;
}

bool SheetChain::isEditing(const QString &key) const
{
    const int index = indexOf(key);
    return index >= 0 && m_entries.at(index).editing;
}

QVariant SheetChain::payload(const QString &key) const
{
    const int index = indexOf(key);
    return index < 0 ? QVariant() : m_entries.at(index).payload;
}

QString SheetChain::parentOf(const QString &key) const
{
    const int index = indexOf(key);
    return index < 0 ? QString() : m_entries.at(index).parentKey;
}

QStringList SheetChain::kinds() const
{
    QStringList kinds;
    for (const Entry &entry : m_entries)
        kinds.append(entry.kind);
    return kinds;
}

QSizeF SheetChain::sheetSize(const QString &kind, qreal contentWidth, qreal contentHeight, qreal availableWidth,
                             qreal availableHeight) const
{
    const SheetKindInfo *kindInfo = SheetRegistry::instance().kindInfo(kind);
    return SheetRegistry::resolvedSize(kindInfo ? *kindInfo : SheetKindInfo(), QSizeF(contentWidth, contentHeight),
                                       QSizeF(availableWidth, availableHeight));
}

QUrl SheetChain::partContent(const QString &part) const
{
    return SheetRegistry::instance().partContent(part);
}

QList<QUrl> SheetChain::contentSources() const
{
    const SheetRegistry &registry = SheetRegistry::instance();
    QList<QUrl> sources;
    for (const QString &kind : registry.kinds()) {
        const SheetKindInfo *kindInfo = registry.kindInfo(kind);
        // Kinds may share one content, which is then listed once; kinds without content are left
        // out.
        if (kindInfo && !kindInfo->content.isEmpty() && !sources.contains(kindInfo->content))
            sources.append(kindInfo->content);
    }
    return sources;
}

int SheetChain::indexOf(const QString &key) const
{
    for (int index = 0; index < count(); ++index) {
        if (m_entries.at(index).key == key)
            return index;
    }
    return -1;
}

void SheetChain::setSheetOwner(const QString &kind, QObject *owner)
{
    // The owner lives with its section, never with the QML that reads it.
    if (owner)
        QQmlEngine::setObjectOwnership(owner, QQmlEngine::CppOwnership);
    // Replaces the owner set before for this kind. A null owner is stored too, and reads back like
    // a kind never set.
    m_owners.insert(kind, owner);
}

QObject *SheetChain::sheetOwner(const QString &kind) const
{
    return m_owners.value(kind).data();
}

UnsavedChangesGuard *SheetChain::guard() const
{
    return m_guard;
}
