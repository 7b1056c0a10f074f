#include "accounting/receipts_book_export.h"

#include "documents/document_lines.h"
#include "components/french_format.h"
#include "components/record_lookups.h"

#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace ReceiptsBookExport {

namespace {

// The clients' display names by identifier, the first client of an
// identifier winning as in a look-up; built once per export.
class ClientNames
{
public:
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
    mutable QHash<QUuid, QString> m_first;
};

QString yearPart(std::optional<int> year, const QString &allYears)
{
    return year ? QString::number(*year) : allYears;
}

QString fileName(std::optional<int> year, std::optional<int> month, const QString &extension)
{
    QString name = QStringLiteral("livre-recettes-") + yearPart(year, QStringLiteral("toutes-annees"));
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

QString dateText(const QDateTime &date)
{
    const QDate day = accountingLocalDay(date);
    if (!day.isValid())
        return FrenchFormat::dayMonthYear(date);
    return QString::asprintf("%02d/%02d/%04d", day.day(), day.month(), day.year());
}

QString amountText(double amount)
{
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
    QStringList titles;
    for (const CommercialDocumentLine &line : document.lines) {
        if (serviceLinesOnly && line.kind != CommercialDocumentLineKind::service)
            continue;
        if (!line.title.isEmpty())
            titles.append(line.title);
    }
    return titles.isEmpty() ? QStringLiteral("Prestation de services") : titles.join(QStringLiteral(" • "));
}

QList<LivreRecettesRow> rows(const AccountingData &data, const QList<RecipeEntry> &entries)
{
    const ClientNames clients(data.lists.clients);
    QList<LivreRecettesRow> result;
    result.reserve(entries.size());
    for (const RecipeEntry &entry : entries) {
        result.append(LivreRecettesRow{dateText(entry.date()), numberText(entry.document),
                                       clients.text(entry.document), natureText(entry.document, false),
                                       entry.paymentMethodLabel(), entry.amount()});
    }
    return result;
}

const QStringList &csvHeader()
{
    static const QStringList header = {
        QStringLiteral("Date d'encaissement"), QStringLiteral("N° facture"), QStringLiteral("Client"),
        QStringLiteral("Nature"),              QStringLiteral("Règlement"),  QStringLiteral("Montant HT"),
        QStringLiteral("TVA"),                 QStringLiteral("Montant TTC")};
    return header;
}

QString csvField(const QString &value, bool isText)
{
    QString field = value;
    if (isText && !field.isEmpty()) {
        const QChar first = field.front();
        // A spreadsheet skips a leading tab or carriage return and reads a formula after it.
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-')
            || first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r'))
            field.prepend(QLatin1Char('\''));
    }
    const bool needsQuotes = std::any_of(field.cbegin(), field.cend(), [](QChar c) {
        return c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    });
    if (needsQuotes) {
        field.replace(QLatin1String("\""), QLatin1String("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

QString csvText(const AccountingData &data, const QList<RecipeEntry> &entries)
{
    const ClientNames clients(data.lists.clients);
    const QLatin1String lineEnd("\r\n");
    QString text;
    text.reserve(160 * (entries.size() + 2));
    text.append(QChar(0xFEFF));
    text.append(csvHeader().join(QLatin1Char(';')));
    text.append(lineEnd);
    double total = 0;
    for (const RecipeEntry &entry : entries) {
        const CommercialDocumentItem &document = entry.document;
        const double amount = entry.amount();
        // The payment's share of the lines' total including tax, so that
        // discounts and deposits do not inflate it; the tax is rounded to the
        // cent and the pre-tax amount is the rest, so HT + TVA = TTC as printed.
        const double linesTTC = CommercialDocumentLine::linesTotalTTC(document.lines);
        const double tva = linesTTC > 0
            ? std::round(CommercialDocumentLine::linesTVATotal(document.lines) * (amount / linesTTC) * 100) / 100
            : 0.0;
        const double ht = DocumentLines::boundedAmount(std::round(amount * 100) / 100 - tva);
        total += amount;
        text.append(csvField(dateText(entry.date()), true));
        text.append(QLatin1Char(';'));
        text.append(csvField(numberText(document), true));
        text.append(QLatin1Char(';'));
        text.append(csvField(clients.text(document), true));
        text.append(QLatin1Char(';'));
        text.append(csvField(natureText(document, true), true));
        text.append(QLatin1Char(';'));
        text.append(csvField(entry.paymentMethodLabel(), true));
        text.append(QLatin1Char(';'));
        text.append(amountText(ht));
        text.append(QLatin1Char(';'));
        text.append(amountText(tva));
        text.append(QLatin1Char(';'));
        text.append(amountText(amount));
        text.append(lineEnd);
    }
    text.append(QLatin1String(";;;;TOTAL;;;"));
    text.append(amountText(DocumentLines::boundedAmount(total)));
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
        page.showHeader = k == 0;
        page.showTotal = k == count - 1;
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<ExportAlert> writeCSV(const QString &path, const AccountingData &data, const QList<RecipeEntry> &entries)
{
    if (std::optional<ExportAlert> alert = noEntriesAlert(entries))
        return alert;
    if (const std::optional<QString> reason = writeFileAtomically(path, csvText(data, entries).toUtf8()))
        return writeFailedAlert(*reason);
    return std::nullopt;
}

} // namespace ReceiptsBookExport
