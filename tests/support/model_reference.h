/*
 * Serialises a flat model to indented JSON and compares it byte for byte with a stored file. The
 * macro calls mismatch(), which takes the text from rowsText(), where toJson() converts each
 * role's value; unifiedDiff() runs only once the bytes are known to differ. The outcome travels
 * back as a string, empty for success, which the macro turns into a test failure. Because bytes
 * are compared, a change to how any value is written affects every stored file holding such a
 * value.
 */
#pragma once

// A reference-file check for list models: each row turned into a JSON object
// by role name, the rows compared with a file kept under tests/. A mismatch
// fails with a unified diff; VELBRA_UPDATE_REFERENCES=1 rewrites the file
// instead, to be read over before it is committed.
//
//   VERIFY_MODEL_REFERENCE(*lists->filteredDocuments(), "lists/reference/documents.json");

#include <QAbstractItemModel>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <utility>
#include "support/source_paths.h"

namespace ModelReference {

// Lists and maps recurse, so a colour or date nested in them is written the same way as one held
// directly by a role.
inline QJsonValue toJson(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QJsonValue::Null;
    switch (value.metaType().id()) {
    case QMetaType::QColor:
        // The alpha is kept: red at alpha 128 gives "#80ff0000", so a change of opacity alone
        // shows up.
        return value.value<QColor>().name(QColor::HexArgb);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // UTC makes the text independent of the machine's time zone: 14:30 at +02:00 is written as
        // 12:30 with a Z. This format drops milliseconds, so times differing only there compare
        // equal.
        return value.toDateTime().toUTC().toString(Qt::ISODate);
    case QMetaType::QUrl:
        return value.toUrl().toString();
    case QMetaType::QStringList: {
        QJsonArray items;
        for (const QString &item : value.toStringList())
            items.append(item);
        return items;
    }
    case QMetaType::QVariantList: {
        QJsonArray items;
        for (const QVariant &item : value.toList())
            items.append(toJson(item));
        return items;
    }
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object.insert(it.key(), toJson(it.value()));
        return object;
    }
    default:
        break;
    }
    const QJsonValue json = QJsonValue::fromVariant(value);
    // A value that JSON conversion turns into null falls back to its string form, even an empty
    // one, which keeps it distinct from the null written for an invalid variant.
    return json.isNull() ? QJsonValue(value.toString()) : json;
}

// The rows of a flat model, each an object of its roles by name.
inline QByteArray rowsText(const QAbstractItemModel &model)
{
    const QHash<int, QByteArray> roles = model.roleNames();
    QJsonArray rows;
    // Only top-level rows and column 0 are read; child rows and further columns do not reach the
    // text.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        QJsonObject object;
        // The hash has no stable order, but QJsonObject keeps its keys sorted, so the text is the
        // same on each run.
        for (auto it = roles.cbegin(); it != roles.cend(); ++it)
            object.insert(QString::fromUtf8(it.value()), toJson(model.data(index, it.key())));
        rows.append(object);
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Indented);
}

// The unified diff of two texts, by `diff -u`; both texts when it is missing.
inline QString unifiedDiff(const QByteArray &expected, const QByteArray &actual, const QString &name)
{
    QTemporaryDir dir;
    const QString expectedPath = dir.filePath(QStringLiteral("expected.json"));
    const QString actualPath = dir.filePath(QStringLiteral("actual.json"));
    for (const auto &[path, text] : {std::pair{expectedPath, expected}, std::pair{actualPath, actual}}) {
        // Scoped to the loop body, so each file is flushed and closed before diff reads it.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    const QString diff = QStandardPaths::findExecutable(QStringLiteral("diff"));
    if (diff.isEmpty())
        return QStringLiteral("expected:\n%1\nactual:\n%2").arg(QString::fromUtf8(expected), QString::fromUtf8(actual));
    QProcess process;
    // The labels replace the temporary paths and file times in the diff's header.
    process.start(diff, {QStringLiteral("-u"), QStringLiteral("--label"), name, QStringLiteral("--label"),
                         QStringLiteral("actual"), expectedPath, actualPath});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Empty when the model matches the file at `reference` (a path under
// tests/), else what differs.
inline QString mismatch(const QAbstractItemModel &model, const QString &reference)
{
    const QString path = SourcePaths::source("/tests/") + reference;
    const QByteArray actual = rowsText(model);
    // Only a value that parses as the integer 1 counts; "true" parses as 0 and leaves the
    // comparison on.
    if (qEnvironmentVariableIntValue("VELBRA_UPDATE_REFERENCES") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A short write is reported as a failure too.
        if (!file.open(QIODevice::WriteOnly) || file.write(actual) != actual.size())
            return QStringLiteral("cannot write %1").arg(path);
        qInfo().noquote() << "reference rewritten:" << reference;
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no reference file %1 (VELBRA_UPDATE_REFERENCES=1 writes it)").arg(reference);
    const QByteArray expected = file.readAll();
    if (expected == actual)
        return {};
    return QStringLiteral("the model differs from %1:\n%2").arg(reference, unifiedDiff(expected, actual, reference));
}

} // namespace ModelReference

// QFAIL returns from the enclosing function, so inside a helper only that helper is left. The
// reference must be a string literal, as QStringLiteral requires.
#define VERIFY_MODEL_REFERENCE(model, reference)                                                                      \
    do {                                                                                                               \
        const QString modelReferenceMismatch = ModelReference::mismatch((model), QStringLiteral(reference));           \
        if (!modelReferenceMismatch.isEmpty())                                                                         \
            QFAIL(qPrintable(modelReferenceMismatch));                                                                 \
    } while (false)
