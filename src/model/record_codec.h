/*
 * Maps each C++ value type to its JSON form by overload resolution: a call to readValue or
 * writeValue picks the plain value, container or record version from the static type. Container
 * templates call the same names for their elements, so nesting such as a map of lists of records
 * needs no extra code. Readers return false on failure and pass that result up through each level,
 * while writers return nothing. Values are read in place into the caller's object, so after a
 * failed read the target may be partly filled.
 */
#pragma once

// Reading and writing of every record of the session file, over the direct
// JSON reader and writer. readValue/writeValue are overloaded on the value's
// type; lists, optionals, sets and maps compose them.

#include "model/json_reader.h"
#include "model/json_writer.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

// Forward declarations are enough because the record codecs below take their records by reference.
// Code that instantiates a container of one of these records still needs the header that defines
// it.
struct TagItem;
struct StockSubTag;
struct CompanyContact;
struct ClientItem;
struct ServiceItem;
struct ProjectEvent;
struct ProjectAttachment;
struct ProjectFilePath;
struct ProjectItem;
struct CommercialDocumentLine;
struct Encaissement;
struct DocumentSnapshot;
struct CommercialDocumentItem;
struct CompanySettings;
struct AccountingRecipeSettings;
struct StockCharacteristic;
struct StockCategoryItem;
struct StockSubCategoryItem;
struct StockItem;
struct PurchaseWishlistItem;
struct StockSettings;
struct AccountingPurchaseItem;
struct ExternalTool;
struct URSSAFSettings;
struct URSSAFDeclaration;
struct RecurringPausePeriod;
struct DebitDayEntry;
struct ExceptionalPaymentDate;
struct RecurringPurchase;
struct SearchSettings;
struct SidebarMenuItemConfig;
struct AppPreferences;
struct StoragePreferences;
struct CustomCalendarTag;
struct CustomCalendarEvent;
struct NotificationState;
struct SecurityQuestion;
struct AppDatabase;

namespace SessionJson {

// Plain values ----------------------------------------------------------------
inline bool readValue(Reader &r, QString &v) { return r.read(v); }
// The target is a non-const reference, so its type must match exactly: an int member fits neither
// the double nor the qint64 overload and is refused at compile time.
inline bool readValue(Reader &r, bool &v) { return r.read(v); }
inline bool readValue(Reader &r, double &v) { return r.read(v); }
inline bool readValue(Reader &r, qint64 &v) { return r.read(v); }
inline bool readValue(Reader &r, QUuid &v) { return r.read(v); }
inline bool readValue(Reader &r, QDateTime &v) { return r.read(v); }
inline bool readValue(Reader &r, QUrl &v) { return r.read(v); }
// JSON has no binary type, so bytes travel as Base64 text; the writer below must stay paired with
// this.
inline bool readValue(Reader &r, QByteArray &v) { return r.readBase64(v); }
template<StoredEnum E>
bool readValue(Reader &r, E &v)
{
    // Without the StoredEnum constraint this template would also accept types that have no
    // overload of their own, such as int.
    return r.read(v);
}

inline void writeValue(Writer &w, const QString &v) { w.write(v); }
// Unlike the reader's references, these parameters allow conversions. A plain int is ambiguous
// between bool, double and qint64 and does not compile, so convert it to qint64 first.
inline void writeValue(Writer &w, bool v) { w.write(v); }
inline void writeValue(Writer &w, double v) { w.write(v); }
inline void writeValue(Writer &w, qint64 v) { w.write(v); }
inline void writeValue(Writer &w, const QUuid &v) { w.write(v); }
inline void writeValue(Writer &w, const QDateTime &v) { w.write(v); }
inline void writeValue(Writer &w, const QUrl &v) { w.write(v); }
inline void writeValue(Writer &w, const QByteArray &v) { w.writeBase64(v); }
template<StoredEnum E>
void writeValue(Writer &w, E v)
{
    w.write(v);
}

// Containers ------------------------------------------------------------------
template<class T>
bool readValue(Reader &r, QList<T> &list)
{
    // Clearing first makes the result replace earlier content instead of adding to it.
    list.clear();
    return r.readArray([&](qsizetype) {
        // The element is created before it is read, so a record starts from its default member
        // values. If its read fails, that half-read element stays at the end of the list.
        list.emplace_back();
        return readValue(r, list.back());
    });
}

template<class T>
bool readValue(Reader &r, std::optional<T> &value)
{
    // The optional is engaged before the read, so it holds a value even when the read fails.
    // Absence is decided one level up: readRecord does not call this for a key that was not found.
    value.emplace();
    return readValue(r, *value);
}

// A set of identifiers: order and repetition carry no meaning.
bool readValue(Reader &r, QSet<QUuid> &set);

template<class T>
bool readValue(Reader &r, QMap<QString, T> &map)
{
    map.clear();
    return r.readMap([&](std::string_view key) {
        // operator[] creates the entry on first use, so a repeated key is read again into the same
        // entry and the map keeps one entry for it.
        return readValue(r, map[QString::fromUtf8(key.data(), qsizetype(key.size()))]);
    });
}

template<class T>
void writeValue(Writer &w, const QList<T> &list)
{
    w.beginArray();
    for (const T &item : list)
        writeValue(w, item);
    w.endArray();
}

// Written in a stable order so that the same session gives the same bytes.
void writeValue(Writer &w, const QSet<QUuid> &set);

template<class T>
void writeValue(Writer &w, const QMap<QString, T> &map)
{
    w.beginObject();
    // QMap iterates in ascending key order, so insertion order has no effect on the output:
    // "b.png" inserted before "a.png" is still written after it.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        w.mapKey(it.key());
        writeValue(w, it.value());
    }
    w.endObject();
}

