#pragma once

// What the pages bench's child tells its parent (bench/common/child_figures.h):
// how many views it will show, then for each view shown its figures; each
// view the window does not offer; and, from a child that opens the store
// alone, what the store holds.

#include "../common/child_figures.h"

#include <QStringList>

#include <utility>

namespace PageFigures {

struct Figures
{
    double drawnMs = -1; // -1: never drawn
    double holdMs = 0;
    qint64 peakBytes = 0;
};

inline void printView(const QString &name, const Figures &figures, FILE *out = stdout)
{
    ChildFigures::print("view",
                        QJsonObject{{QStringLiteral("name"), name},
                                    {QStringLiteral("drawnMs"), figures.drawnMs},
                                    {QStringLiteral("holdMs"), figures.holdMs},
                                    {QStringLiteral("peakBytes"), figures.peakBytes}},
                        out);
}

inline void printAbsent(const QString &name, FILE *out = stdout)
{
    ChildFigures::print("absent", QJsonObject{{QStringLiteral("name"), name}}, out);
}

// Printed before the first view, so that a child stopped on its way (killed,
// crashed, or a wrapper that ends it and exits 0) is seen to have shown less.
inline void printPlanned(int views, FILE *out = stdout)
{
    ChildFigures::print("planned", QJsonObject{{QStringLiteral("views"), views}}, out);
}

inline void printStore(qint64 bytes, FILE *out = stdout)
{
    ChildFigures::print("store", QJsonObject{{QStringLiteral("bytes"), bytes}}, out);
}

struct ChildOutput
{
    QList<std::pair<QString, Figures>> views;
    QStringList absent;
    std::optional<qint64> storeBytes;
    std::optional<int> planned;
    QString error; // empty when every line was read

    bool ok() const { return error.isEmpty(); }
};

inline ChildOutput read(const QByteArray &output)
{
    ChildOutput result;
    const ChildFigures::Reading reading = ChildFigures::read(output);
    if (!reading.ok()) {
        result.error = reading.error;
        return result;
    }
    QString &error = result.error;
    for (const ChildFigures::Record &record : reading.records) {
        if (record.tag == "view") {
            const std::optional<QString> name = ChildFigures::text(record, "name", &error);
            const std::optional<double> drawn = name ? ChildFigures::number(record, "drawnMs", &error) : std::nullopt;
            const std::optional<double> hold = drawn ? ChildFigures::number(record, "holdMs", &error) : std::nullopt;
            const std::optional<qint64> peak = hold ? ChildFigures::bytes(record, "peakBytes", &error) : std::nullopt;
            if (!peak)
                return result;
            if (*peak <= 0) { // the child could not read its peak
                error = QStringLiteral("pic de mémoire non lu pour « %1 »").arg(*name);
                return result;
            }
            result.views.append({*name, Figures{*drawn, *hold, *peak}});
        } else if (record.tag == "absent") {
            const std::optional<QString> name = ChildFigures::text(record, "name", &error);
            if (!name)
                return result;
            result.absent.append(*name);
        } else if (record.tag == "planned") {
            const std::optional<qint64> views = ChildFigures::bytes(record, "views", &error);
            if (!views)
                return result;
            result.planned = int(*views);
        } else if (record.tag == "store") {
            result.storeBytes = ChildFigures::bytes(record, "bytes", &error);
            if (!result.storeBytes)
                return result;
        } else {
            error = QStringLiteral("ligne de chiffres inconnue : « %1 »").arg(QString::fromUtf8(record.tag));
            return result;
        }
    }
    return result;
}

// Why a window child's output is not a whole measurement, or empty: each
// view it planned must have been shown or said to be absent.
inline QString incomplete(const ChildOutput &output)
{
    if (!output.planned)
        return QStringLiteral("le processus de la fenêtre s'est arrêté avant sa première vue");
    const qsizetype given = output.views.size() + output.absent.size();
    if (given < *output.planned)
        return QStringLiteral("le processus de la fenêtre s'est arrêté après %1 vues sur %2").arg(given).arg(*output.planned);
    return QString();
}

} // namespace PageFigures
