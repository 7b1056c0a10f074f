/*
 * Sorts text by French rules with one of two engines: a Qt collator set to French, or byte keys
 * built here from Unicode data. A self-test over sample pairs picks the engine once per process,
 * and both compare and sortKey follow that choice, so their results agree. Collators are held per
 * thread, while the built-in rules keep no state. Every comparison is reduced to -1, 0 or 1.
 */
#include "components/french_collation.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <optional>

namespace {

QCollator frenchCollator(Qt::CaseSensitivity cs)
{
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(cs);
    // With numeric mode on, "Devis 9" would come before "Devis 10" and checkSystemCollator would
    // reject the collator.
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

// Each pair tests one rule. "é" before "f" fails under plain code point order, "éa" before "ez"
// shows that an accent only breaks ties between equal letters, and "a" before "B" shows that case
// does not outrank the letter.
bool checkSystemCollator()
{
    const QCollator insensitive = frenchCollator(Qt::CaseInsensitive);
    const QCollator sensitive = frenchCollator(Qt::CaseSensitive);
    auto before = [&](const char *a, const char *b) {
        return insensitive.compare(QString::fromUtf8(a), QString::fromUtf8(b)) < 0;
    };
    return before("e", "é") && before("é", "f") && before("Éa", "eb") && before("éa", "ez")
           && before("cote", "côte") && before("Devis 10", "Devis 9") && before("", "a")
           && insensitive.compare(QStringLiteral("ACME"), QStringLiteral("acme")) == 0
           && sensitive.compare(QStringLiteral("ACME"), QStringLiteral("acme")) != 0
           && sensitive.compare(QStringLiteral("a"), QStringLiteral("B")) < 0;
}

// Collators are not safe to share between threads: one pair per thread.
struct Collators
{
    QCollator insensitive = frenchCollator(Qt::CaseInsensitive);
    QCollator sensitive = frenchCollator(Qt::CaseSensitive);
    const QCollator &get(Qt::CaseSensitivity cs) const { return cs == Qt::CaseSensitive ? sensitive : insensitive; }
};

// The pair is built on a thread's first call and lives until that thread ends, so the reference
// must not be handed to another thread.
const Collators &collators()
{
    thread_local const Collators instance;
    return instance;
}

// --- Built-in rules -------------------------------------------------------

enum : uchar { groupSpace = 1, groupPunctuation = 2, groupDigit = 3, groupLetter = 4 };

struct Element
{
    // The low 24 bits hold a value within the group; code points need at most 21 bits, so they
    // cannot spill into the group byte.
    char32_t primary = 0; // group in the high byte
    QByteArray secondary; // accent weights, 2 bytes each; empty: none
    uchar tertiary = 1;   // 1 small or uncased, 2 capital
};

bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
           || category == QChar::Mark_Enclosing;
}

bool isIgnorable(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

// All spaces share one weight, so a no-break space equals an ordinary one. Digits weigh by value:
// "7" gives 0x03000007. Anything not caught earlier counts as a letter, case-folded so that case
// is left to the tertiary weight.
char32_t primaryOf(char32_t c)
{
    if (QChar::isSpace(c))
        return char32_t(groupSpace) << 24;
    if (QChar::category(c) == QChar::Number_DecimalDigit)
        return (char32_t(groupDigit) << 24) | char32_t(QChar::digitValue(c));
    if (QChar::isPunct(c) || QChar::isSymbol(c))
        return (char32_t(groupPunctuation) << 24) | c;
    return (char32_t(groupLetter) << 24) | QChar::toCaseFolded(c);
}

void appendElements(QList<Element> &out, char32_t c)
{
    // A ligature weighs as its letters, then after them as an accent would.
    auto add = [&](char32_t base, uchar tertiary, bool ligature = false) {
        Element element;
        element.primary = primaryOf(base);
        element.tertiary = tertiary;
        // 01 02 is just above the 01 01 written for a letter without accent, so "œ" follows "oe"
        // when the base letters tie.
        if (ligature)
            element.secondary = QByteArray("\x01\x02", 2);
        out.append(element);
    };
    switch (c) {
    case U'œ': add(U'o', 1, true); add(U'e', 1, true); return;
    case U'Œ': add(U'o', 2, true); add(U'e', 1, true); return;
    case U'æ': add(U'a', 1, true); add(U'e', 1, true); return;
    case U'Æ': add(U'a', 2, true); add(U'e', 1, true); return;
    case U'ß': add(U's', 1, true); add(U's', 1, true); return;
    default:
        break;
    }
    const bool capital = QChar::isUpper(c) || QChar::isTitleCase(c);
    add(c, capital ? 2 : 1);
}

// Fixed width and high byte first, so comparing bytes gives the same order as comparing the
// numbers.
void appendWeight(QByteArray &key, char32_t primary)
{
    key.append(char(primary >> 24));
    key.append(char((primary >> 16) & 0xff));
    key.append(char((primary >> 8) & 0xff));
    key.append(char(primary & 0xff));
}

} // namespace

namespace FrenchCollation {

bool systemCollatorWorks()
{
    // Initialised once even when several threads arrive together; the answer then never changes,
    // so keys made at different times stay comparable.
    static const bool works = checkSystemCollator();
    return works;
}

QByteArray fallbackKey(QStringView text, Qt::CaseSensitivity cs)
{
    // Splits "é" into "e" and U+0301, so composed and decomposed spellings give the same key.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QList<Element> elements;
    elements.reserve(decomposed.size());
    for (char32_t c : decomposed.toUcs4()) {
        // This comes before any weighing, so tabs and line breaks, which are control characters,
        // are dropped rather than counted as spaces.
        if (isIgnorable(c))
            continue;
        if (isMark(c)) {
            // A mark with no letter before it has nothing to attach to and is dropped.
            if (elements.isEmpty())
                continue;
            // Accents weigh by their code point; every weight starts with a
            // non-zero byte so that the level separator sorts first.
            elements.last().secondary.append(char(0x10 + ((c >> 8) & 0xef)));
            elements.last().secondary.append(char(c & 0xff));
            continue;
        }
        appendElements(elements, c);
    }

    QByteArray key;
    key.reserve(elements.size() * 8 + 4);
    for (const Element &element : elements)
        appendWeight(key, element.primary);
    // Zero is below every group byte, so a text that is a prefix of another sorts first: after
    // "a", "ab" has 04 where "a" has 00.
    key.append('\0');
    for (const Element &element : elements) {
        if (element.secondary.isEmpty())
            key.append("\x01\x01", 2);
        else
            key.append(element.secondary);
    }
    if (cs == Qt::CaseSensitive) {
        key.append('\0');
        for (const Element &element : elements)
            key.append(char(element.tertiary));
    }
    // For "é" the key is 04 00 00 65, 00, 13 01; a case-sensitive key adds 00 01, and "É" would
    // end in 00 02 instead.
    return key;
}

int fallbackCompare(QStringView a, QStringView b, Qt::CaseSensitivity cs)
{
    const QByteArray ka = fallbackKey(a, cs);
    const QByteArray kb = fallbackKey(b, cs);
    const int order = ka.compare(kb);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int compare(QStringView a, QStringView b, Qt::CaseSensitivity cs)
{
    if (!systemCollatorWorks())
        return fallbackCompare(a, b, cs);
    const int order = collators().get(cs).compare(a, b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int SortKey::compare(const SortKey &other) const
{
    // Both keys must come from sortKey with the same case sensitivity; the system keys are used
    // only when both sides hold one.
    if (m_system && other.m_system) {
        const int order = m_system->compare(*other.m_system);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    const int order = m_fallback.compare(other.m_fallback);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

SortKey sortKey(QStringView text, Qt::CaseSensitivity cs)
{
    SortKey key;
    if (systemCollatorWorks())
        key.m_system = collators().get(cs).sortKey(text.toString());
    else
        key.m_fallback = fallbackKey(text, cs);
    return key;
}

} // namespace FrenchCollation
