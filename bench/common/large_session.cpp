// The large session of the benchmarks: 2,000 clients, 500 activities, 5,000
// documents of 8 lines with payments, 3,000 purchases, 800 stock products
// and 300 media of 100 KiB. The same session on every run (fixed seed).
// Then a session of invoices as a working one holds them (invoices()).

#include "large_session.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

// Every draw moves this one generator on, so a draw added, removed or moved changes all the values
// drawn after it. Nothing reseeds it: a second generate() in the same process goes on from where
// the first stopped and gives other ids, texts and dates.
QRandomGenerator rng(20240305);

QUuid newId()
{
    // Eleven draws make one id. The masks set the version (4) and variant bits of a random UUID: a
    // draw of 0xabcd in the third field becomes 0x4bcd.
    return QUuid(rng.generate(), quint16(rng.generate()), quint16(0x4000 | (rng.generate() & 0x0fff)),
                 uchar(0x80 | (rng.generate() & 0x3f)), uchar(rng.generate()), uchar(rng.generate()),
                 uchar(rng.generate()), uchar(rng.generate()), uchar(rng.generate()), uchar(rng.generate()),
                 uchar(rng.generate()));
}

QDateTime someDate()
{
    // Whole seconds in UTC over 1,095 days from a fixed start, the upper end excluded. The clock
    // is not read, so these dates stay put from run to run, unlike those of invoices().
    return QDateTime::fromSecsSinceEpoch(1672531200 + qint64(rng.bounded(3 * 365 * 86400)), Qt::UTC);
}

// Takes one draw per word, and the same word can come twice. A count of 0 gives an empty text; the
// list must not be empty, since at() needs a valid index.
QString pick(const QStringList &words, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(words.at(rng.bounded(int(words.size()))));
    return out.join(QLatin1Char(' '));
}

// The first six also name the stock tags in generate(), so the list needs at least that many.
const QStringList words = {
    QStringLiteral("création"), QStringLiteral("site"), QStringLiteral("vitrine"), QStringLiteral("maquette"),
    QStringLiteral("réunion"), QStringLiteral("développement"), QStringLiteral("logo"), QStringLiteral("impression"),
    QStringLiteral("conseil"), QStringLiteral("déplacement"), QStringLiteral("atelier"), QStringLiteral("prestation"),
    QStringLiteral("été"), QStringLiteral("hiver"), QStringLiteral("livraison"), QStringLiteral("photo"),
};
const QStringList firstNames = {QStringLiteral("Jeanne"), QStringLiteral("Éloïse"), QStringLiteral("Paul"),
                                QStringLiteral("Hélène"), QStringLiteral("Marc"), QStringLiteral("Zoé")};
const QStringList lastNames = {QStringLiteral("Martin"), QStringLiteral("Lefèvre"), QStringLiteral("Dupont"),
                               QStringLiteral("Roux"), QStringLiteral("Garçon"), QStringLiteral("Nguyen")};

// Only the text of a path: nothing here opens or creates the file. Its last part is what matches a
// key of embeddedMedia.
QUrl mediaUrl(const QString &name)
{
    return QUrl::fromLocalFile(QStringLiteral("/home/jeanne/.local/share/Velbra Zevi/Sessions/Media/") + name);
}

} // namespace

