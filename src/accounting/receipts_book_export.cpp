/*
 * Turns receipt entries into printable rows cut into pages, a CSV text, file names and period
 * labels, and the alerts of an export. rows() and csvText() walk the entries in the order given
 * and find clients through a ClientNames built for the call. Dates and amounts go first to
 * writeDay() and writeAmount(), which return false for values they do not handle; their callers
 * then use a general formatter. csvText() writes into one growing text and copies the block shared
 * by the payments of an invoice. writeCSV() chains the check for entries, the text and the atomic
 * write, and returns the first alert met.
 */
#include "accounting/receipts_book_export.h"

#include "documents/document_lines.h"
#include "components/french_format.h"
#include "components/record_lookups.h"

#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace ReceiptsBookExport {

namespace {

// The clients' display names by identifier, the first client of an
// identifier winning as in a look-up; built once per export.
class ClientNames
{
public:
    // Keeps a reference to the list, so `clients` must outlive this object. rows() and csvText()
    // pass the list of their own `data` argument, which lasts for the whole call.
    explicit ClientNames(const QList<ClientItem> &clients)
        : m_clients(clients)
    {
        m_index.reserve(clients.size());
        // Backwards, so that the first client of an identifier stays.
        for (qsizetype i = clients.size() - 1; i >= 0; --i)
            m_index.insert(clients.at(i).id, i);
    }
    QString text(const CommercialDocumentItem &document) const
    {
        // A missing identifier and one that matches no client both end at the dash. Names that
        // were found are kept in m_first, so displayName() runs once per client that has an
        // invoice.
        if (document.clientID) {
            const auto it = m_first.constFind(*document.clientID);
            if (it != m_first.cend())
                return it.value();
            const auto at = m_index.constFind(*document.clientID);
            if (at != m_index.cend()) {
                const QString name = m_clients.at(at.value()).displayName();
                m_first.insert(*document.clientID, name);
                return name;
            }
        }
        return QStringLiteral("—");
    }

private:
    const QList<ClientItem> &m_clients;
    QHash<QUuid, qsizetype> m_index;
    // Mutable because text() is const and still fills this cache.
    mutable QHash<QUuid, QString> m_first;
};

QString yearPart(std::optional<int> year, const QString &allYears)
{
    return year ? QString::number(*year) : allYears;
}

QString fileName(std::optional<int> year, std::optional<int> month, const QString &extension)
{
    QString name = QStringLiteral("livre-recettes-") + yearPart(year, QStringLiteral("toutes-annees"));
    // The month takes two digits, so that names sort in calendar order: month 3 of 2025 gives
    // "livre-recettes-2025-03".
    if (month)
        name += QLatin1Char('-') + QStringLiteral("%1").arg(*month, 2, 10, QLatin1Char('0'));
    return name + extension;
}

QColor grey(int level)
{
    return QColor(level, level, level);
}

} // namespace

QString periodLabel(std::optional<int> year, std::optional<int> month)
{
    const QString label = QStringLiteral("Période : ") + yearPart(year, QStringLiteral("toutes années"))
        + QStringLiteral(" — ");
    // A month outside 1 to 12 is worded like a missing one, which also keeps the index into the
    // month names between 0 and 11.
    if (month && *month >= 1 && *month <= 12)
        return label + FrenchFormat::monthSymbols().at(*month - 1);
    return label + QStringLiteral("année complète");
}

QString pdfFileName(std::optional<int> year, std::optional<int> month)
{
    return fileName(year, month, QStringLiteral(".pdf"));
}

QString csvFileName(std::optional<int> year, std::optional<int> month)
{
    return fileName(year, month, QStringLiteral(".csv"));
}

