#pragma once

// One table of fields per record, in field order, serves both its reader and
// its writer: the key of each field, the member, and what a missing (or null)
// key gives.
//
//   constexpr std::tuple tagFields{req("id", &TagItem::id), req("name", &TagItem::name), ...};
//   bool readValue(Reader &r, TagItem &v) { return readRecord(r, v, tagFields); }
//   void writeValue(Writer &w, const TagItem &v) { writeRecord(w, v, tagFields); }
//
// Optional members (std::optional) stay absent when missing and are left out
// when absent; other members that may be missing keep the record's default.

#include "model/record_codec.h"

#include <QDateTime>
#include <QUuid>

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace SessionJson {

enum class Missing {
    fails,       // required: the read fails
    keepsDefault,
    newId,       // a new random identifier
    now          // the moment of reading
};

template<class R, class M>
struct Field
{
    std::string_view key;
    M R::*member;
    Missing missing;
};

template<class R, class M>
constexpr Field<R, M> req(std::string_view key, M R::*member)
{
    return {key, member, Missing::fails};
}
template<class R, class M>
constexpr Field<R, M> opt(std::string_view key, M R::*member)
{
    return {key, member, Missing::keepsDefault};
}
template<class R>
constexpr Field<R, QUuid> idOrNew(std::string_view key, QUuid R::*member)
{
    return {key, member, Missing::newId};
}
template<class R>
constexpr Field<R, QDateTime> dateOrNow(std::string_view key, QDateTime R::*member)
{
    return {key, member, Missing::now};
}

// The bit that marks a field as read, by its key.
template<class... F>
constexpr std::uint64_t bitOf(const std::tuple<F...> &fields, std::string_view key)
{
    std::uint64_t bit = 0;
    std::uint64_t next = 1;
    std::apply([&](const auto &...field) { ((bit |= field.key == key ? next : 0, next <<= 1), ...); }, fields);
    return bit;
}

// Reads the members of one object into `record`. Keys that are not fields go
// to other(key), which must consume the value. `seen` gets one bit per field
// read (in field order), for the records' own rules on older keys.
template<class R, class... F, class Other>
bool readRecord(Reader &r, R &record, const std::tuple<F...> &fields, std::uint64_t &seen, Other &&other)
{
    static_assert(sizeof...(F) <= 64);
    const bool read = r.readObject([&](std::string_view key) {
        std::uint64_t bit = 1;
        bool matched = false;
        bool ok = true;
        auto tryField = [&](const auto &field) {
            if (matched)
                return;
            if (key == field.key) {
                matched = true;
                seen |= bit;
                ok = readValue(r, record.*(field.member));
            } else {
                bit <<= 1;
            }
        };
        std::apply([&](const auto &...field) { (tryField(field), ...); }, fields);
        return matched ? ok : other(key);
    });
    if (!read)
        return false;
    bool ok = true;
    std::uint64_t bit = 1;
    auto complete = [&](const auto &field) {
        using Member = std::remove_cvref_t<decltype(record.*(field.member))>;
        if (ok && !(seen & bit)) {
            if (field.missing == Missing::fails) {
                ok = r.failMissing(field.key);
            } else if constexpr (std::is_same_v<Member, QUuid>) {
                if (field.missing == Missing::newId)
                    record.*(field.member) = QUuid::createUuid();
            } else if constexpr (std::is_same_v<Member, QDateTime>) {
                if (field.missing == Missing::now)
                    record.*(field.member) = r.now();
            }
        }
        bit <<= 1;
    };
    std::apply([&](const auto &...field) { (complete(field), ...); }, fields);
    return ok;
}

template<class R, class... F>
bool readRecord(Reader &r, R &record, const std::tuple<F...> &fields)
{
    std::uint64_t seen = 0;
    return readRecord(r, record, fields, seen, [&](std::string_view) { return r.skipValue(); });
}

template<class R, class... F>
void writeRecord(Writer &w, const R &record, const std::tuple<F...> &fields)
{
    w.beginObject();
    std::apply([&](const auto &...field) { (writeField(w, field.key, record.*(field.member)), ...); }, fields);
    w.endObject();
}

// The reader and writer of a record that has no rule beyond its table.
#define VZ_PLAIN_CODEC(Type, fields)                                        \
    bool readValue(Reader &r, Type &v) { return readRecord(r, v, fields); } \
    void writeValue(Writer &w, const Type &v) { writeRecord(w, v, fields); }

// An older key that held one identifier where the list now stands, captured
// as it comes and read only when the list turned out to be missing.
class OlderIdentifier
{
public:
    explicit OlderIdentifier(std::string_view key)
        : m_key(key)
    {
    }
    // Takes the member when it is the older key; false with *taken unset otherwise.
    bool capture(Reader &r, std::string_view key, bool *taken)
    {
        *taken = key == m_key;
        return !*taken || r.captureValue(&m_span);
    }
    bool applyTo(Reader &r, bool listWasRead, QList<QUuid> &list) const
    {
        if (listWasRead || !m_span.begin)
            return true;
        QUuid id;
        if (!r.readSpan(m_span, [&] { return r.read(id); }))
            return r.addKey(m_key);
        list = {id};
        return true;
    }

private:
    std::string_view m_key;
    Reader::Span m_span;
};

} // namespace SessionJson
