#pragma once

#include <QString>

// The store's one error type: a text shown to the user as it stands.
class StoreOperationError
{
public:
    static StoreOperationError message(const QString &text) { return StoreOperationError(text); }

    QString description() const { return m_text; }

    bool operator==(const StoreOperationError &) const = default;

private:
    explicit StoreOperationError(const QString &text)
        : m_text(text)
    {
    }

    QString m_text;
};
