/*
 * Fetches a small JSON manifest over the network, checks it in full and only then publishes its
 * values and whether its version is later than the running one. A check starts in
 * checkForUpdates(), which refuses a second one while m_reply is set, and ends in finish(), which
 * clears m_reply and emits checkFinished(). The size limit is enforced both during the transfer
 * and on the body read at the end.
 */
#include "update_checker.h"

#include "platform/app_settings.h"
#include "platform/settings_writes.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#ifndef VELBRA_UPDATE_MANIFEST_URL
#define VELBRA_UPDATE_MANIFEST_URL ""
#endif

namespace {

// The whole-number pieces of a version text: "2.0-beta" gives 2 (the piece
// "0-beta" is dropped), "v1.2" gives 2.
QList<qint64> versionNumbers(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    QList<qint64> numbers;
    for (const QString &piece : text.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        // The pattern also refuses blanks around the digits, which toLongLong() alone would
        // accept.
        if (!integer.match(piece).hasMatch())
            continue;
        bool ok = false;
        const qint64 number = piece.toLongLong(&ok);
        // A number too large for 64 bits fails the conversion and is dropped like any other
        // unusable piece.
        if (ok)
            numbers.append(number);
    }
    return numbers;
}

bool isLoopback(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Host names are not looked up: a host that is not a literal IP address gives a null address
    // and does not count as loopback.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

UpdateChecker::UpdateChecker(QObject *parent)
    : QObject(parent)
{
}

UpdateChecker::~UpdateChecker() = default;

UpdateChecker &UpdateChecker::shared()
{
    // The instance has no parent and is never deleted, so it takes no part in the destruction of
    // statics at exit.
    static auto *instance = new UpdateChecker;
    return *instance;
}

QUrl UpdateChecker::versionURL() const
{
    const QString configured = SettingsWrites::value(AppSettings::updateManifestURL()).toString().trimmed();
    const QString address = configured.isEmpty() ? QStringLiteral(VELBRA_UPDATE_MANIFEST_URL) : configured;
    // Strict parsing turns a malformed address into an invalid URL instead of repairing it, and
    // the address check then refuses it.
    return QUrl(address, QUrl::StrictMode);
}

bool UpdateChecker::isAllowedManifestAddress(const QUrl &url) const
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return m_allowLoopbackHttp && url.scheme() == QLatin1String("http") && isLoopback(url);
}

bool UpdateChecker::isDownloadAddress(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool UpdateChecker::checkForUpdates()
{
    const QUrl url = versionURL();
    if (m_reply || !isAllowedManifestAddress(url))
        return false;
    if (!m_network)
        m_network = new QNetworkAccessManager(this);

    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects may not leave https (the default policy), nor loop for long.
    request.setMaximumRedirectsAllowed(5);
    m_reply = m_network->get(request);
    // The one byte above the limit lets finish() tell a body of exactly 65536 bytes, which is
    // accepted, from a longer one.
    m_reply->setReadBufferSize(maxManifestBytes + 1);

    QNetworkReply *reply = m_reply;
    const auto tooLarge = [reply](qint64 received, qint64 total) {
        // An unknown total is reported as -1 and passes, so the bytes received are checked as
        // well. abort() ends the reply with an error, which finish() treats as a failed transfer.
        if (received > maxManifestBytes || total > maxManifestBytes)
            reply->abort();
    };
    connect(reply, &QNetworkReply::downloadProgress, this, tooLarge);
    // A declared length above the limit stops the transfer as soon as the headers arrive, before
    // the body is downloaded.
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, tooLarge] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            tooLarge(0, length.toLongLong());
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    return true;
}

void UpdateChecker::finish(QNetworkReply *reply)
{
    // Deletion is deferred because this runs inside a signal of the reply itself. Clearing m_reply
    // allows the next check, even from a slot of checkFinished().
    reply->deleteLater();
    m_reply = nullptr;

    // The HTTP status is ignored: any body that decodes is accepted.
    const bool transferred = reply->error() == QNetworkReply::NoError
        || reply->error() >= QNetworkReply::ContentAccessDenied;
    const QByteArray body = transferred ? reply->read(maxManifestBytes + 1) : QByteArray();
    const bool complete = transferred && body.size() <= maxManifestBytes && reply->atEnd();

    QJsonParseError parseError;
    // The lookups below need no guard: a document that is empty or not an object gives an empty
    // object, whose values are undefined and fail the type checks.
    const QJsonDocument document = complete ? QJsonDocument::fromJson(body, &parseError) : QJsonDocument();
    const QJsonObject manifest = document.object();
    const QJsonValue version = manifest.value(QLatin1String("version"));
    const QJsonValue download = manifest.value(QLatin1String("download_url"));
    const QJsonValue notes = manifest.value(QLatin1String("release_notes"));
    const bool valid = complete && parseError.error == QJsonParseError::NoError && document.isObject()
        && version.isString() && download.isString() && notes.isString()
        && isDownloadAddress(QUrl(download.toString(), QUrl::StrictMode));
    if (!valid) {
        Q_EMIT checkFinished(false);
        return;
    }
    // The setters run only after every check has passed, so a bad manifest cannot replace part of
    // the published values. The signal comes last, when listeners can read all the new ones.
    setLatestVersion(version.toString());
    setDownloadURL(download.toString());
    setReleaseNotes(notes.toString());
    setUpdateAvailable(isVersionNewer(version.toString(), currentAppVersion()));
    Q_EMIT checkFinished(true);
}

void UpdateChecker::openDownloadPage() const
{
    if (downloadURL().isEmpty())
        return;
    const QUrl url(downloadURL(), QUrl::StrictMode);
    if (isDownloadAddress(url))
        QDesktopServices::openUrl(url);
}

QString UpdateChecker::currentAppVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("0") : version;
}

bool UpdateChecker::isVersionNewer(const QString &candidate, const QString &current)
{
    const QList<qint64> a = versionNumbers(candidate);
    const QList<qint64> b = versionNumbers(current);
    // The shorter list is filled with zeros: "1.2" equals "1.2.0", so neither is newer. Pieces
    // compare as numbers, not text: "1.10" is newer than "1.9" because 10 > 9 at the second place.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qint64 x = i < a.size() ? a[i] : 0;
        const qint64 y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x > y;
    }
    return false;
}
