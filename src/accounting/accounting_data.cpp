#include "accounting/accounting_data.h"

#include "store/app_data_store.h"

#include <array>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

AccountingData AccountingData::fromStore(const AppDataStore &store)
{
    AccountingData data;
    data.lists.readFrom(store);
    data.purchaseWishlistItems = store.purchaseWishlistItems();
    data.accountingPurchases = store.accountingPurchases();
    data.recurringPurchases = store.recurringPurchases();
    data.recurringPurchaseTags = store.recurringPurchaseTags();
    data.urssafDeclarations = store.urssafDeclarations();
    data.preferences = store.preferences();
    data.urssafSettings = store.urssafSettings();
    data.accountingRecipeSettings = store.accountingRecipeSettings();
    data.companySettings = store.companySettings();
    return data;
}

namespace {

constexpr qint64 secondsPerDay = 86400;

qint64 floorDivide(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a Gregorian date.
qint64 daysFromCivil(qint64 year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const qint64 era = floorDivide(year, 400);
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The C library's local day of an instant, as its fields give it.
std::optional<QDate> calendarDay(time_t seconds)
{
    struct tm local;
    if (!localtime_r(&seconds, &local))
        return std::nullopt;
    return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// How far the C library's local time of an instant is from the instant, in seconds.
std::optional<qint64> localShift(time_t seconds)
{
    struct tm local;
    if (!localtime_r(&seconds, &local))
        return std::nullopt;
    const qint64 civil = daysFromCivil(qint64(local.tm_year) + 1900, local.tm_mon + 1, local.tm_mday) * secondsPerDay
                         + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return civil - qint64(seconds);
}

// The local time's distance from UTC, learnt per UTC day: a day whose start
// and end are the same distance away has it all day, and its instants need
// no call of the C library. The days are kept by the thread in a table of
// fixed size, emptied when TZ changes.
class LocalDays
{
public:
    std::optional<QDate> dayOf(qint64 seconds)
    {
        if (m_evaluations == 0)
            followZone();
        const qint64 day = floorDivide(seconds, secondsPerDay);
        Day &kept = m_days[size_t(day) & (dayCount - 1)];
        if (!kept.known || kept.day != day) {
            const std::optional<qint64> first = localShift(time_t(day * secondsPerDay));
            const std::optional<qint64> last = localShift(time_t(day * secondsPerDay + secondsPerDay - 1));
            kept.day = day;
            kept.known = true;
            kept.uniform = first && last && *first == *last;
            kept.shift = first.value_or(0);
        }
        // The day the clocks change, and the years before 1 (which the C
        // library counts from 0): the C library answers.
        const qint64 julianDay = floorDivide(seconds + kept.shift, secondsPerDay) + julianDayOf1970;
        if (!kept.uniform || julianDay < firstOfYear1)
            return calendarDay(time_t(seconds));
        return QDate::fromJulianDay(julianDay);
    }

    // An evaluation reads TZ once, at its start.
    void beginEvaluation()
    {
        if (m_evaluations++ == 0)
            followZone();
    }
    void endEvaluation() { --m_evaluations; }

private:
    static constexpr size_t dayCount = 4096;
    static constexpr qint64 julianDayOf1970 = 2440588;
    static constexpr qint64 firstOfYear1 = 1721426;

    struct Day
    {
        qint64 day = 0;
        qint64 shift = 0;
        bool known = false;
        bool uniform = false;
    };

    // Another TZ is read as the C library will read it, and nothing learnt
    // under the former one is kept.
    void followZone()
    {
        const char *zone = std::getenv("TZ");
        if (zone == m_zone && m_started)
            return;
        const bool same = m_started && (zone && m_zoneText ? m_zoneText == zone : !zone && !m_zoneText);
        m_started = true;
        m_zone = zone;
        if (same)
            return;
        m_zoneText = zone ? std::optional<std::string>(zone) : std::nullopt;
        tzset();
        m_days.fill(Day());
    }

    int m_evaluations = 0;
    bool m_started = false;
    const char *m_zone = nullptr;
    std::optional<std::string> m_zoneText;
    std::array<Day, dayCount> m_days{};
};

LocalDays &threadLocalDays()
{
    thread_local const std::unique_ptr<LocalDays> days = std::make_unique<LocalDays>();
    return *days;
}

} // namespace

LocalDayEvaluation::LocalDayEvaluation()
{
    threadLocalDays().beginEvaluation();
}

LocalDayEvaluation::~LocalDayEvaluation()
{
    threadLocalDays().endEvaluation();
}

std::optional<QDate> localDayOfSecond(qint64 seconds)
{
    return threadLocalDays().dayOf(seconds);
}

QDate accountingLocalDay(const QDateTime &instant)
{
    if (!instant.isValid())
        return QDate();
    // The C library's conversion: the same zone rules as QDateTime's local
    // time, without building a local QDateTime (the lists convert thousands).
    if (const std::optional<QDate> day = localDayOfSecond(instant.toSecsSinceEpoch()))
        return *day;
    return instant.toLocalTime().date();
}
