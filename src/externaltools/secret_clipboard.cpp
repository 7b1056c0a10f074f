/*
 * Puts text on the system clipboard; copying a secret also starts a one-shot timer, whose timeout
 * clears the clipboard only if the text there has the secret's digest.
 */
#include "externaltools/secret_clipboard.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

namespace {

QByteArray digestOf(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

SecretClipboard::SecretClipboard(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(defaultClearDelayMs);
    connect(m_timer, &QTimer::timeout, this, &SecretClipboard::clearIfStillThere);
}

void SecretClipboard::setClearDelay(int ms)
{
    // A negative delay becomes 0, which fires on the next pass of the event loop.
    m_timer->setInterval(std::max(0, ms));
}

int SecretClipboard::clearDelay() const
{
    return m_timer->interval();
}

void SecretClipboard::copyText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void SecretClipboard::copySecret(const QString &secret)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    auto *data = new QMimeData;
    data->setText(secret);
    data->setData(QString::fromLatin1(managerHintType), QByteArray(managerHintSecret));
    // The clipboard takes ownership of the mime data.
    clipboard->setMimeData(data);
    m_secretDigest = digestOf(secret);
    // Restarts a running timer: a second secret copied after 20 s stays until 50 s with the
    // default delay.
    m_timer->start();
}

void SecretClipboard::clearIfStillThere()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Taking the digest empties the member, whatever the outcome below.
    const QByteArray digest = std::exchange(m_secretDigest, QByteArray());
    if (!clipboard || digest.isEmpty())
        return;
    const QMimeData *data = clipboard->mimeData();
    if (data && data->hasText() && digestOf(data->text()) == digest)
        clipboard->clear();
}
