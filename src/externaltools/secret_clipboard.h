#pragma once

// Copying to the system clipboard. A secret (a password) is marked for the
// desktop's clipboard managers so that their history skips it, and leaves the
// clipboard after a delay if the clipboard still holds it then. Only a digest
// of the secret is kept meanwhile.

#include <QByteArray>
#include <QObject>
#include <QString>

class QTimer;

class SecretClipboard : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultClearDelayMs = 30000;
    // The MIME type and value that ask clipboard managers to keep no copy.
    static constexpr const char *managerHintType = "x-kde-passwordManagerHint";
    static constexpr const char *managerHintSecret = "secret";

    explicit SecretClipboard(QObject *parent = nullptr);

    void setClearDelay(int ms);
    int clearDelay() const;

    // Plain text, left on the clipboard.
    void copyText(const QString &text);
    // Marked as a secret, cleared after the delay when still there.
    void copySecret(const QString &secret);

private:
    void clearIfStillThere();

    QTimer *m_timer;
    QByteArray m_secretDigest;
};
