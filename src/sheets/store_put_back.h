#pragma once

// What an editor's update changed in the store, so that a failed write leaves
// the store as the file holds it: the sheet, still open, keeps what was typed,
// the lists show the stored values again, and « Quitter » leaves nothing.
//
//   StorePutBack previous(store);
//   previous.keepList(&AppDataStore::clients, &AppDataStore::setClients);   // before the edit
//   store->editClients([&](QList<ClientItem> &clients) { clients[at] = edited; });
//   sheets->saveUpdate(previous.putBack(), onSaved);                          // after it
//
// Only what the edit itself changed goes back, record by record (by
// identifier): a record changed again since (a toggle saved meanwhile) keeps
// that change, a record deleted since stays deleted.

#include "store/app_data_store.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QUuid>

#include <functional>
#include <vector>

namespace StorePutBackRules {

// Puts into `current` the records of `before` that the edit from `before` to
// `after` changed or removed, and takes out those it added, each only while
// `current` holds it as the edit left it. True when `current` changed.
template<class T>
bool putBackRecords(QList<T> &current, const QList<T> &before, const QList<T> &after)
{
    if (before.constData() == after.constData() && before.size() == after.size())
        return false;
    QHash<QUuid, qsizetype> beforeAt;
    for (qsizetype i = 0; i < before.size(); ++i)
        beforeAt.insert(before.at(i).id, i);
    QHash<QUuid, qsizetype> currentAt;
    for (qsizetype i = 0; i < current.size(); ++i)
        currentAt.insert(current.at(i).id, i);
    bool changed = false;
    QSet<QUuid> added;
    QSet<QUuid> inAfter;
    for (const T &edited : after) {
        inAfter.insert(edited.id);
        const auto was = beforeAt.constFind(edited.id);
        if (was != beforeAt.cend() && before.at(*was) == edited)
            continue;
        const auto now = currentAt.constFind(edited.id);
        if (now == currentAt.cend() || !(current.at(*now) == edited))
            continue;
        if (was != beforeAt.cend()) {
            current[*now] = before.at(*was);
            changed = true;
        } else {
            added.insert(edited.id);
        }
    }
    if (!added.isEmpty()) {
        current.removeIf([&](const T &record) { return added.contains(record.id); });
        changed = true;
        currentAt.clear();
        for (qsizetype i = 0; i < current.size(); ++i)
            currentAt.insert(current.at(i).id, i);
    }
    // What the edit removed comes back where it stood, unless it is there again.
    for (qsizetype i = 0; i < before.size(); ++i) {
        const T &removed = before.at(i);
        if (inAfter.contains(removed.id) || currentAt.contains(removed.id))
            continue;
        current.insert(std::min(i, current.size()), removed);
        currentAt.insert(removed.id, -1);
        changed = true;
    }
    return changed;
}

} // namespace StorePutBackRules

class StorePutBack
{
public:
    explicit StorePutBack(AppDataStore *store)
        : m_store(store)
    {
    }

    // Keeps a list of records as it is now: call before the edit.
    template<class T>
    void keepList(const QList<T> &(AppDataStore::*get)() const, void (AppDataStore::*set)(const QList<T> &))
    {
        const QPointer<AppDataStore> store(m_store);
        m_kept.push_back([store, get, set, before = (m_store->*get)()]() -> std::function<void()> {
            if (!store)
                return {};
            return [store, get, set, before, after = (store.data()->*get)()] {
                if (!store)
                    return;
                QList<T> current = (store.data()->*get)();
                if (StorePutBackRules::putBackRecords(current, before, after))
                    (store.data()->*set)(current);
            };
        });
    }

    // Keeps a value that has no records of its own (settings, a set, a list
    // of names): it goes back as a whole, only while it is as the edit left it.
    template<class T>
    void keepValue(const T &(AppDataStore::*get)() const, void (AppDataStore::*set)(const T &))
    {
        const QPointer<AppDataStore> store(m_store);
        m_kept.push_back([store, get, set, before = (m_store->*get)()]() -> std::function<void()> {
            if (!store)
                return {};
            return [store, get, set, before, after = (store.data()->*get)()] {
                if (store && (store.data()->*get)() == after)
                    (store.data()->*set)(before);
            };
        });
    }

    // Call once the edit is made: what puts everything kept back as it was
    // before the edit.
    std::function<void()> putBack() const
    {
        std::vector<std::function<void()>> steps;
        for (const auto &keep : m_kept) {
            if (std::function<void()> step = keep())
                steps.push_back(std::move(step));
        }
        return [steps = std::move(steps)] {
            for (const auto &step : steps)
                step();
        };
    }

private:
    AppDataStore *m_store;
    std::vector<std::function<std::function<void()>()>> m_kept;
};
