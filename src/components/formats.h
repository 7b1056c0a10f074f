#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSValue;
class QJSEngine;
class QQmlEngine;

// French dates and amounts, search highlights and small text rules for QML.
class Formats : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList frenchMonthSymbols READ frenchMonthSymbols CONSTANT)

public:
    explicit Formats(QObject *parent = nullptr);
    static Formats *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Q_INVOKABLE QString formatEuro(double amount) const;
    Q_INVOKABLE QString mediumDate(const QDateTime &dateTime) const;
    Q_INVOKABLE QString shortTime(const QDateTime &dateTime) const;
    Q_INVOKABLE QString longDate(const QDateTime &dateTime) const;
    Q_INVOKABLE QString dayMonthYear(const QDateTime &dateTime) const;
    Q_INVOKABLE QString monthYear(const QDateTime &dateTime) const;
    Q_INVOKABLE QString syncTimestamp(const QDateTime &dateTime) const;
    QStringList frenchMonthSymbols() const;

    // Styled text (Text.StyledText) of a card title with every occurrence of the
    // query bold and in the accent colour; the title's characters are escaped.
    Q_INVOKABLE QString highlightedSearchText(const QString &title, const QString &query,
                                              const QColor &accent) const;

    // The title to show for a user-named entry: the built-in name when the user
    // left the title blank. Only the shown text changes, never the stored one.
    Q_INVOKABLE static QString displayTitle(const QString &title, const QString &fallback);

    // The open section key after a click on the header of `key`: the section
    // closes when it was open, else it opens and any other closes. "" is none.
    Q_INVOKABLE static QString toggledSection(const QString &openKey, const QString &key);

    // The local files among dropped URLs are handed to `handler` one by one,
    // after the drop returns; answers whether the drop is accepted.
    Q_INVOKABLE bool loadDroppedFileUrls(const QList<QUrl> &urls, const QJSValue &handler);

private:
    QJSEngine *m_engine = nullptr;
};
