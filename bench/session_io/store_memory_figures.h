#pragma once

// What session_io's memory child tells its parent, in bytes
// (bench/common/child_figures.h).

#include "../common/child_figures.h"

#include <optional>
#include <utility>

struct StoreMemory
{
    qint64 before = 0;
    qint64 after = 0;
    qint64 reopened = 0;
    qint64 peak = 0;
    qint64 loadPeak = 0;
    // What the child read: the session file's size and records, for the
    // parent to check against what it wrote (a child that found no session
    // measures an empty store).
    qint64 fileBytes = 0;
    qint64 documents = 0;
    qint64 clients = 0;
};

inline void printStoreMemory(const StoreMemory &memory, FILE *out = stdout)
{
    ChildFigures::print("store",
                        QJsonObject{{QStringLiteral("before"), memory.before},
                                    {QStringLiteral("after"), memory.after},
                                    {QStringLiteral("reopened"), memory.reopened},
                                    {QStringLiteral("peak"), memory.peak},
                                    {QStringLiteral("loadPeak"), memory.loadPeak},
                                    {QStringLiteral("fileBytes"), memory.fileBytes},
                                    {QStringLiteral("documents"), memory.documents},
                                    {QStringLiteral("clients"), memory.clients}},
                        out);
}

// The child's figures from its output; nullopt when one is missing, unreadable
// or was not read by the child (-1 or 0), with the reason in `error` (else
// printed).
inline std::optional<StoreMemory> readStoreMemory(const QByteArray &output, QString *error = nullptr)
{
    QString problem;
    const ChildFigures::Reading reading = ChildFigures::read(output);
    if (!reading.ok())
        problem = reading.error;
    else if (reading.records.size() != 1 || reading.records.first().tag != "store")
        problem = QStringLiteral("une ligne « store » attendue, %1 lignes de chiffres lues").arg(reading.records.size());
    std::optional<StoreMemory> memory;
    if (problem.isEmpty()) {
        const ChildFigures::Record &record = reading.records.first();
        StoreMemory read;
        const std::pair<const char *, qint64 *> fields[] = {{"before", &read.before}, {"after", &read.after},
                                                            {"reopened", &read.reopened}, {"peak", &read.peak},
                                                            {"loadPeak", &read.loadPeak}, {"fileBytes", &read.fileBytes},
                                                            {"documents", &read.documents}, {"clients", &read.clients}};
        bool complete = true;
        for (const auto &[key, target] : fields) {
            const std::optional<qint64> value = ChildFigures::bytes(record, key, &problem);
            complete = complete && value && *value > 0;
            if (value && *value <= 0 && problem.isEmpty())
                problem = QStringLiteral("chiffre « %1 » non lu par le processus (%2)").arg(QLatin1String(key)).arg(*value);
            if (!complete)
                break;
            *target = *value;
        }
        if (complete)
            memory = read;
    }
    if (!memory) {
        if (error)
            *error = problem;
        else
            std::printf("mesure de la mémoire impossible : %s\n", qPrintable(problem));
    }
    return memory;
}

