#pragma once

// One record read from or written to its JSON object, by the same rules as
// inside a session file. Instantiated for every record type of the model.
//
//   auto client = decodeRecordJson<ClientItem>(R"({"id": …})", &error);

#include "model/session_file_error.h"

#include <QByteArray>

#include <optional>

template<class T>
std::optional<T> decodeRecordJson(const QByteArray &json, SessionFileError *error = nullptr);

// Compact JSON of the record.
template<class T>
std::optional<QByteArray> encodeRecordJson(const T &record, SessionFileError *error = nullptr);