// Members -----------------------------------------------------------------------
template<class T>
void writeField(Writer &w, std::string_view key, const T &value)
{
    w.key(key);
    writeValue(w, value);
}

// An absent optional field is left out.
template<class T>
void writeField(Writer &w, std::string_view key, const std::optional<T> &value)
{
    // The key is written inside the test because a key without a value would break the JSON
    // object. There is no writeValue for an optional, so leaving out works only for fields, not
    // for list elements.
    if (value) {
        w.key(key);
        writeValue(w, *value);
    }
}

// Records -----------------------------------------------------------------------
#define VZ_RECORD_CODEC(Type)                \
    bool readValue(Reader &r, Type &value);  \
    void writeValue(Writer &w, const Type &value);

// The container templates above find these later declarations at instantiation, through
// argument-dependent lookup. A new record needs a forward declaration, a line here and definitions
// of both functions.
VZ_RECORD_CODEC(TagItem)
VZ_RECORD_CODEC(StockSubTag)
VZ_RECORD_CODEC(CompanyContact)
VZ_RECORD_CODEC(ClientItem)
VZ_RECORD_CODEC(ServiceItem)
VZ_RECORD_CODEC(ProjectEvent)
VZ_RECORD_CODEC(ProjectAttachment)
VZ_RECORD_CODEC(ProjectFilePath)
VZ_RECORD_CODEC(ProjectItem)
VZ_RECORD_CODEC(CommercialDocumentLine)
VZ_RECORD_CODEC(Encaissement)
VZ_RECORD_CODEC(DocumentSnapshot)
VZ_RECORD_CODEC(CommercialDocumentItem)
VZ_RECORD_CODEC(CompanySettings)
VZ_RECORD_CODEC(AccountingRecipeSettings)
VZ_RECORD_CODEC(StockCharacteristic)
VZ_RECORD_CODEC(StockCategoryItem)
VZ_RECORD_CODEC(StockSubCategoryItem)
VZ_RECORD_CODEC(StockItem)
VZ_RECORD_CODEC(PurchaseWishlistItem)
VZ_RECORD_CODEC(StockSettings)
VZ_RECORD_CODEC(AccountingPurchaseItem)
VZ_RECORD_CODEC(ExternalTool)
VZ_RECORD_CODEC(URSSAFSettings)
VZ_RECORD_CODEC(URSSAFDeclaration)
VZ_RECORD_CODEC(RecurringPausePeriod)
VZ_RECORD_CODEC(DebitDayEntry)
VZ_RECORD_CODEC(ExceptionalPaymentDate)
VZ_RECORD_CODEC(RecurringPurchase)
VZ_RECORD_CODEC(SearchSettings)
VZ_RECORD_CODEC(SidebarMenuItemConfig)
VZ_RECORD_CODEC(AppPreferences)
VZ_RECORD_CODEC(StoragePreferences)
VZ_RECORD_CODEC(CustomCalendarTag)
VZ_RECORD_CODEC(CustomCalendarEvent)
VZ_RECORD_CODEC(NotificationState)
VZ_RECORD_CODEC(SecurityQuestion)
VZ_RECORD_CODEC(AppDatabase)

#undef VZ_RECORD_CODEC

} // namespace SessionJson