namespace LargeSession {

// Clients come first, then activities, then documents, because each step picks from the ids of
// those before it. The statuses are left for addStatuses(), and the stock ends the sequence of
// draws.
AppDatabase generate()
{
    AppDatabase db;
    QList<QUuid> clientIds, projectIds;
    for (int i = 0; i < 2000; ++i) {
        ClientItem c;
        c.id = newId();
        // The same test on i decides the kind, the company name and the contacts below, so the
        // three must change together: clients 0, 3, 6 and so on are the professional ones.
        c.kind = i % 3 ? ClientKind::particulier : ClientKind::professionnel;
        c.firstName = firstNames.at(i % firstNames.size());
        // The 6 is the size of firstNames: the last name moves on once every first name has been
        // used, which gives 36 different pairs before client 36 repeats client 0.
        c.lastName = lastNames.at((i / 6) % lastNames.size());
        c.company = i % 3 ? QString() : QStringLiteral("Société %1").arg(i);
        c.email = QStringLiteral("client%1@example.org").arg(i);
        c.phone = QStringLiteral("+33 6 12 34 %1").arg(i, 4, 10, QLatin1Char('0'));
        c.notes = pick(words, 8);
        // 500 clients name a photo (0, 4, 8 up to 1996). The media made further down hold the
        // bytes for the first 300 of them, up to client 1196.
        if (i % 4 == 0)
            c.photoURL = mediaUrl(QStringLiteral("client_photo_%1.jpg").arg(i));
        if (i % 3 == 0)
            c.contacts = {CompanyContact{newId(), QStringLiteral("Anne"), QStringLiteral("Roux"), QStringLiteral("Gérante"),
                                         QStringLiteral("anne@example.org"), QStringLiteral("01 02 03 04 05")}};
        c.tagIDs = {newId()};
        c.addressLine1 = QStringLiteral("%1 rue des Lilas").arg(i);
        c.addressLine2 = QStringLiteral("75020 Paris");
        c.siret = QStringLiteral("123 456 789 %1").arg(i, 5, 10, QLatin1Char('0'));
        clientIds.append(c.id);
        db.clients.append(c);
    }
    for (int i = 0; i < 500; ++i) {
        ProjectItem p;
        p.id = newId();
        p.title = pick(words, 3);
        p.info = pick(words, 5);
        p.type = QStringLiteral("Client");
        p.status = QStringLiteral("En cours");
        p.notes = pick(words, 20);
        // Activity i belongs to client i, without a modulo, so there must be no more activities
        // than clients.
        p.linkedClientID = clientIds.at(i);
        p.iconName = QStringLiteral("briefcase");
        // Values inside braces are evaluated from left to right, so the id, the title and the date
        // are drawn in a fixed order.
        for (int e = 0; e < 4; ++e)
            p.events.append(ProjectEvent{newId(), pick(words, 2), someDate(), QStringLiteral("Paris"), QStringLiteral("2 h")});
        p.tagIDs = {newId(), newId()};
        // Drawn before the start date and independently of it, so an activity can end before it
        // starts. Swapping the two would exchange their values.
        p.endDate = someDate();
        p.attachments = {ProjectAttachment{newId(), QStringLiteral("brief.pdf"), mediaUrl(QStringLiteral("brief-%1.pdf").arg(i)),
                                           ProjectAttachmentKind::document}};
        p.filePaths = {ProjectFilePath{newId(), QStringLiteral("Travaux"), ProjectFilePathType::folder,
                                       QStringLiteral("/home/jeanne/Travaux/%1").arg(i)}};
        p.startDate = someDate();
        projectIds.append(p.id);
        db.projects.append(p);
    }
    for (int i = 0; i < 5000; ++i) {
        CommercialDocumentItem d;
        d.id = newId();
        // Even positions are quotes and odd ones invoices. The calendar benchmark relies on it
        // when it links an invoice to the document just before it.
        d.kind = i % 2 ? CommercialDocumentKind::invoice : CommercialDocumentKind::quote;
        // A placeholder that matches no status; addStatuses() replaces it.
        d.statusID = newId();
        d.number = QStringLiteral("F-2024-%1").arg(i, 4, 10, QLatin1Char('0'));
        d.issueDate = someDate();
        d.validityDate = someDate();
        d.dueDays = 30;
        // Both counts are even, so i keeps its parity through the modulo: a given client, or
        // activity, has only quotes or only invoices. The client is not always the activity's own:
        // document 500 has client 500 but activity 0, which belongs to client 0.
        d.clientID = clientIds.at(i % clientIds.size());
        d.linkedProjectIDs = {projectIds.at(i % projectIds.size())};
        d.notes = pick(words, 6);
        d.paymentTerms = QStringLiteral("Paiement à réception");
        for (int l = 0; l < 8; ++l) {
            CommercialDocumentLine line;
            line.id = newId();
            line.kind = l == 6 ? CommercialDocumentLineKind::discount
                      : l == 7 ? CommercialDocumentLineKind::deposit
                               : CommercialDocumentLineKind::service;
            line.title = pick(words, 3);
            line.details = pick(words, 10);
            // From 0.00 to 999.99. Dividing by 100.0 rather than 100 keeps the cents.
            line.priceTTC = rng.bounded(100000) / 100.0;
            line.tvaRate = 20;
            line.linkedServiceID = newId();
            line.quantity = 1 + rng.bounded(5);
            d.lines.append(line);
        }
        // The amounts are drawn without regard to the total of the lines, so payments and total
        // need not agree.
        for (int e = 0; e < 2; ++e)
            d.encaissements.append(Encaissement{newId(), rng.bounded(50000) / 100.0, someDate(), QStringLiteral("Virement bancaire"),
                                                e == 0, someDate(), false});
        d.paymentMethod = QStringLiteral("Virement bancaire");
        db.documents.append(d);
    }
    for (int i = 0; i < 3000; ++i) {
        AccountingPurchaseItem a;
        a.id = newId();
        a.customProductName = pick(words, 3);
        a.quantity = 1 + rng.bounded(10);
        a.supplier = QStringLiteral("Fournisseur %1").arg(i % 40);
        a.characteristics = {StockCharacteristic{newId(), QStringLiteral("Couleur"), QStringLiteral("Bleu")}};
        a.priceHT = rng.bounded(10000) / 100.0;
        a.unitPrice = rng.bounded(1000) / 100.0;
        a.priceTTC = rng.bounded(12000) / 100.0;
        a.notes = pick(words, 5);
        a.purchaseDate = someDate();
        a.tagIDs = {newId()};
        a.categoryIDs = {newId()};
        db.accountingPurchases.append(a);
    }
    // These lists hold the very texts given to the activities above, "En cours" and "Client".
    db.projectStatusOptions = {QStringLiteral("En cours"), QStringLiteral("Terminé")};
    db.projectTypeOptions = {QStringLiteral("Client"), QStringLiteral("Personnel")};
    db.companySettings.displayName = QStringLiteral("Atelier");
    db.preferences.sidebarMenuItems = SidebarMenuItemConfig::defaultItems();
    db.sessionID = newId();
    db.sessionName = QStringLiteral("Banc d'essai");
    QMap<QString, QByteArray> media;
    for (int i = 0; i < 300; ++i) { // 300 × 100 KiB ≈ 30 MB
        QByteArray bytes(100 * 1024, Qt::Uninitialized);
        // The range is counted in 32-bit words, 25,600 for 100 KiB. The buffer starts
        // uninitialised, so its size must stay a multiple of 4 or the last bytes would keep
        // whatever they held. Random bytes hardly compress, which keeps the session heavy.
        rng.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        // Multiplying by 4 gives the names of the clients that have a photo: media 299 belongs to
        // client 1196.
        media.insert(QStringLiteral("client_photo_%1.jpg").arg(i * 4), bytes);
    }
    db.embeddedMedia = media;

    // The stock, drawn after everything else so that the records above stay
    // those of earlier runs: categories, sub-categories and tags, 800
    // products, and a third of the purchases bought for one of them.
    const QStringList categoryNames = {QStringLiteral("Papeterie"), QStringLiteral("Encres"), QStringLiteral("Cadres"),
                                       QStringLiteral("Tirages"), QStringLiteral("Matériel photo"),
                                       QStringLiteral("Emballages"), QStringLiteral("Textile"), QStringLiteral("Divers")};
    QList<StockSubCategoryItem> subCategories;
    for (const QString &name : categoryNames) {
        const QUuid categoryID = newId();
        db.stockCategories.append(StockCategoryItem{categoryID, name, {}});
        for (int s = 0; s < 3; ++s)
            subCategories.append(StockSubCategoryItem{newId(), QStringLiteral("%1 %2").arg(name).arg(s + 1), {categoryID}});
    }
    db.stockSubCategories = subCategories;
    for (int t = 0; t < 6; ++t)
        db.stockTags.append(TagItem{newId(), words.at(t), TagColorOption::blue});
    for (int i = 0; i < 800; ++i) {
        StockItem item;
        item.id = newId();
        item.title = pick(words, 3);
        item.iconName = QStringLiteral("shippingbox");
        const int category = rng.bounded(int(db.stockCategories.size()));
        item.categoryIDs = {db.stockCategories.at(category).id};
        // Relies on the sub-categories being stored three by three in the order of the categories:
        // category 2 owns positions 6 to 8.
        item.subCategoryIDs = {subCategories.at(category * 3 + rng.bounded(3)).id};
        item.tagIDs = {db.stockTags.at(rng.bounded(int(db.stockTags.size()))).id};
        // One product in five keeps the default quantity, and takes no draw for it.
        if (i % 5)
            item.quantity = rng.bounded(40);
        item.orderURL = QStringLiteral("https://fournisseur.example.org/produit/%1").arg(i);
        item.notes = pick(words, 6);
        item.characteristics = {StockCharacteristic{newId(), QStringLiteral("Couleur"), QStringLiteral("Bleu")},
                                StockCharacteristic{newId(), QStringLiteral("Format"), QStringLiteral("A4")}};
        db.stockItems.append(item);
    }
    for (int i = 0; i < db.accountingPurchases.size(); i += 3)
        db.accountingPurchases[i].linkedStockID = db.stockItems.at(rng.bounded(int(db.stockItems.size()))).id;
    return db;
}

QUuid numberedId(int kind, int n)
{
    // Draws nothing, so an id can be worked out again anywhere from its two numbers: kind 3 and n
    // 10 give 0000000a-0003-4000-8000-000000000001. Two sets of records in one session need
    // different kinds, or their ids collide.
    return QUuid(uint(n), ushort(kind), 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 1);
}

// Meant to run once, after generate(): it appends, so a second call would add the same ids again.
void addStatuses(AppDatabase &db)
{
    const QStringList quoteNames{"Brouillon", "Envoyé", "Accepté", "Refusé"};
    const QStringList invoiceNames{"Brouillon", "Envoyée", "Payé", "En retard"};
    for (int i = 0; i < 4; ++i) {
        db.quoteStatuses.append(TagItem{numberedId(1, i), quoteNames.at(i), TagColorOption::blue});
        db.invoiceStatuses.append(TagItem{numberedId(2, i), invoiceNames.at(i), TagColorOption::green});
    }
    for (int i = 0; i < db.documents.size(); ++i) {
        CommercialDocumentItem &d = db.documents[i];
        // The kinds 1 and 2 must be those of the lists filled above. With generate()'s
        // alternation, quotes get only statuses 0 and 2, and invoices only 1 and 3.
        d.statusID = numberedId(d.kind == CommercialDocumentKind::quote ? 1 : 2, i % 4);
    }
}

// Uses no random draw: everything follows from i, count and the current time, so ids and amounts
// repeat from run to run while the dates move with the day. Small counts still get 20 clients and
// 10 activities.
AppDatabase invoices(int count)
{
    AppDatabase db;
    db.sessionID = numberedId(20, 0);
    db.sessionName = QStringLiteral("Factures");
    db.companySettings.displayName = QStringLiteral("Atelier");
    db.preferences.sidebarMenuItems = SidebarMenuItemConfig::defaultItems();
    db.projectStatusOptions = {QStringLiteral("En cours"), QStringLiteral("Terminé")};
    db.projectTypeOptions = {QStringLiteral("Client"), QStringLiteral("Personnel")};
    const QStringList quoteNames{"Brouillon", "Envoyé", "Accepté", "Refusé"};
    const QStringList invoiceNames{"Brouillon", "Envoyée", "Payé", "En retard"};
    for (int i = 0; i < 4; ++i) {
        db.quoteStatuses.append(TagItem{numberedId(21, i), quoteNames.at(i), TagColorOption(i % 4)});
        db.invoiceStatuses.append(TagItem{numberedId(22, i), invoiceNames.at(i), TagColorOption((i + 1) % 4)});
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const int clients = std::max(20, count / 10);
    QMap<QString, QByteArray> media;
    for (int i = 0; i < clients; ++i) {
        ClientItem c;
        c.id = numberedId(23, i);
        c.kind = i % 3 ? ClientKind::particulier : ClientKind::professionnel;
        c.firstName = firstNames.at(i % firstNames.size());
        c.lastName = QStringLiteral("%1 %2").arg(lastNames.at((i / 6) % lastNames.size())).arg(i);
        c.company = i % 3 ? QString() : QStringLiteral("Société %1").arg(i);
        c.email = QStringLiteral("client%1@example.org").arg(i);
        c.phone = QStringLiteral("+33 6 12 34 %1").arg(i % 10000, 4, 10, QLatin1Char('0'));
        c.addressLine1 = QStringLiteral("%1 rue des Lilas").arg(i % 200);
        c.addressLine2 = QStringLiteral("75020 Paris");
        if (i % 8 == 0) {
            const QString name = QStringLiteral("client_photo_%1.jpg").arg(i);
            c.photoURL = mediaUrl(name);
            QByteArray bytes(8 * 1024, Qt::Uninitialized);
            // A pattern that repeats every 256 bytes, so these photos compress well, unlike the
            // random media of generate().
            for (qsizetype b = 0; b < bytes.size(); ++b)
                bytes[b] = char((b * 31 + i) & 0xff);
            media.insert(name, bytes);
        }
        db.clients.append(c);
    }
    db.embeddedMedia = media;
    const int projects = std::max(10, count / 20);
    for (int i = 0; i < projects; ++i) {
        ProjectItem p;
        p.id = numberedId(24, i);
        p.title = QStringLiteral("Activité %1").arg(i);
        p.info = QStringLiteral("Refonte du site");
        p.type = QStringLiteral("Client");
        p.status = i % 3 ? QStringLiteral("En cours") : QStringLiteral("Terminé");
        p.iconName = QStringLiteral("briefcase");
        p.linkedClientID = db.clients.at(i % clients).id;
        p.startDate = now.addDays(-(i % 700));
        db.projects.append(p);
    }
    // Over two years, the newest first as they are added.
    const auto issued = [&](int i) { return now.addSecs(-qint64(i) * 730 * 86400 / std::max(1, count)); };
    QUuid lastQuote;
    for (int i = 0; i < count; ++i) {
        CommercialDocumentItem d;
        d.id = numberedId(25, i);
        const bool quote = i % 5 == 0;
        d.kind = quote ? CommercialDocumentKind::quote : CommercialDocumentKind::invoice;
        d.number = QStringLiteral("%1-%2").arg(quote ? "D" : "F").arg(i, 6, 10, QLatin1Char('0'));
        // Document 0 is dated now and the others go back evenly: with a count of 1,000, document
        // 500 is 365 days old.
        d.issueDate = issued(i);
        d.dueDays = 30;
        d.validityDate = d.issueDate.addDays(30);
        d.clientID = db.clients.at(i % clients).id;
        if (i % 2)
            d.linkedProjectIDs = {db.projects.at(i % projects).id};
        d.paymentTerms = QStringLiteral("Paiement à 30 jours");
        d.notes = i % 4 ? QString() : QStringLiteral("Livraison des maquettes et reprise des textes");
        const int lines = 3 + i % 3;
        for (int l = 0; l < lines; ++l) {
            CommercialDocumentLine line;
            // Each document owns eight line ids, from i * 8. The 3 to 5 ordinary lines take the
            // first ones, a late fee takes 6 and a deposit 7, so a sixth ordinary line still fits
            // but a seventh would clash with the fee.
            line.id = numberedId(26, i * 8 + l);
            line.title = QStringLiteral("Prestation %1").arg(l + 1);
            line.details = l == 0 ? QStringLiteral("Création et mise en page") : QString();
            line.priceTTC = 80 + (i * 7 + l * 13) % 400;
            line.quantity = 1 + l % 3;
            line.tvaRate = 20;
            d.lines.append(line);
        }
        if (quote) {
            // Quotes fall on multiples of 5, so i / 5 is the quote's rank and the four statuses
            // follow in turn; i % 4 would serve the invoices below.
            d.statusID = db.quoteStatuses.at((i / 5) % 4).id;
            lastQuote = d.id;
            db.documents.append(d);
            // A quote has no payments, so it is added here and skips the rest.
            continue;
        }
        // Here i - 1 is a multiple of 10, hence a quote, and lastQuote holds it: invoice 11 is
        // linked to quote 10. Quotes 5, 15, 25 and so on stay without an invoice.
        if (i % 10 == 1 && !lastQuote.isNull())
            d.linkedQuoteID = lastQuote;
        // Taken before a fee or a deposit line is added, so the shares below are computed from the
        // ordinary lines alone.
        const double net = d.netTotal();
        // More than 15 days past the 30-day term.
        const bool late = d.issueDate.daysTo(now) > 45;
        const QDateTime paid = d.issueDate.addDays(10 + i % 25);
        switch (i % 4) {
        case 0: // nothing paid: a draft, sent, or late
            // For recent invoices, number 8 is a draft and number 4 is sent; an older one is late
            // whatever its number.
            d.statusID = db.invoiceStatuses.at(late ? 3 : (i % 8 == 0 ? 0 : 1)).id;
            if (late && i % 3 == 0) {
                CommercialDocumentLine fee;
                fee.id = numberedId(26, i * 8 + 6);
                fee.title = QStringLiteral("Frais de retard");
                fee.details = QStringLiteral("Pénalités de retard de paiement");
                fee.priceTTC = 40;
                d.lines.append(fee);
            }
            break;
        case 1: // a partial payment
            d.statusID = db.invoiceStatuses.at(late ? 3 : 1).id;
            // Multiplying by 40 and then dividing by 100 rounds 40 % to the cent: 250.55 gives
            // 100.22. Payment ids go three to a document, from i * 3.
            d.encaissements = {Encaissement{numberedId(27, i * 3), std::round(net * 40) / 100, paid,
                                            QStringLiteral("Virement bancaire"), false, paid, false}};
            break;
        case 2: // paid in two payments
            d.statusID = db.invoiceStatuses.at(2).id;
            // The second amount is what remains rather than another rounded half, so the two add
            // up to the net total.
            d.encaissements = {Encaissement{numberedId(27, i * 3), std::round(net * 50) / 100, paid,
                                            QStringLiteral("Chèque"), false, paid, false},
                               Encaissement{numberedId(27, i * 3 + 1), net - std::round(net * 50) / 100,
                                            paid.addDays(15), QStringLiteral("Virement bancaire"), false,
                                            paid.addDays(15), false}};
            d.encaissementDate = paid.addDays(15);
            break;
        default: { // a deposit, then the rest
            CommercialDocumentLine deposit;
            deposit.id = numberedId(26, i * 8 + 7);
            deposit.kind = CommercialDocumentLineKind::deposit;
            deposit.title = QStringLiteral("Acompte");
            deposit.priceTTC = std::round(net * 30) / 100;
            d.lines.append(deposit);
            d.statusID = db.invoiceStatuses.at(2).id;
            // The first payment settles the deposit on the day of issue. The second calls
            // netTotal() again, now that the deposit line is in the document, instead of using
            // net.
            d.encaissements = {Encaissement{numberedId(27, i * 3), deposit.priceTTC, d.issueDate,
                                            QStringLiteral("Virement bancaire"), true, d.issueDate, false},
                               Encaissement{numberedId(27, i * 3 + 2), d.netTotal(), paid,
                                            QStringLiteral("Carte bancaire"), false, paid, false}};
            d.encaissementDate = paid;
            break;
        }
        }
        // Comes after the switch, which fills the payments. An invoice with none gets no method;
        // the others take that of their first payment.
        d.paymentMethod = d.encaissements.isEmpty() ? std::optional<QString>() : d.encaissements.first().paymentMethod;
        db.documents.append(d);
    }
    return db;
}

} // namespace LargeSession
