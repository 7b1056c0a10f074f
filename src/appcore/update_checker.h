#pragma once

#include "platform/property.h"

#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Asks the maker's server for the version manifest ({"version", "download_url",
// "release_notes"}, all text) and publishes whether a newer version exists.
// Every failure is silent and leaves the published values as they were.
class UpdateChecker : public QObject
{
    Q_OBJECT
    VZ_READONLY_PROPERTY(bool, updateAvailable, setUpdateAvailable, false)
    VZ_READONLY_PROPERTY(QString, latestVersion, setLatestVersion)
    VZ_READONLY_PROPERTY(QString, downloadURL, setDownloadURL)
    VZ_READONLY_PROPERTY(QString, releaseNotes, setReleaseNotes)

public:
    // A manifest larger than this is refused.
    static constexpr qint64 maxManifestBytes = 64 * 1024;
    static constexpr int timeoutMs = 10'000;

    explicit UpdateChecker(QObject *parent = nullptr);
    ~UpdateChecker() override;
    static UpdateChecker &shared();

    // The manifest address: the setting "updateManifestURL", else the address
    // chosen at build time (empty by default).
    QUrl versionURL() const;

    // Starts the one request of the run; false when no request is made (no
    // address, not https, or a check already running). checkFinished() follows
    // a started request.
    Q_INVOKABLE bool checkForUpdates();
    // Opens the download page with the system's handler when it is an https address.
    Q_INVOKABLE void openDownloadPage() const;

    // The running version: the application's version, else "0".
    static QString currentAppVersion();
    // Whether candidate is later than current, comparing the numbers between dots.
    static bool isVersionNewer(const QString &candidate, const QString &current);
    static bool isDownloadAddress(const QUrl &url);

    // Tests serve the manifest over plain http on the loopback interface.
    void setAllowLoopbackHttpForTesting(bool allow) { m_allowLoopbackHttp = allow; }

Q_SIGNALS:
    // A started check ended; published tells whether a manifest was accepted.
    void checkFinished(bool published);

private:
    bool isAllowedManifestAddress(const QUrl &url) const;
    void finish(QNetworkReply *reply);

    QNetworkAccessManager *m_network = nullptr;
    QNetworkReply *m_reply = nullptr;
    bool m_allowLoopbackHttp = false;
};
