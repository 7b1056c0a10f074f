/*
 * Builds one fixed session in memory, with its records linked by small numbers. uuid(), date() and
 * media() turn a number or a name into an identifier, a time or a file URL, and full() assembles
 * the database from them, so that the same number always means the same record. In several lists
 * the first record is filled at length and a second one stops after its first few values, which
 * leaves the rest at their defaults. Nothing is shared between calls: each caller gets a database
 * of its own, to change as it likes.
 */
#pragma once

// A session that fills every field of every record, optional ones included,
// with texts that need escaping, non-ASCII letters and odd numbers.

#include "model/app_database.h"

namespace SampleDatabase {

// The number shows at both ends of the identifier: uuid(19) is
// a0000013-1234-4abc-8def-012345678913, 19 being 13 in hexadecimal. A failed comparison can thus
// be traced back to its record here.
inline QUuid uuid(int n)
{
    // The last byte wraps above 255, but the first group still tells the numbers apart. The 4 of
    // 4abc and the 8 of 8d keep the form of a version 4 UUID.
    return QUuid(uint(0xA0000000u + uint(n)), 0x1234, 0x4abc, 0x8d, 0xef, 0x01, 0x23, 0x45, 0x67, 0x89, uchar(n));
}

// A moment in March 2024: date(8, 5) is the 8th at 09:30:05. The day must lie between 1 and 31, as
// any other gives an invalid QDateTime instead of rolling over to the next month.
inline QDateTime date(int day, int seconds = 0)
{
    // Fixed to UTC, so the moment does not depend on the time zone of the machine.
    return QDateTime(QDate(2024, 3, day), QTime(9, 30, seconds), Qt::UTC);
}

// Only builds a URL: no file is created or looked for. The folder holds a space and an accented
// letter, so each URL made here has characters that its encoded form writes with percent signs,
// whatever the name.
inline QUrl media(const QString &name)
{
    return QUrl::fromLocalFile(QStringLiteral("/home/jeanne/.local/share/Velbra Zevi/Sessions/Média/") + name);
}

// Values are given by position, so their order must follow the declarations in the model. A field
// inserted in the middle of a record shifts all that come after it, and the compiler stays silent
// where the types still convert. New records need a number not yet used; 1 to 49 are taken. Some
// links lead nowhere: 13, 14, 21, 23 and 37 identify no record of this session.
inline AppDatabase full()
{
    AppDatabase db;
    // Kept in a variable because it is used twice: in the snapshot of the invoice and as the
    // settings of the session. Both therefore hold equal values.
    const CompanySettings company{
        QStringLiteral("Atelier « Zévi »"), QStringLiteral("Jeanne Martin"), QStringLiteral("EI"),
        QStringLiteral("123 456 789 00012"), QStringLiteral("3 rue des Lilas"), QStringLiteral("75020 Paris"),
        QStringLiteral("TVA non applicable, art. 293 B du CGI"), QStringLiteral("Pénalités : 3 × taux légal"),
        QStringLiteral("Ligne 1\nLigne 2\t\"citée\" \\ fin"), {QStringLiteral("additional"), QStringLiteral("latePenalty")},
        QStringLiteral("Banque"), QStringLiteral("FR76 3000 6000 0112 3456 7890 189"), QStringLiteral("AGRIFRPP"),
        QStringLiteral("J. Martin"), {QStringLiteral("Virement bancaire"), QStringLiteral("Lydia")},
        {{QStringLiteral("Lydia"), QStringLiteral("iphone")}}, QStringLiteral("Frais"), QStringLiteral("Retard 😀")};

    ClientItem client{uuid(1), ClientKind::professionnel, QStringLiteral("Anne"), QStringLiteral("Lefèvre"),
                      QStringLiteral("Studio Ø"), QStringLiteral("anne@example.org"), QStringLiteral("+33 6 00 00 00 00"),
                      QStringLiteral("notes\u0001contrôle"), media(QStringLiteral("client_photo_1.png")),
                      {CompanyContact{uuid(2), QStringLiteral("Paul"), QStringLiteral("Roux"), QStringLiteral("Gérant"),
                                      QStringLiteral("p@example.org"), QStringLiteral("01")}},
                      {uuid(3)}, QStringLiteral("1 place"), QString(), QStringLiteral("987")};
    db.clients = {client, ClientItem{uuid(4), ClientKind::particulier, QStringLiteral("jean"), QStringLiteral("dupont")}};

    // The price is text with a decimal comma, "120,50", and has to come back letter for letter,
    // not as the number 120.5.
    db.services = {ServiceItem{uuid(5), QStringLiteral("Logo"), QStringLiteral("Création"), QStringLiteral("120,50"),
                               QStringLiteral("n"), QStringLiteral("paintbrush"), {uuid(6)},
                               ServicePrestationType::prestationsCommercialesBIC},
                   ServiceItem{uuid(7), QStringLiteral("Conseil"), QString()}};

    // Linked to client 1, service 5 and tag 10, all defined in this function. The attachment's
    // file name has a space, which its URL may show as %20 while the name beside it must not.
    ProjectItem project{uuid(8), QStringLiteral("Site"), QStringLiteral("Réf. 42"), QStringLiteral("Client"),
                        QStringLiteral("En cours"), QStringLiteral("notes"), uuid(1), uuid(5),
                        media(QStringLiteral("project_photo.jpg")), QStringLiteral("globe"),
                        {ProjectEvent{uuid(9), QStringLiteral("Lancement"), date(1), QStringLiteral("Paris"), QStringLiteral("2 h")}},
                        {uuid(10)}, date(30), ProjectCompletionState::delivered,
                        {ProjectAttachment{uuid(11), QStringLiteral("brief final.pdf"), media(QStringLiteral("brief final.pdf")),
                                           ProjectAttachmentKind::document}},
                        {ProjectFilePath{uuid(12), QStringLiteral("Travaux"), ProjectFilePathType::folder,
                                         QStringLiteral("/home/jeanne/Travaux")}},
                        true, date(20), QString(), {uuid(13)}, {uuid(14)}, date(2)};
    db.projects = {project, ProjectItem{uuid(15), QStringLiteral("Perso"), QString(), QStringLiteral("Personnel"),
                                        QStringLiteral("À venir"), QString()}};

    // 100.1 has no exact binary form, while 12.5 and 2.5 do. The identifier 16 is used again by
    // the discount below.
    CommercialDocumentLine service{uuid(16), CommercialDocumentLineKind::service, QStringLiteral("Maquette"),
                                   QStringLiteral("3 pages"), 100.1, 20, false, uuid(5), false, std::nullopt,
                                   true, true, 12.5, 2.5, ServicePrestationType::ventesMarchandises};
    // Ends with 16, the identifier of the service line above: the two must be renumbered together.
    CommercialDocumentLine discount{uuid(17), CommercialDocumentLineKind::discount, QStringLiteral("Remise"),
                                    QString(), 10, 0, false, std::nullopt, true, uuid(16)};
    // The sum is 0.30000000000000004, not 0.3. Writing it with 15 significant digits gives 0.3,
    // which no longer compares equal; 17 digits bring back the same double.
    CommercialDocumentLine deposit{uuid(18), CommercialDocumentLineKind::deposit, QStringLiteral("Acompte"),
                                   QString(), 0.1 + 0.2, 0, false};
    // Status 20 is the tag « Payée » in invoiceStatuses, and is protected too. The snapshot takes
    // copies of the company and client above, so these have to be complete before this line. The
    // payment's second date has seconds, 09:30:05, which a format cut to the minute would lose.
    CommercialDocumentItem invoice{uuid(19), CommercialDocumentKind::invoice, CommercialDocumentSourceKind::importedPDF,
                                   uuid(20), QStringLiteral("F-2024-001"), date(5), date(6), date(7), 30, uuid(1),
                                   {uuid(8), uuid(15)}, uuid(21), media(QStringLiteral("devis.pdf")), QStringLiteral("notes"),
                                   QStringLiteral("À réception"), {service, discount, deposit},
                                   media(QStringLiteral("facture.pdf")), QStringLiteral("Espèces + Chèque"),
                                   {Encaissement{uuid(22), 50.25, date(8), QStringLiteral("Espèces"), true, date(8, 5), true}},
                                   DocumentSnapshot{date(9), company, client, media(QStringLiteral("invoice_logo.png"))},
                                   uuid(23), AcompteRefundStatus::kept};
    db.documents = {invoice,
                    CommercialDocumentItem{uuid(24), CommercialDocumentKind::quote, CommercialDocumentSourceKind::editor,
                                           std::nullopt, QStringLiteral("D-1"), date(3)}};

    // One characteristic, number 25, goes into the stock item, the wishlist item and the purchase.
    // The same identifier thus appears under three records, and cannot serve as a key for the
    // whole session.
    const StockCharacteristic size{uuid(25), QStringLiteral("Taille"), QStringLiteral("XL")};
    // The -3 must keep its sign, and the & and = of the address are plain text to be kept as they
    // are.
    db.stockItems = {StockItem{uuid(26), QStringLiteral("Papier"), media(QStringLiteral("stock_photo.png")),
                               QStringLiteral("doc"), {uuid(27)}, {uuid(28)}, {uuid(29)}, {uuid(30)}, -3,
                               QStringLiteral("https://example.org/papier?x=1&y=2"), QStringLiteral("n"), {size}},
                     StockItem{uuid(31), QStringLiteral("Encre")}};
    db.purchaseWishlistItems = {PurchaseWishlistItem{uuid(32), QStringLiteral("Imprimante"), std::nullopt,
                                                     QStringLiteral("printer"), {uuid(27)}, {uuid(29)}, 1,
                                                     PurchaseWishlistStatus::bought, QString(), QString(), {size}}};
    // Refers to stock item 26 and wishlist item 32 above. 1e-3 and 12.345 are to be compared as
    // numbers: 0.001 is the same value in other letters.
    db.accountingPurchases = {AccountingPurchaseItem{uuid(33), uuid(26), uuid(32), QStringLiteral("Ramette"), 4,
                                                     QStringLiteral("Fournisseur"), {size}, 10.0, 2.5, 1e-3, 12.345,
                                                     QStringLiteral("n"), date(10), {uuid(29)}, {uuid(27)}, {uuid(28)}, {uuid(30)}}};
    // The four stock lists refer to one another: category 27 and sub-tag 30 name tag 29, and
    // sub-category 28 names category 27. Removing one of them leaves links to it in the others,
    // and in the items above.
    db.stockCategories = {StockCategoryItem{uuid(27), QStringLiteral("Papeterie"), {uuid(29)}}};
    db.stockSubCategories = QList<StockSubCategoryItem>{StockSubCategoryItem{uuid(28), QStringLiteral("A4"), {uuid(27)}}};
    db.stockSubTags = QList<StockSubTag>{StockSubTag{uuid(30), QStringLiteral("Recyclé"), {uuid(29)}, TagColorOption::mint}};
    db.stockTags = {TagItem{uuid(29), QStringLiteral("Bureau"), TagColorOption::brown}};
    db.stockSettings = StockSettings{5, 1, QStringLiteral("Rayons"), QStringLiteral("Sous-rayons"), QStringLiteral("Étiquettes"),
                                     QStringLiteral("Sous-étiquettes")};
    db.projectTags = {TagItem{uuid(10), QStringLiteral("Web"), TagColorOption::blue}};
    // An empty list with its type spelled out. For a std::optional member, a bare {} would mean no
    // value at all, which is not the same as a list with nothing in it.
    db.clientProjectTags = QList<TagItem>{};
    db.personalProjectTags = QList<TagItem>{TagItem{uuid(34), QStringLiteral("Perso"), TagColorOption::pink}};
    db.clientTags = {TagItem{uuid(3), QStringLiteral("Fidèle"), TagColorOption::green}};
    db.serviceTags = {TagItem{uuid(6), QStringLiteral("Graphisme"), TagColorOption::purple}};
    db.quoteStatuses = {TagItem{uuid(35), QStringLiteral("Envoyé"), TagColorOption::orange}};
    db.invoiceStatuses = {TagItem{uuid(20), QStringLiteral("Payée"), TagColorOption::green}};
    // Holds the status texts of both projects, which refer to them by name and not by identifier;
    // projectTypeOptions does the same for their types.
    db.projectStatusOptions = {QStringLiteral("En cours"), QStringLiteral("À venir")};
    db.projectStatuses = QList<TagItem>{TagItem{uuid(36), QStringLiteral("En cours"), TagColorOption::yellow}};
    // A QSet has no fixed order, and two entries are enough for it to show: compare as sets, or
    // sort first. 37 matches no tag in projectStatuses.
    db.protectedProjectStatusIDs = QSet<QUuid>{uuid(36), uuid(37)};
    db.protectedQuoteStatusIDs = QSet<QUuid>{};
    db.protectedInvoiceStatusIDs = QSet<QUuid>{uuid(20)};
    db.projectTypeOptions = {QStringLiteral("Client"), QStringLiteral("Personnel")};

    // A reference, so the lines below write into db itself; a copy would be lost on return.
    AppPreferences &p = db.preferences;
    p.appearanceMode = AppAppearanceMode::light;
    p.customManagerLogoURL = media(QStringLiteral("logo.png"));
    p.appPassword = QStringLiteral("9f8f60264a92a01d2fe69c38d4d41e0760795e47a187fcc9762d21e1f6ef75f2");
    p.invoiceLogoURL = media(QStringLiteral("invoice_logo.png"));
    p.sidebarMenuItems = SidebarMenuItemConfig::defaultItems();
    // Needs the default items set just before, and at least three of them, since indexing a QList
    // does not grow it. This entry then differs from the defaults, so falling back to them does
    // not go unnoticed.
    p.sidebarMenuItems[2].isEnabled = false;
    p.searchSettings = SearchSettings{true, {SearchScopeField::notes, SearchScopeField::linkedClient}};
    // 24 is the quote in db.documents, and 22 on the next line is the payment inside the invoice.
    p.recipeBookExcludedIDs = {uuid(24)};
    p.recipeBookExcludedEncaissementIDs = {uuid(22)};
    p.externalToolsAccessCode = QStringLiteral("1234");
    p.calendarDisabledCategories = {QStringLiteral("Projets")};
    p.calendarICloudCalendarID = QStringLiteral("cal-1");
    p.calendarLastSyncDate = date(11);
    p.calendarSyncError = QString();
    p.calendarFilterOrder = {QStringLiteral("URSSAF")};
    p.calendarHiddenFilters = {QStringLiteral("Achats")};
    p.tutorialShouldShowIntro = true;
    p.tutorialCompletedSections = {QStringLiteral("clients")};
    p.tutorialNeverShow = true;

    db.companySettings = company;
    db.storagePreferences = StoragePreferences{QUrl::fromLocalFile(QStringLiteral("/media/cle USB")), true};
    db.accountingRecipeSettings = AccountingRecipeSettings{QStringLiteral("Atelier"), QStringLiteral("J. M."), QStringLiteral("EI"),
                                                           QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("b"),
                                                           QStringLiteral("Livre des recettes"), QStringLiteral("Télécharger")};
    db.externalTools = QList<ExternalTool>{ExternalTool{uuid(38), QStringLiteral("Figma"), media(QStringLiteral("tool_logo.png")),
                                                        QStringLiteral("icon_figma"), QStringLiteral("jeanne"),
                                                        QStringLiteral("p@ss\"word"), QStringLiteral("figma.com"),
                                                        QString(), {uuid(39)}, date(12)}};
    db.externalToolTags = QList<TagItem>{TagItem{uuid(39), QStringLiteral("Design"), TagColorOption::red}};
    // Filled by name, unlike most records here: the fields not mentioned keep their defaults, and
    // the order of the lines is free.
    URSSAFSettings settings;
    settings.regime = URSSAFRegime::bnc;
    settings.versementLiberatoire = true;
    settings.versementLiberatoireBNCRate = 3.4;
    settings.declarationFrequency = URSSAFDeclarationFrequency::monthly;
    settings.summaryShowNet = false;
    settings.summaryCardCustomTitles = {{QStringLiteral("ca_label"), QStringLiteral("CA")}};
    // The last day a month can have, and one that April or February lacks.
    settings.declarationDayOfMonth = 31;
    db.urssafSettings = settings;
    // The numbers 1 to 7 are all different, so two neighbouring fields swapped on the way give a
    // mismatch instead of passing by chance.
    db.urssafDeclarations = QList<URSSAFDeclaration>{
        URSSAFDeclaration{uuid(40), 2024, 3, URSSAFDeclarationFrequency::monthly, 1, 2, 3, 4, 5, 6, 7, true, date(13),
                          true, date(14), QStringLiteral("n"), date(15), media(QStringLiteral("urssaf_decl.pdf")),
                          media(QStringLiteral("urssaf_pay.pdf")), true}};
    // The first pause has both its dates, 17 and 18; the second has only the 19th and leaves the
    // rest at its default, so both forms are present.
    db.recurringPurchases = QList<RecurringPurchase>{
        RecurringPurchase{uuid(41), QStringLiteral("Adobe"), QStringLiteral("CC"), 59.99, RecurringFrequency::yearly,
                          date(16), date(1), false, QStringLiteral("adobe.com"), QStringLiteral("n"), date(1),
                          media(QStringLiteral("recurring_logo.png")), QStringLiteral("icon_adobe"),
                          {RecurringPausePeriod{uuid(42), date(17), date(18)}, RecurringPausePeriod{uuid(43), date(19)}},
                          15, {ExceptionalPaymentDate{uuid(44), date(1), date(2)}}, {DebitDayEntry{date(20), 5}},
                          date(28), {uuid(45)}}};
    db.recurringPurchaseTags = QList<TagItem>{TagItem{uuid(45), QStringLiteral("Logiciel"), TagColorOption::gray}};
    CustomCalendarEvent event;
    event.id = uuid(46);
    event.title = QStringLiteral("Salon");
    event.notes = QStringLiteral("n");
    event.date = date(21);
    event.isAllDay = true;
    event.customTagID = uuid(47);
    event.location = QStringLiteral("Lyon");
    event.alertMinutes = 0;
    event.recurrence = QStringLiteral("yearly");
    event.linkedClientIDs = {uuid(1)};
    event.linkedProjectIDs = {uuid(8)};
    event.linkedDocumentIDs = {uuid(19)};
    event.createdAt = date(21);
    db.customCalendarEvents = QList<CustomCalendarEvent>{event};
    db.customCalendarTags = QList<CustomCalendarTag>{CustomCalendarTag{uuid(47), QStringLiteral("Salons"), QStringLiteral("#FF8800")}};
    // The first key ends with the first group of uuid(19), the invoice, in capitals. It is plain
    // text: renumbering the invoice does not change it. The second key has quotes and an accent,
    // so keys need escaping as much as values do.
    db.notificationStates = QMap<QString, NotificationState>{
        {QStringLiteral("invoiceLate-A0000013"), NotificationState{date(22), true, false, date(23)}},
        {QStringLiteral("stockLow \"clé\""), NotificationState{std::nullopt, false, true, std::nullopt}}};
    db.sessionName = QStringLiteral("Atelier Zévi");
    db.securityQuestions = QList<SecurityQuestion>{SecurityQuestion{uuid(48), QStringLiteral("Ville ?"),
                                                                    QStringLiteral("2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae")}};
    // The length is needed: without it the array would stop at the zero byte and keep 8 bytes of
    // 10. The last byte, ff, never occurs in UTF-8, so the data cannot pass through a text
    // conversion unchanged.
    db.sessionProfilePhotoData = QByteArray("\x89PNG\r\n\x1a\n\x00\xff", 10);
    db.sessionProfileImageName = QStringLiteral("person.crop.circle");
    db.sessionID = uuid(49);
    // Three cases: 1000 equal bytes, a key with a folder and a space, and an entry without bytes.
    // The last must still be found by its key, so test for the key and not for the size of its
    // data.
    db.embeddedMedia = QMap<QString, QByteArray>{{QStringLiteral("client_photo_1.png"), QByteArray(1000, 'x')},
                                                 {QStringLiteral("dossier/brief final.pdf"), QByteArray("%PDF", 4)},
                                                 {QStringLiteral("vide.bin"), QByteArray()}};
    return db;
}

} // namespace SampleDatabase
