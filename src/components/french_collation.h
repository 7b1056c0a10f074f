#pragma once

// Text order of the lists: French collation whatever the machine's locale.
// Base letters first, accents next (an "É" sorts among the "E"), letter case
// last or not at all; digits one by one (not as numbers); the empty text first.
//
//   FrenchCollation::compare(a, b, Qt::CaseInsensitive) < 0
//   auto key = FrenchCollation::sortKey(name, Qt::CaseInsensitive);   // for sorting many

#include <QByteArray>
#include <QCollatorSortKey>
#include <QString>
#include <QStringView>

#include <optional>

namespace FrenchCollation {

// <0, 0 or >0. With Qt::CaseInsensitive, texts that differ only in letter case
// are equal.
int compare(QStringView a, QStringView b, Qt::CaseSensitivity cs);

// A key whose comparison gives the same order as compare().
class SortKey
{
public:
    int compare(const SortKey &other) const;

private:
    friend SortKey sortKey(QStringView text, Qt::CaseSensitivity cs);
    std::optional<QCollatorSortKey> m_system;
    QByteArray m_fallback;
};
SortKey sortKey(QStringView text, Qt::CaseSensitivity cs);

// Whether the system collator (ICU) orders French texts as expected; when it
// does not (missing collation data), the built-in rules below are used.
bool systemCollatorWorks();

// The built-in rules: a binary key (base letters, then accents, then, when
// case-sensitive, letter case) compared byte by byte.
QByteArray fallbackKey(QStringView text, Qt::CaseSensitivity cs);
int fallbackCompare(QStringView a, QStringView b, Qt::CaseSensitivity cs);

} // namespace FrenchCollation