namespace {

// Writes `value` as `width` digits, zero-padded; `end` is one past the last.
char *writeDigits(char *end, unsigned long long value, int width)
{
    // Digits are written from the last to the first. `width` is a minimum: 7 on a width of 2 gives
    // "07", 1234 on a width of 1 gives "1234", and 0 on a width of 1 still gives "0". The caller
    // must leave enough room before `end`.
    for (int i = 0; i < width || value; ++i) {
        *--end = char('0' + value % 10);
        value /= 10;
    }
    return end;
}

// "dd/MM/yyyy" of a day of the years 0 to 9999 into `out` (10 characters).
bool writeDay(const QDate &day, char *out)
{
    // The year has exactly four places in the ten characters, so any other year is refused before
    // `out` is touched.
    const int year = day.year();
    if (year < 0 || year > 9999)
        return false;
    // The pointer passed is one past the field: out + 2 puts the day into out[0] and out[1], and
    // the slash then takes out[2].
    writeDigits(out + 2, unsigned(day.day()), 2);
    out[2] = '/';
    writeDigits(out + 5, unsigned(day.month()), 2);
    out[5] = '/';
    writeDigits(out + 10, unsigned(year), 4);
    return true;
}

// "%.2f" with a decimal comma, written into `buffer` (at least 32 characters)
// without the general formatter; false when the figure is not finite, too
// large, or so close to half a cent that only the exact formatter rounds it
// as printf does (and for a negative figure that rounds to zero).
bool writeAmount(double amount, char *buffer, qsizetype *length)
{
    // Below 1e13 the figure in cents stays near 1e15 at most, where a double still holds whole
    // numbers exactly and the text fits the 32 characters easily.
    if (!std::isfinite(amount) || std::abs(amount) >= 1e13)
        return false;
    const double cents = amount * 100;
    // The exact product is cents + error (fma rounds once).
    const double error = std::fma(amount, 100.0, -cents);
    const double rounded = std::nearbyint(cents);
    // The distance between the exact product and the nearest whole cent. For 0.125 the cents are
    // 12.5 and the distance is 0.5, a tie, so the general formatter decides. For 12.34 the
    // distance is almost zero and the quick path goes on.
    if (std::abs((cents - rounded) + error) > 0.5 - 1e-7)
        return false;
    const long long whole = static_cast<long long>(rounded);
    // printf keeps the sign of a negative figure that rounds to zero: -0.001 prints as "-0.00".
    // `whole` is then 0 and has lost the sign, so such figures are left to the general formatter.
    if (whole == 0 && std::signbit(amount))
        return false;
    char *const end = buffer + 32;
    // The sign is removed in unsigned arithmetic, where the subtraction wraps in a defined way: a
    // `whole` of -5 gives a magnitude of 5.
    const unsigned long long magnitude = whole < 0 ? 0ULL - static_cast<unsigned long long>(whole)
                                                   : static_cast<unsigned long long>(whole);
    // Built backwards from the end of the buffer. For -1234.5, `whole` is -123450: first "50",
    // then the comma, then "1234", then the minus, which gives "-1234,50". The width of 1 keeps a
    // zero before the comma, as in "0,07".
    char *begin = writeDigits(end, magnitude % 100, 2);
    *--begin = ',';
    begin = writeDigits(begin, magnitude / 100, 1);
    if (whole < 0)
        *--begin = '-';
    *length = end - begin;
    // The two ranges can overlap, so memcpy would not do: a text of 17 characters starts at
    // position 15 while its target runs from 0 to 16.
    std::memmove(buffer, begin, size_t(*length));
    return true;
}

void appendAmount(QString &out, double amount)
{
    char buffer[32];
    qsizetype length = 0;
    if (writeAmount(amount, buffer, &length))
        out.append(QLatin1String(buffer, length));
    else
        out.append(QString::asprintf("%.2f", amount).replace(QLatin1Char('.'), QLatin1Char(',')));
}

void appendDate(QString &out, const QDateTime &date)
{
    // The same steps as dateText() without a temporary string. An invalid day or a year outside 0
    // to 9999 goes to dateText(), which has an answer for both.
    const QDate day = accountingLocalDay(date);
    char buffer[10];
    if (day.isValid() && writeDay(day, buffer))
        out.append(QLatin1String(buffer, 10));
    else
        out.append(dateText(date));
}

// The titles of natureText() appended to `out`.
void appendNature(QString &out, const CommercialDocumentItem &document, bool serviceLinesOnly)
{
    // `out` may already hold a whole CSV, so "nothing written yet" is judged against this position
    // and not against an empty text. It decides both the separator and the fallback wording.
    const qsizetype start = out.size();
    for (const CommercialDocumentLine &line : document.lines) {
        if (serviceLinesOnly && line.kind != CommercialDocumentLineKind::service)
            continue;
        if (line.title.isEmpty())
            continue;
        if (out.size() > start)
            out.append(QStringLiteral(" • "));
        out.append(line.title);
    }
    // Reached with no lines at all, with empty titles only, or when the filter dropped every line
    // that had a title.
    if (out.size() == start)
        out.append(QStringLiteral("Prestation de services"));
}

// Whether a cell must be quoted: it holds ';', '"', CR or LF.
bool needsQuotes(QStringView value)
{
    bool found = false;
    // No early exit: the loop stays simple enough to be vectorised.
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        found |= (u == u';') | (u == u'"') | (u == u'\n') | (u == u'\r');
    }
    return found;
}

