#include "notifier.h"

Notifier::Notifier(QObject *parent)
    : QObject(parent)
{
}

Notifier &Notifier::shared()
{
    static auto *instance = new Notifier;
    return *instance;
}

void Notifier::post(const QString &name, const QVariant &payload)
{
    Q_EMIT posted(name, payload);
}
