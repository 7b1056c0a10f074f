#pragma once

// A value that the settings screen changes at once and writes in the
// background (the appearance, the menu, the session's name or picture).
// A write that fails puts back what the file holds of it, and only of it:
//
//   SettingPutBack<QString> name(get, set);          // once, with the store's getter and setter
//   const QString before = store->sessionName();
//   store->setSessionName(typed);
//   const SettingPutBack<QString>::Change change = name.changed(before);
//   sheets->saveConfirmedCreation(change.putBack, change.written);   // written: call on success
//
// Several changes of the value may be on their way at once (a drag over the
// menu's cards): a failed one hands the value from before it to the next one
// still on its way, so that the last one to fail goes back to what the file
// last took. A value changed since by another way (a session opened) stays.

#include <QtGlobal>

#include <functional>
#include <list>
#include <memory>

template<class T>
class SettingPutBack
{
public:
    SettingPutBack(std::function<T()> get, std::function<void(const T &)> set)
        : m_shared(std::make_shared<Shared>())
    {
        m_shared->get = std::move(get);
        m_shared->set = std::move(set);
    }

    struct Change
    {
        // The write failed: the value goes back (or waits for the next change).
        std::function<void()> putBack;
        // The write succeeded: the file holds the change.
        std::function<void()> written;
    };

    // Call once the store holds the change; `before` is the value it replaced.
    Change changed(const T &before)
    {
        const quint64 id = ++m_shared->lastID;
        m_shared->pending.push_back({id, before, m_shared->get()});
        const std::weak_ptr<Shared> weak(m_shared);
        return {[weak, id] {
                    if (const std::shared_ptr<Shared> shared = weak.lock())
                        shared->failed(id);
                },
                [weak, id] {
                    if (const std::shared_ptr<Shared> shared = weak.lock())
                        shared->forget(id);
                }};
    }

    // The changes on their way are no longer this session's (another one is
    // open): their outcome changes nothing.
    void forgetPending() { m_shared->pending.clear(); }
    bool hasPending() const { return !m_shared->pending.empty(); }

private:
    struct Pending
    {
        quint64 id;
        T before;
        T after;
    };
    struct Shared
    {
        std::function<T()> get;
        std::function<void(const T &)> set;
        std::list<Pending> pending;
        quint64 lastID = 0;

        typename std::list<Pending>::iterator find(quint64 id)
        {
            auto it = pending.begin();
            while (it != pending.end() && it->id != id)
                ++it;
            return it;
        }
        void forget(quint64 id)
        {
            if (const auto it = find(id); it != pending.end())
                pending.erase(it);
        }
        void failed(quint64 id)
        {
            const auto it = find(id);
            if (it == pending.end())
                return;
            const Pending failedChange = *it;
            const auto next = pending.erase(it);
            if (next != pending.end()) {
                // A later change is still on its way: should it fail too, it
                // goes back to what the file held before this one.
                if (next->before == failedChange.after)
                    next->before = failedChange.before;
            } else if (get() == failedChange.after) {
                set(failedChange.before);
            }
        }
    };
    std::shared_ptr<Shared> m_shared;
};