// A spreadsheet reads a formula in a text starting with =, +, - or @ (also
// after a leading tab or carriage return, which it skips).
bool readsAsFormula(QStringView value)
{
    if (value.isEmpty())
        return false;
    const char16_t first = value.front().unicode();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
}

// A cell as csvField() gives it, appended to `out`.
void appendCsvField(QString &out, QStringView value, bool isText)
{
    // The guard is for text cells only; with `isText` false a leading minus stays as it is, so
    // that a negative figure is still read as a number.
    const bool formula = isText && readsAsFormula(value);
    const bool quoted = needsQuotes(value);
    if (quoted)
        out.append(QLatin1Char('"'));
    // The apostrophe goes inside the quotes, as it belongs to the cell's content: the text =a;b
    // becomes "'=a;b" with both quotes included.
    if (formula)
        out.append(QLatin1Char('\''));
    // The whole value can be appended in one piece here, because an unquoted cell holds no quote
    // to double.
    if (!quoted) {
        out.append(value);
        return;
    }
    for (const QChar c : value) {
        if (c == QLatin1Char('"'))
            out.append(QLatin1Char('"'));
        out.append(c);
    }
    out.append(QLatin1Char('"'));
}

// The text cell appended raw to `out` from `start` on, given the same rule
// afterwards: most cells need neither quotes nor a guard, and are not copied
// twice.
void guardTextCell(QString &out, qsizetype start)
{
    // The view points into `out` itself and must not be used once `out` is changed.
    const QStringView cell = QStringView(out).sliced(start);
    if (!readsAsFormula(cell) && !needsQuotes(cell))
        return;
    // Copied before the truncation, since the cell is then written again over the same characters.
    const QString raw = cell.toString();
    out.truncate(start);
    appendCsvField(out, raw, true);
}

} // namespace

QString dateText(const QDateTime &date)
{
    const QDate day = accountingLocalDay(date);
    // An invalid day has no day, month or year to print; the general date formatter gives the text
    // for it.
    if (!day.isValid())
        return FrenchFormat::dayMonthYear(date);
    char buffer[10];
    if (writeDay(day, buffer))
        return QString::fromLatin1(buffer, 10);
    // Reached for years outside 0 to 9999, which may take more than ten characters.
    return QString::asprintf("%02d/%02d/%04d", day.day(), day.month(), day.year());
}

