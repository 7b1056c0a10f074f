#pragma once

// A small, realistic session for looking at the screens and the PDF output: a
// graphic designer's year, French names, every kind of record. The same session
// at every call (fixed identifiers and dates around the given day).

#include "model/app_database.h"

#include <QDate>

namespace SampleSession {

AppDatabase generate(const QDate &today = QDate::currentDate());

} // namespace SampleSession
