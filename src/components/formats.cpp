/*
 * Gives QML one singleton for display text: dates, amounts and search highlights are forwarded to
 * FrenchFormat and SearchHighlight, while a few small rules are worked out here. create also
 * records the engine, which loadDroppedFileUrls needs later to turn a URL into a JavaScript value
 * for the handler.
 */
#include "formats.h"

#include "components/french_format.h"
#include "components/search_highlight.h"

#include <QJSEngine>
#include <QJSValue>
#include <QTimer>
#include <QUrl>

Formats::Formats(QObject *parent)
    : QObject(parent)
{
}

Formats *Formats::create(QQmlEngine *, QJSEngine *jsEngine)
{
    auto *formats = new Formats(jsEngine);
    formats->m_engine = jsEngine;
    return formats;
}

QString Formats::formatEuro(double amount) const
{
    return FrenchFormat::euro(amount);
}

QString Formats::mediumDate(const QDateTime &dateTime) const
{
    return FrenchFormat::mediumDate(dateTime);
}

QString Formats::shortTime(const QDateTime &dateTime) const
{
    return FrenchFormat::shortTime(dateTime);
}

QString Formats::longDate(const QDateTime &dateTime) const
{
    return FrenchFormat::longDate(dateTime);
}

QString Formats::dayMonthYear(const QDateTime &dateTime) const
{
    return FrenchFormat::dayMonthYear(dateTime);
}

QString Formats::monthYear(const QDateTime &dateTime) const
{
    return FrenchFormat::monthYear(dateTime);
}

QString Formats::syncTimestamp(const QDateTime &dateTime) const
{
    return FrenchFormat::syncTimestamp(dateTime);
}

QStringList Formats::frenchMonthSymbols() const
{
    return FrenchFormat::monthSymbols();
}

QString Formats::highlightedSearchText(const QString &title, const QString &query, const QColor &accent) const
{
    return SearchHighlight::styledText(title, query, accent);
}

QString Formats::displayTitle(const QString &title, const QString &fallback)
{
    // Trimming only decides whether the title is blank: a title of two spaces gives the fallback,
    // while one with spaces around a word is returned with them.
    return title.trimmed().isEmpty() ? fallback : title;
}

QString Formats::toggledSection(const QString &openKey, const QString &key)
{
    return openKey == key ? QString() : key;
}

bool Formats::loadDroppedFileUrls(const QList<QUrl> &urls, const QJSValue &handler)
{
    // One local file is enough to accept the drop; other URLs in the list are skipped, and an
    // empty list is refused.
    bool accepted = false;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        accepted = true;
        // The handler runs after the drop has been answered, once per file.
        QTimer::singleShot(0, this, [this, handler, url] {
            // Handler and URL are captured by value because this runs after the method has
            // returned; the timer drops the call if this object is destroyed first.
            QJSValue callback = handler;
            if (callback.isCallable() && m_engine)
                callback.call({m_engine->toScriptValue(url)});
        });
    }
    return accepted;
}
