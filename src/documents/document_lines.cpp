/*
 * Turns typed text into the stored numbers of quote and invoice lines, turns those numbers back
 * into field text, and edits the list of lines itself. Typed text goes through parseTypedNumber(),
 * then bounded() adds the default for an empty field, the size limit and the refusal text;
 * readAmount() and readQuantity() differ in that default and in how they treat negatives. No state
 * is kept between calls: the caller owns the lines and the set of open positions. That set holds
 * positions, not ids, so the list and the set have to change together, as addLine() and
 * removeLine() do.
 */
#include "documents/document_lines.h"

#include "lists/list_orders.h"
#include "model/tag_client_records.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace DocumentLines {

namespace {

// Marks a grouping separator while a typed number is read.
constexpr QChar grouping(u'\x01');

// Full-width digits and signs as their plain forms.
QChar plainForm(QChar c)
{
    // The ten full-width digits are contiguous, so the offset from U+FF10 is the digit's value:
    // U+FF15 gives 5, hence '5'.
    const char16_t u = c.unicode();
    if (u >= 0xFF10 && u <= 0xFF19)
        return QChar(char16_t(u'0' + (u - 0xFF10)));
    // U+2212 is the mathematical minus sign, not a full-width form. It becomes a plain hyphen too,
    // because the final pattern in parseTypedNumber() accepts no other minus.
    switch (u) {
    case 0xFF0C: return QLatin1Char(',');
    case 0xFF0E: return QLatin1Char('.');
    case 0xFF0B: return QLatin1Char('+');
    case 0xFF0D:
    case 0x2212: return QLatin1Char('-');
    default: return c;
    }
}

bool isDigit(QChar c)
{
    // ASCII digits only. QChar::isDigit() would also accept digits of other scripts, which the
    // final pattern refuses.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Groups of three digits after the first one, two or three.
bool wellGrouped(QStringView integer)
{
    // Without any mark there is one group, and its length is free: "12345" needs no separators.
    const QList<QStringView> groups = integer.split(grouping);
    if (groups.size() < 2)
        return true;
    // The first group has one to three characters, so "1 234" passes and "1234 567" does not. Only
    // lengths are checked here; the final pattern checks that the characters are digits.
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    return std::all_of(groups.cbegin() + 1, groups.cend(), [](QStringView group) { return group.size() == 3; });
}

} // namespace

// Reduces the text step by step to plain ASCII, then tests it against a strict pattern before
// converting. "1 234,56 €" loses the euro sign, its space becomes a grouping mark, the comma is
// found to be the decimal separator, and "1234.56" is what gets converted.
std::optional<double> parseTypedNumber(const QString &text)
{
    QString number;
    number.reserve(text.size());
    for (const QChar c : text)
        number.append(plainForm(c));
    number = number.trimmed();
    // One euro sign is dropped, at one end. The second trim removes the space that stood beside
    // it; "€ 5 €" keeps a sign and is refused.
    if (number.endsWith(QChar(0x20AC)))
        number = number.chopped(1).trimmed();
    else if (number.startsWith(QChar(0x20AC)))
        number = number.mid(1).trimmed();
    // Spaces of any width between digits group thousands; others are refused.
    QString compact;
    for (qsizetype i = 0; i < number.size(); ++i) {
        if (!number.at(i).isSpace()) {
            compact.append(number.at(i));
            continue;
        }
        // A run of several spaces counts as one separator and gives one mark.
        qsizetype end = i;
        while (end < number.size() && number.at(end).isSpace())
            ++end;
        // The two range tests come first because they protect the at() calls after them. A space
        // next to anything but a digit is refused, as in "- 5" or "12 ,5".
        if (i == 0 || end == number.size() || !isDigit(number.at(i - 1)) || !isDigit(number.at(end)))
            return std::nullopt;
        compact.append(grouping);
        // Stops on the last space of the run, since the loop's own increment moves on to the next
        // digit.
        i = end - 1;
    }
    // The decimal separator is the last comma or point when both appear, a
    // lone one otherwise; a repeated one groups thousands.
    const qsizetype exponent = std::max(compact.indexOf(QLatin1Char('e')), compact.indexOf(QLatin1Char('E')));
    // Separators are looked for only before the exponent. The exponent is kept aside unchanged, so
    // a comma inside it reaches the final pattern and is refused.
    QString mantissa = exponent < 0 ? compact : compact.left(exponent);
    const QString rest = exponent < 0 ? QString() : compact.mid(exponent);
    const qsizetype commas = mantissa.count(QLatin1Char(','));
    const qsizetype points = mantissa.count(QLatin1Char('.'));
    // Stays null when there is no decimal separator; the steps below test for that.
    QChar decimal;
    if (commas > 0 && points > 0) {
        // In "1.234,56" the comma comes last and is the decimal separator; in "1,234.56" it is the
        // point.
        decimal = mantissa.lastIndexOf(QLatin1Char(',')) > mantissa.lastIndexOf(QLatin1Char('.')) ? QLatin1Char(',')
                                                                                                 : QLatin1Char('.');
        // A decimal separator can occur once: "1.234,56,78" is refused.
        if (mantissa.count(decimal) > 1)
            return std::nullopt;
        mantissa.replace(decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','), grouping);
    } else if (commas > 1 || points > 1) {
        mantissa.replace(commas > 1 ? QLatin1Char(',') : QLatin1Char('.'), grouping);
    } else if (commas == 1 || points == 1) {
        // A lone separator is decimal even with three digits after it: "1,234" is read as 1.234,
        // whereas "1,234,567" is 1234567.
        decimal = commas == 1 ? QLatin1Char(',') : QLatin1Char('.');
    }
    const qsizetype decimalAt = decimal.isNull() ? -1 : mantissa.indexOf(decimal);
    // This is a view into mantissa, so the group checks must be finished before mantissa is
    // modified below.
    QStringView integer = decimalAt < 0 ? QStringView(mantissa) : QStringView(mantissa).left(decimalAt);
    // The sign must not count towards the length of the first group, or "-123 456" would seem to
    // start with four characters.
    if (!integer.isEmpty() && (integer.front() == QLatin1Char('-') || integer.front() == QLatin1Char('+')))
        integer = integer.mid(1);
    // Grouping is allowed on the integer side only: "1,234 567" has a mark after its decimal comma
    // and is refused.
    if (!wellGrouped(integer) || (decimalAt >= 0 && QStringView(mantissa).mid(decimalAt).contains(grouping)))
        return std::nullopt;
    // Grouping and an exponent do not mix: "1 000e3" is refused, "1000e3" is read.
    if (!rest.isEmpty() && mantissa.contains(grouping))
        return std::nullopt;
    mantissa.remove(grouping);
    if (!decimal.isNull())
        mantissa.replace(decimal, QLatin1Char('.'));
    // At least one digit is required, so "5." and ".5" pass but "." does not. Words such as "inf"
    // and "nan" stop here, before the conversion.
    static const QRegularExpression pattern(QStringLiteral(R"(\A[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?\z)"));
    const QString plain = mantissa + rest;
    if (!pattern.match(plain).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    // An overflowing exponent gives infinity, which no session file can hold.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // "-0" is stored as 0.
    return value == 0 ? 0.0 : value;
}

namespace {

TypedNumber bounded(const QString &text, double empty, const QString &tooLarge)
{
    // Tested before parsing, because parseTypedNumber() refuses an empty text while a field left
    // blank has a default.
    if (text.trimmed().isEmpty())
        return {empty, QString()};
    const std::optional<double> value = parseTypedNumber(text);
    if (!value)
        return {std::nullopt, QStringLiteral("Nombre illisible : saisissez par exemple 1 234,56.")};
    // The limit applies to both signs, and a value exactly at the limit is accepted.
    if (std::fabs(*value) > maxTypedAmount)
        return {std::nullopt, tooLarge};
    return {value, QString()};
}

} // namespace

TypedNumber readAmount(const QString &text)
{
    // Negative amounts pass. Callers that need a positive one, such as the payment sheets, test
    // for it themselves.
    return bounded(text, 0, QStringLiteral("Montant trop grand : au plus 1 000 milliards d’euros."));
}

TypedNumber readQuantity(const QString &text)
{
    TypedNumber typed = bounded(text, 1, QStringLiteral("Quantité trop grande : au plus 1 000 milliards."));
    // The limit was checked first, so a huge negative quantity is refused, while "-3" becomes 0
    // without any message.
    if (typed.value && *typed.value < 0)
        typed.value = 0.0;
    return typed;
}

QString numberText(double value)
{
    // These values have no digits to lay out, so they leave before the steps below.
    // parseTypedNumber() does not read these texts back.
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // Taken from the sign bit, so negative zero gives "-0,0". The digits are then worked out from
    // the absolute value.
    const QString sign = std::signbit(value) ? QStringLiteral("-") : QString();
    if (value == 0)
        return sign + QStringLiteral("0,0");
    // "d.ddde±XX": the shortest digits that read back as the same number.
    const QString scientific = QString::number(std::fabs(value), 'e', QLocale::FloatingPointShortest);
    // For 1234.5 the text is "1.2345e+03", which gives the digits "12345" and the exponent 3.
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    QString digits = scientific.left(e);
    digits.remove(QLatin1Char('.'));
    const int exponent = scientific.mid(e + 1).toInt();
    QString text;
    // Exponents from -4 to 15 are written out in full: 0.0001 gives "0,0001" and 1e16 gives
    // "1e+16".
    if (exponent < -4 || exponent >= 16) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += QLatin1Char(',') + digits.mid(1);
        text += QStringLiteral("e%1%2").arg(exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                    .arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    } else if (exponent < 0) {
        // The exponent tells how many zeros follow the comma: 0.05 has the digit "5" and exponent
        // -2, so one zero is added and the result is "0,05".
        text = QStringLiteral("0,") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else {
        // Number of digits before the comma. 100 has the digit "1" and needs three, so two zeros
        // and ",0" follow; 1234.5 has five digits and is cut after the fourth.
        const qsizetype whole = exponent + 1;
        if (digits.size() <= whole)
            text = digits + QString(whole - digits.size(), QLatin1Char('0')) + QStringLiteral(",0");
        else
            text = digits.left(whole) + QLatin1Char(',') + digits.mid(whole);
    }
    return sign + text;
}

QString amountFieldText(double value)
{
    // Rounds to two decimals, so unlike numberText() the text may read back as a slightly
    // different number. asprintf() writes a point whatever the locale, hence the replacement.
    QString text = QString::asprintf("%.2f", value);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

CommercialDocumentLine newLine(CommercialDocumentLineKind kind)
{
    CommercialDocumentLine line;
    line.id = QUuid::createUuid();
    line.kind = kind;
    if (kind == CommercialDocumentLineKind::discount)
        line.title = QStringLiteral("Remise");
    return line;
}

int lineOrdinal(const QList<CommercialDocumentLine> &lines, CommercialDocumentLineKind kind, qsizetype position)
{
    int count = 0;
    // A negative position gives 0, and one past the end counts the whole list.
    for (qsizetype i = 0; i <= position && i < lines.size(); ++i) {
        if (lines.at(i).kind == kind)
            ++count;
    }
    return count;
}

QString lineLabel(const QList<CommercialDocumentLine> &lines, qsizetype position)
{
    if (position < 0 || position >= lines.size())
        return {};
    // Numbers run separately for each kind: in service, discount, service, the last line is
    // "Prestation 2". A label therefore shifts when an earlier line of its kind is removed and
    // cannot identify a line.
    const CommercialDocumentLineKind kind = lines.at(position).kind;
    QString word;
    switch (kind) {
    case CommercialDocumentLineKind::service:
        word = QStringLiteral("Prestation ");
        break;
    case CommercialDocumentLineKind::discount:
        word = QStringLiteral("Remise ");
        break;
    case CommercialDocumentLineKind::deposit:
        word = QStringLiteral("Acompte ");
        break;
    }
    return word + QString::number(lineOrdinal(lines, kind, position));
}

namespace {
bool hasLineOfKind(const QList<CommercialDocumentLine> &lines, CommercialDocumentLineKind kind)
{
    return std::any_of(lines.cbegin(), lines.cend(), [kind](const CommercialDocumentLine &line) { return line.kind == kind; });
}
} // namespace

bool hasServiceLine(const QList<CommercialDocumentLine> &lines)
{
    return hasLineOfKind(lines, CommercialDocumentLineKind::service);
}

bool hasDepositLine(const QList<CommercialDocumentLine> &lines)
{
    return hasLineOfKind(lines, CommercialDocumentLineKind::deposit);
}

QString catalogButtonTitle(const CommercialDocumentLine &line, const QList<ServiceItem> &services)
{
    // A link to a service absent from the list falls through to the general prompt.
    if (line.linkedServiceID) {
        for (const ServiceItem &service : services) {
            if (service.id == *line.linkedServiceID)
                return service.title;
        }
    }
    return QStringLiteral("Remplir depuis le catalogue…");
}

QList<ServiceItem> catalogPickerServices(const QList<ServiceItem> &services, const QString &searchText)
{
    QList<ServiceItem> shown;
    for (const ServiceItem &service : services) {
        if (searchText.isEmpty() || service.title.contains(searchText, Qt::CaseInsensitive))
            shown.append(service);
    }
    sortByTitle(shown, TextComparison::localized);
    return shown;
}

void fillLineFromService(CommercialDocumentLine &line, const ServiceItem &service)
{
    line.linkedServiceID = service.id;
    line.title = service.title;
    line.details = service.description;
    line.prestationType = service.prestationType;
    // A price already entered is kept, although the title and details are overwritten. The service
    // holds its price as text, so it is read under the same rules as a typed amount.
    if (line.priceTTC == 0)
        line.priceTTC = readAmount(service.priceTTC).value.value_or(0);
}

void unlinkLineService(CommercialDocumentLine &line)
{
    line.linkedServiceID.reset();
}

QString lineAmountText(double value)
{
    // The empty text reads back as the same default through lineAmountFromText().
    return value == 0 ? QString() : numberText(value);
}

QString lineQuantityText(double quantity)
{
    return quantity == 1 ? QString() : numberText(quantity);
}

double lineAmountFromText(const QString &text)
{
    return readAmount(text).value.value_or(0);
}

double lineQuantityFromText(const QString &text)
{
    // The default 1 is for empty or refused text; a negative text still gives 0.
    return readQuantity(text).value.value_or(1);
}

const QList<double> &vatRates()
{
    static const QList<double> rates{0, 5.5, 10, 20};
    return rates;
}

QString vatRateLabel(double rate)
{
    // Also catches negative zero, which "%g" would print with a sign.
    if (rate == 0)
        return QStringLiteral("0 %");
    return QString::asprintf("%g %%", rate);
}

QList<ServicePrestationType> prestationTypes()
{
    return {ServicePrestationType::ventesMarchandises, ServicePrestationType::prestationsCommercialesBIC,
            ServicePrestationType::prestationsLiberalesBNC};
}

QString prestationTypeLabel(ServicePrestationType type)
{
    // The last type breaks out to the final return, so a value outside the three also gets a
    // label.
    switch (type) {
    case ServicePrestationType::ventesMarchandises:
        return QStringLiteral("Ventes de marchandises (BIC)");
    case ServicePrestationType::prestationsCommercialesBIC:
        return QStringLiteral("Prestations de services commerciales (BIC)");
    case ServicePrestationType::prestationsLiberalesBNC:
        break;
    }
    return QStringLiteral("Prestations de services libérales (BNC)");
}

LineTotals lineTotals(const CommercialDocumentLine &line)
{
    LineTotals totals;
    totals.unitPriceHT = boundedAmount(line.priceTTC);
    // Only service lines carry VAT: a net of 100 at 20 gives 20 of VAT and a total of 120. For the
    // other kinds the stored price is the total and VAT stays 0.
    if (line.kind == CommercialDocumentLineKind::service) {
        const double net = line.netAmountHT();
        const double rate = boundedAmount(line.tvaRate);
        totals.vat = boundedAmount(net * rate / 100);
        totals.totalTTC = boundedAmount(net * (1 + rate / 100));
    } else {
        totals.totalTTC = boundedAmount(line.priceTTC);
    }
    return totals;
}

bool showsLineTotals(const CommercialDocumentLine &line)
{
    return line.kind == CommercialDocumentLineKind::service && line.tvaRate > 0 && !line.lineDiscountEnabled;
}

void addLine(QList<CommercialDocumentLine> &lines, QSet<qsizetype> &expanded, CommercialDocumentLineKind kind)
{
    if (kind == CommercialDocumentLineKind::discount && !hasServiceLine(lines))
        return;
    lines.append(newLine(kind));
    // Uses the size after the append, which makes the last position the new line's.
    expanded.insert(lines.size() - 1);
}

void removeLine(QList<CommercialDocumentLine> &lines, QSet<qsizetype> &expanded, qsizetype position)
{
    if (position < 0 || position >= lines.size())
        return;
    lines.removeAt(position);
    // Counted after the removal: with three lines before, two remain and position 2 is closed.
    const qsizetype count = lines.size();
    expanded.removeIf([count](qsizetype open) { return open >= count; });
}

void toggleLineExpanded(QSet<qsizetype> &expanded, qsizetype position)
{
    if (expanded.contains(position))
        expanded.remove(position);
    else
        expanded.insert(position);
}

} // namespace DocumentLines