QString amountText(double amount)
{
    char buffer[32];
    qsizetype length = 0;
    // Both paths give the same layout. The quick one writes the comma itself, the other replaces
    // the point that printf puts there.
    if (writeAmount(amount, buffer, &length))
        return QString::fromLatin1(buffer, length);
    return QString::asprintf("%.2f", amount).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString numberText(const CommercialDocumentItem &document)
{
    return document.number.isEmpty() ? QStringLiteral("—") : document.number;
}

QString clientText(const AccountingData &data, const CommercialDocumentItem &document)
{
    if (document.clientID) {
        if (const std::optional<ClientItem> client = RecordLookups::storeItemByID(*document.clientID, data.lists.clients))
            return client->displayName();
    }
    return QStringLiteral("—");
}

QString natureText(const CommercialDocumentItem &document, bool serviceLinesOnly)
{
    QString text;
    appendNature(text, document, serviceLinesOnly);
    return text;
}

QList<LivreRecettesRow> rows(const AccountingData &data, const QList<RecipeEntry> &entries)
{
    // Not read below, but as a named local it stays alive until the return and so spans each
    // dateText() call of the loop.
    const LocalDayEvaluation evaluation;
    const ClientNames clients(data.lists.clients);
    QList<LivreRecettesRow> result;
    result.reserve(entries.size());
    for (const RecipeEntry &entry : entries) {
        // The printed book takes the titles of every line (`false`), whereas csvText() keeps the
        // service lines. The fields follow the declaration order of LivreRecettesRow, so
        // reordering that struct would swap columns here without an error between the text fields.
        result.append(LivreRecettesRow{dateText(entry.date()), numberText(entry.document),
                                       clients.text(entry.document), natureText(entry.document, false),
                                       entry.paymentMethodLabel(), entry.amount()});
    }
    return result;
}

const QStringList &csvHeader()
{
    // The order is a contract with csvText(), which writes its cells in these eight places and
    // puts the total under the last one.
    static const QStringList header = {
        QStringLiteral("Date d'encaissement"), QStringLiteral("N° facture"), QStringLiteral("Client"),
        QStringLiteral("Nature"),              QStringLiteral("Règlement"),  QStringLiteral("Montant HT"),
        QStringLiteral("TVA"),                 QStringLiteral("Montant TTC")};
    return header;
}

QString csvField(const QString &value, bool isText)
{
    QString field;
    appendCsvField(field, value, isText);
    return field;
}

QString csvText(const AccountingData &data, const QList<RecipeEntry> &entries)
{
    const LocalDayEvaluation evaluation;
    const ClientNames clients(data.lists.clients);
    const QLatin1String lineEnd("\r\n");
    QString text;
    // A line is about 100 characters besides its nature; the nature texts are
    // counted for the first lines and the rest estimated from them.
    qsizetype natureLength = 0;
    // Only a reservation, so a poor estimate costs a reallocation and not a wrong text. The 3
    // stands for the separator between titles. With 100 entries and 1920 characters of titles in
    // the first 64, a line is taken as 100 + 30 and the text reserves 130 * 102 + 12 = 13272
    // characters.
    const qsizetype sampled = std::min<qsizetype>(entries.size(), 64);
    for (qsizetype i = 0; i < sampled; ++i) {
        for (const CommercialDocumentLine &line : entries.at(i).document.lines)
            natureLength += line.title.size() + 3;
    }
    const qsizetype perLine = 100 + (sampled ? natureLength / sampled : 0);
    text.reserve(perLine * (entries.size() + 2) + entries.size() / 8);
    // The byte order mark, which becomes three bytes in UTF-8, tells spreadsheets how to read the
    // accents.
    text.append(QChar(0xFEFF));
    text.append(csvHeader().join(QLatin1Char(';')));
    text.append(lineEnd);
    // An invoice's payments share its number, client, nature and line totals:
    // they are written once and copied for its other payments. The invoice is
    // told by the data its fields share (implicitly shared lists and texts),
    // so two entries that match hold the same values.
    struct Invoice
    {
        // The addresses serve as identity and are not read through. That holds because the loop
        // leaves `entries` unchanged: the data stays alive, so no other list or text can take over
        // an address already used as a key.
        const void *lines;
        const void *number;
        qsizetype numberLength;
        std::optional<QUuid> client;
        bool operator==(const Invoice &) const = default;
    };
    struct Written
    {
        // An offset and not a pointer, because the text can move in memory when it grows.
        qsizetype start = 0;  // of "number;client;nature;" in the text
        qsizetype length = 0;
        double linesTTC = 0;
        double linesTVA = 0;
    };
    struct InvoiceHash
    {
        size_t operator()(const Invoice &invoice) const
        {
            return qHashMulti(0, invoice.lines, invoice.number, invoice.numberLength,
                              invoice.client.value_or(QUuid()));
        }
    };
    std::unordered_map<Invoice, Written, InvoiceHash> written;
    // One place per entry is the most that can be needed, so the table is not rehashed during the
    // loop.
    written.reserve(size_t(entries.size()));
    double total = 0;
    for (const RecipeEntry &entry : entries) {
        const CommercialDocumentItem &document = entry.document;
        const double amount = entry.amount();
        // Start of the cell being written, for guardTextCell(). It is set again before the nature,
        // which is checked in the same way.
        qsizetype start = text.size();
        appendDate(text, entry.date());
        guardTextCell(text, start);
        text.append(QLatin1Char(';'));
        const Invoice key{document.lines.constData(), document.number.constData(), document.number.size(),
                          document.clientID};
        // Inserts an empty record for an invoice not met before and otherwise returns the existing
        // one; `added` tells the two cases apart.
        auto [found, added] = written.try_emplace(key);
        Written &invoice = found->second;
        if (added) {
            invoice.start = text.size();
            appendCsvField(text, document.number.isEmpty() ? QStringView(u"—") : QStringView(document.number), true);
            text.append(QLatin1Char(';'));
            appendCsvField(text, clients.text(document), true);
            text.append(QLatin1Char(';'));
            start = text.size();
            appendNature(text, document, true);
            guardTextCell(text, start);
            text.append(QLatin1Char(';'));
            // The length includes the semicolon after the nature, so that the copy made for a
            // later payment can be followed at once by its payment method.
            invoice.length = text.size() - invoice.start;
            invoice.linesTTC = CommercialDocumentLine::linesTotalTTC(document.lines);
            // Without a positive total there is no proportion to take. The tax then stays 0 and
            // the division further down is not made.
            if (invoice.linesTTC > 0)
                invoice.linesTVA = CommercialDocumentLine::linesTVATotal(document.lines);
        } else {
            text.append(QStringView(text).sliced(invoice.start, invoice.length));
        }
        // The payment's share of the lines' total including tax, so that
        // discounts and deposits do not inflate it; the tax is rounded to the
        // cent and the pre-tax amount is the rest, so HT + TVA = TTC as printed.
        const double linesTTC = invoice.linesTTC;
        // With lines of 120 including 20 of tax and a payment of 50, the tax is 20 * (50 / 120) =
        // 8.333, rounded to 8.33, and the pre-tax amount is 50 - 8.33 = 41.67. Rounding both parts
        // on their own could leave the printed sum a cent away from the payment.
        const double tva = linesTTC > 0 ? std::round(invoice.linesTVA * (amount / linesTTC) * 100) / 100 : 0.0;
        const double ht = DocumentLines::boundedAmount(std::round(amount * 100) / 100 - tva);
        // Adds the amounts as they come, before any rounding to the cent.
        total += amount;
        appendCsvField(text, entry.paymentMethodLabel(), true);
        text.append(QLatin1Char(';'));
        appendAmount(text, ht);
        text.append(QLatin1Char(';'));
        appendAmount(text, tva);
        text.append(QLatin1Char(';'));
        appendAmount(text, amount);
        text.append(lineEnd);
    }
    // Four empty cells bring TOTAL under the payment method. The pre-tax and tax cells stay empty,
    // and the sum falls under the eighth header.
    text.append(QLatin1String(";;;;TOTAL;;;"));
    appendAmount(text, DocumentLines::boundedAmount(total));
    text.append(lineEnd);
    return text;
}

LivreRecettesPDFPage pageTemplate()
{
    LivreRecettesPDFPage page;
    page.c_headerBg = grey(21);
    page.c_headerStroke = grey(42);
    page.c_innerBg = grey(30);
    page.c_innerStroke = grey(55);
    page.c_periodBg = grey(28);
    page.c_periodStroke = grey(50);
    page.c_tableHeadBg = grey(35);
    page.c_tableText = grey(35);
    page.c_tableAlt = grey(247);
    page.c_tableLine = grey(210);
    page.c_footerStroke = grey(70);
    page.c_footerText = grey(235);
    page.c_subtitleText = grey(245);
    // In millimetres, without the cell paddings, and paired with the headers below by position.
    // They add up to 186.
    page.colWidthsMm = {38, 22, 28, 34, 30, 34};
    page.headers = {QStringLiteral("Date d'encaissement"), QStringLiteral("N° facture"), QStringLiteral("Client"),
                    QStringLiteral("Nature"),              QStringLiteral("Règlement"),  QStringLiteral("Montant")};
    return page;
}

QList<LivreRecettesPDFPage> pages(const AccountingRecipeSettings &settings, const QString &periodText,
                                  const QList<LivreRecettesRow> &rows, const QString &generationDate)
{
    double total = 0;
    for (const LivreRecettesRow &row : rows)
        total += DocumentLines::boundedAmount(row.amount);
    total = DocumentLines::boundedAmount(total);

    // Starting with 0 gives one page even for an empty list. With 80 rows the starts are 0, 18, 48
    // and 78, so the last of four pages holds 2 rows; exactly 18 rows stay on one page.
    QList<qsizetype> starts{0};
    for (qsizetype start = firstPageRows; start < rows.size(); start += otherPageRows)
        starts.append(start);

    QList<LivreRecettesPDFPage> result;
    const int count = int(starts.size());
    for (int k = 0; k < count; ++k) {
        const qsizetype start = starts.at(k);
        const qsizetype end = k + 1 < count ? starts.at(k + 1) : rows.size();
        LivreRecettesPDFPage page = pageTemplate();
        page.recipeSettings = settings;
        page.periodText = periodText;
        page.rows = rows.mid(start, end - start);
        // With a single page both flags are true, and it carries the header and the total box
        // together.
        page.showHeader = k == 0;
        page.showTotal = k == count - 1;
        // Every page gets the sum of the whole period, although showTotal is set on the last one
        // alone.
        page.totalEncaisse = total;
        page.pageIndex = k;
        page.totalPages = count;
        page.generationDate = generationDate;
        page.firstRowIsAlt = k != 0 && start % 2 == 1;
        result.append(std::move(page));
    }
    return result;
}

std::optional<ExportAlert> noEntriesAlert(const QList<RecipeEntry> &entries)
{
    if (!entries.isEmpty())
        return std::nullopt;
    return ExportAlert{QStringLiteral("Aucune recette trouvée"),
                       QStringLiteral("Aucune facture ne correspond à la période sélectionnée.")};
}

ExportAlert generationFailedAlert()
{
    return ExportAlert{QStringLiteral("Erreur de génération"), QStringLiteral("Impossible de générer le PDF.")};
}

ExportAlert writeFailedAlert(const QString &reason)
{
    return ExportAlert{QStringLiteral("Erreur d'enregistrement"), reason};
}

std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes beside the target and replaces it at commit(), so a failure before that
    // leaves an existing file at `path` as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A short write counts as a failure. The reason is read before cancelWriting(), so that it
    // describes the write.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // The step that puts the file in place. Errors that the write did not report, such as a full
    // disk met while flushing, can still appear here.
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<ExportAlert> writeCSV(const QString &path, const AccountingData &data, const QList<RecipeEntry> &entries)
{
    // Checked before the text is built, so an empty period does not create or replace a file.
    if (std::optional<ExportAlert> alert = noEntriesAlert(entries))
        return alert;
    if (const std::optional<QString> reason = writeFileAtomically(path, csvText(data, entries).toUtf8()))
        return writeFailedAlert(*reason);
    return std::nullopt;
}

} // namespace ReceiptsBookExport
