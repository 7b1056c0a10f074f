#pragma once

// Figures a benchmark's child process hands to its parent: one line each,
// "figures", a tab, the record's tag, a tab, then its figures as a JSON
// object. JSON writes and reads its numbers in one form whatever the locale:
// printf's %f follows LC_NUMERIC, which QCoreApplication takes from the
// environment, so that a child under LANG=fr_FR.UTF-8 printed « 76,9 » and
// its parent read 0.
//
// The parent reads every such line; one it cannot read, or a figure it needs
// that is absent or not a number, is an error the benchmark reports and
// fails on, never a figure of 0.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QList>
#include <QString>

#include <cmath>
#include <cstdio>
#include <optional>

namespace ChildFigures {

inline constexpr char linePrefix[] = "figures\t";

inline QByteArray line(const QByteArray &tag, const QJsonObject &figures)
{
    return QByteArray(linePrefix) + tag + '\t' + QJsonDocument(figures).toJson(QJsonDocument::Compact) + '\n';
}

// Written at once and flushed: a child that stops later keeps what it wrote.
inline void print(const QByteArray &tag, const QJsonObject &figures, FILE *out = stdout)
{
    const QByteArray text = line(tag, figures);
    std::fwrite(text.constData(), 1, size_t(text.size()), out);
    std::fflush(out);
}

struct Record
{
    QByteArray tag;
    QJsonObject figures;
};

struct Reading
{
    QList<Record> records;
    QString error; // empty when every record was read

    bool ok() const { return error.isEmpty(); }
};

// The records of a child's output, in order. Lines that are not records
// (another program's output) are left; a record that cannot be read stops
// the reading with an error naming it.
inline Reading read(const QByteArray &output)
{
    Reading reading;
    for (const QByteArray &text : output.split('\n')) {
        if (!text.startsWith(linePrefix))
            continue;
        const QByteArray rest = text.mid(qsizetype(sizeof linePrefix) - 1);
        const qsizetype tab = rest.indexOf('\t');
        QJsonParseError parseError;
        const QJsonDocument document = tab > 0 ? QJsonDocument::fromJson(rest.mid(tab + 1), &parseError)
                                               : QJsonDocument();
        if (tab <= 0 || parseError.error != QJsonParseError::NoError || !document.isObject()) {
            reading.error = QStringLiteral("ligne de chiffres illisible : « %1 »").arg(QString::fromUtf8(text));
            return reading;
        }
        reading.records.append(Record{rest.left(tab), document.object()});
    }
    return reading;
}

// A finite number the record must hold under `key`; else nullopt and, in
// `error`, what is wrong.
inline std::optional<double> number(const Record &record, const char *key, QString *error)
{
    const QJsonValue value = record.figures.value(QLatin1String(key));
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return value.toDouble();
    if (error) {
        *error = QStringLiteral("chiffre « %1 » %2 dans « %3 »")
                     .arg(QLatin1String(key),
                          value.isUndefined() ? QStringLiteral("absent") : QStringLiteral("illisible"),
                          QString::fromUtf8(line(record.tag, record.figures).trimmed()));
    }
    return std::nullopt;
}

// A count of bytes (a whole number of them) the record must hold under `key`.
inline std::optional<qint64> bytes(const Record &record, const char *key, QString *error)
{
    const std::optional<double> value = number(record, key, error);
    if (!value)
        return std::nullopt;
    if (*value != std::floor(*value) || std::abs(*value) > 9007199254740992.0) {
        if (error)
            *error = QStringLiteral("chiffre « %1 » n'est pas un nombre d'octets dans « %2 »")
                         .arg(QLatin1String(key), QString::fromUtf8(line(record.tag, record.figures).trimmed()));
        return std::nullopt;
    }
    return qint64(*value);
}

// A text the record must hold under `key`.
inline std::optional<QString> text(const Record &record, const char *key, QString *error)
{
    const QJsonValue value = record.figures.value(QLatin1String(key));
    if (value.isString())
        return value.toString();
    if (error)
        *error = QStringLiteral("texte « %1 » absent dans « %2 »")
                     .arg(QLatin1String(key), QString::fromUtf8(line(record.tag, record.figures).trimmed()));
    return std::nullopt;
}

} // namespace ChildFigures
