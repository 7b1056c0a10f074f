/*
 * Builds in memory one complete, fictional session for a small design business, with cross-linked
 * clients, services, projects, documents, stock, purchases and calendar entries. Identifiers are
 * hashed from short text keys and dates are offsets from a given day, so two runs for the same day
 * give the same identifiers and dates. Records are filled in dependency order: statuses and tags
 * come first, then clients and services, then projects, then the documents that point at them.
 * Projects and documents refer to each other, so the projects are completed once the documents
 * exist.
 */
#include "sample_session.h"

#include "store/session_rules.h"


namespace {

// A version 5 UUID is a hash of namespace and name, so the same key yields the same identifier on
// each call and each run. Two records given the same key would therefore collide: keys must be
// unique across the session, which is why they carry prefixes such as "q-", "i-" or "client-". A
// later line may also call this again with a known key instead of keeping the record at hand.
QUuid id(const QString &name)
{
    // Part of the input of every hash: changing this value changes all the identifiers of the
    // session at once. Being static, it is parsed on the first call only.
    static const QUuid ns(QStringLiteral("{6b1d3f0e-2c55-4e5a-9a0b-0c0ffee5a11e}"));
    return QUuid::createUuidV5(ns, name);
}

// The key feeds the identifier only and is not stored, so a tag can be renamed or recoloured
// without breaking the records that refer to it. Changing the key does break that continuity
// between two generated sessions.
TagItem tag(const QString &key, const QString &name, TagColorOption color)
{
    return TagItem{id(key), name, color};
}

// Linear search by name, giving the identifier that a document stores. A name that isn't found
// does not fail: the first status of the list is returned, so a misspelt "Payé" would silently
// turn the invoice into "Brouillon". An empty list gives a null identifier.
QUuid statusNamed(const QList<TagItem> &statuses, const QString &name)
{
    // Both names go through the same folding, so the comparison follows the rule of SessionRules
    // and not plain string equality. If two statuses fold to the same text, the first in list
    // order wins.
    for (const TagItem &status : statuses) {
        if (SessionRules::foldedName(status.name) == SessionRules::foldedName(name))
            return status.id;
    }
    // The emptiness test has to come first, since first() requires a list with at least one
    // element.
    return statuses.isEmpty() ? QUuid() : statuses.first().id;
}

// Builds a line from its unit price and quantity: 95 with a quantity of 2 stands for 190, not 95.
// The line's kind and prestationType are left at their defaults, so deposits and discounts are
// built by hand below, and a line that sells goods has to be adjusted afterwards. Without a
// service argument, the line is free text with no link to the catalogue.
CommercialDocumentLine serviceLine(const QString &key, const QString &title, const QString &details, double price,
                                   double quantity, const std::optional<QUuid> &service = std::nullopt)
{
    CommercialDocumentLine line;
    line.id = id(key);
    line.title = title;
    line.details = details;
    line.priceTTC = price;
    line.quantity = quantity;
    line.linkedServiceID = service;
    return line;
}

} // namespace

namespace SampleSession {

// Fills db from top to bottom, and the order matters: later records read identifiers from lists
// already stored in db, often by position with at(0) or at(1). Reordering such a list changes what
// the later records point to, and moving its assignment below its first use makes at() run out of
// range.
AppDatabase generate(const QDate &today)
{
    // Negative offsets lie in the past, positive ones in the future. The time is fixed at 09:00
    // UTC, so neither the hour of the run nor the machine's time zone affects the result. With
    // today at 31 March, day(-30) is 1 March at 09:00 UTC.
    const auto day = [&](int offset) { return QDateTime(today.addDays(offset), QTime(9, 0), Qt::UTC); };
    AppDatabase db;
    db.sessionID = id(QStringLiteral("session"));
    db.sessionName = QStringLiteral("Atelier Lumière");
    // Replaces the preferences as a whole, so any single preference, such as the session code set
    // at the end, must be assigned after this line.
    db.preferences = SessionRules::defaultPreferences();
    db.stockSettings = SessionRules::defaultStockSettings();
    db.accountingRecipeSettings = SessionRules::defaultAccountingRecipeSettings();
    db.projectStatusOptions = SessionRules::defaultProjectStatusOptions();
    db.projectTypeOptions = SessionRules::defaultProjectTypeOptions();

    // Statuses with fixed identifiers, so that the documents can name them.
    db.quoteStatuses = {tag(QStringLiteral("q-draft"), QStringLiteral("Brouillon"), TagColorOption::gray),
                        tag(QStringLiteral("q-sent"), QStringLiteral("Envoyé"), TagColorOption::blue),
                        tag(QStringLiteral("q-accepted"), QStringLiteral("Accepté"), TagColorOption::green),
                        tag(QStringLiteral("q-refused"), QStringLiteral("Refusé"), TagColorOption::red)};
    // "Brouillon" and "Envoyé" exist in the quote list too, but the "i-" keys give them other
    // identifiers. A document must therefore look its status up in the list of its own kind.
    db.invoiceStatuses = {tag(QStringLiteral("i-draft"), QStringLiteral("Brouillon"), TagColorOption::gray),
                          tag(QStringLiteral("i-sent"), QStringLiteral("Envoyé"), TagColorOption::blue),
                          tag(QStringLiteral("i-paid"), QStringLiteral("Payé"), TagColorOption::green)};
    // Read from the lists just filled, so each sample status is protected. A status added to a
    // list after these two lines would not be.
    db.protectedQuoteStatusIDs = SessionRules::identifiers(db.quoteStatuses);
    db.protectedInvoiceStatusIDs = SessionRules::identifiers(db.invoiceStatuses);

    // A reference, not a copy: the assignments below write straight into db, and the PDF snapshots
    // of the invoices use the same object further down. It has to be complete before those
    // snapshots are built.
    CompanySettings &company = db.companySettings;
    company.displayName = QStringLiteral("Atelier Lumière");
    company.ownerName = QStringLiteral("Camille Rousseau");
    company.legalStatus = QStringLiteral("EI – Micro-entreprise");
    company.siret = QStringLiteral("812 345 678 00021");
    company.addressLine1 = QStringLiteral("14 rue des Tanneurs");
    company.addressLine2 = QStringLiteral("69001 Lyon");
    company.tvaNote = QStringLiteral("TVA non applicable, art. 293 B du CGI");
    company.latePenaltyText = QStringLiteral(
        "En cas de retard de paiement, une pénalité égale à trois fois le taux d'intérêt légal sera exigible, ainsi "
        "qu'une indemnité forfaitaire de 40 € pour frais de recouvrement.");
    company.additionalLegalText = QStringLiteral("Dispensé d'immatriculation au registre du commerce et des sociétés.");
    company.bankName = QStringLiteral("Banque Populaire Auvergne Rhône Alpes");
    company.bankIBAN = QStringLiteral("FR76 1680 7000 0112 3456 7890 123");
    company.bankBIC = QStringLiteral("CCBPFRPPGRE");
    company.bankAccountName = QStringLiteral("Camille Rousseau");
    company.acceptedPaymentMethods = {QStringLiteral("Virement bancaire"), QStringLiteral("Chèque"),
                                      QStringLiteral("Espèces")};

    // Tags of every list.
    db.clientTags = {tag(QStringLiteral("ct-fidele"), QStringLiteral("Fidèle"), TagColorOption::green),
                     tag(QStringLiteral("ct-asso"), QStringLiteral("Association"), TagColorOption::purple)};
    db.serviceTags = {tag(QStringLiteral("st-print"), QStringLiteral("Impression"), TagColorOption::orange),
                      tag(QStringLiteral("st-web"), QStringLiteral("Web"), TagColorOption::blue)};
    db.projectTags = {tag(QStringLiteral("pt-urgent"), QStringLiteral("Urgent"), TagColorOption::red),
                      tag(QStringLiteral("pt-identite"), QStringLiteral("Identité visuelle"), TagColorOption::mint)};
    db.stockTags = {tag(QStringLiteral("sk-papier"), QStringLiteral("Papeterie"), TagColorOption::yellow),
                    tag(QStringLiteral("sk-encre"), QStringLiteral("Encres"), TagColorOption::blue)};
    // This list and the next are reached through -> further down, so they must hold a value with
    // at least one tag before the subscriptions and tools are built.
    db.externalToolTags = QList<TagItem>{tag(QStringLiteral("et-compta"), QStringLiteral("Comptabilité"), TagColorOption::green)};
    db.recurringPurchaseTags = QList<TagItem>{tag(QStringLiteral("rt-logiciel"), QStringLiteral("Logiciels"), TagColorOption::purple)};

    // Clients: private persons and businesses with contacts.
    ClientItem boulangerie;
    // The most complete client: company name, address, contact and tag. The logo quote, its
    // invoice, a project and a calendar event all use this identifier.
    boulangerie.id = id(QStringLiteral("client-boulangerie"));
    boulangerie.kind = ClientKind::professionnel;
    boulangerie.company = QStringLiteral("Boulangerie Le Fournil d'Élise");
    boulangerie.email = QStringLiteral("contact@fournil-elise.fr");
    boulangerie.phone = QStringLiteral("04 78 12 34 56");
    boulangerie.addressLine1 = QStringLiteral("3 place Sathonay");
    boulangerie.addressLine2 = QStringLiteral("69001 Lyon");
    boulangerie.siret = QStringLiteral("523 456 789 00017");
    boulangerie.tagIDs = {db.clientTags.at(0).id};
    boulangerie.contacts = {CompanyContact{id(QStringLiteral("contact-elise")), QStringLiteral("Élise"),
                                           QStringLiteral("Morel"), QStringLiteral("Gérante"),
                                           QStringLiteral("elise@fournil-elise.fr"), QStringLiteral("06 12 34 56 78")}};
    // Leaves kind at its default and fills in first and last name where the two professional
    // clients fill in company.
    ClientItem francois;
    francois.id = id(QStringLiteral("client-francois"));
    francois.firstName = QStringLiteral("François");
    francois.lastName = QStringLiteral("Lefèvre");
    francois.email = QStringLiteral("francois.lefevre@example.fr");
    francois.phone = QStringLiteral("06 98 76 54 32");
    francois.addressLine1 = QStringLiteral("27 avenue Jean Jaurès");
    francois.addressLine2 = QStringLiteral("69007 Lyon");
    ClientItem asso;
    asso.id = id(QStringLiteral("client-asso"));
    asso.kind = ClientKind::professionnel;
    asso.company = QStringLiteral("Association Les Jardins Partagés");
    asso.email = QStringLiteral("bureau@jardins-partages.org");
    asso.addressLine1 = QStringLiteral("8 chemin des Vignes");
    asso.addressLine2 = QStringLiteral("69100 Villeurbanne");
    asso.tagIDs = {db.clientTags.at(1).id};
    asso.notes = QStringLiteral("Paiement par chèque après validation en conseil d'administration.");
    // Deliberately sparse data: a name and an e-mail address, with no phone, postal address or
    // tag, which shows how screens cope with blanks.
    ClientItem zoe;
    zoe.id = id(QStringLiteral("client-zoe"));
    zoe.firstName = QStringLiteral("Zoé");
    zoe.lastName = QStringLiteral("Nguyen");
    zoe.email = QStringLiteral("zoe.nguyen@example.fr");
    db.clients = {boulangerie, francois, asso, zoe};

    // The service catalogue.
    ServiceItem logo{id(QStringLiteral("service-logo")), QStringLiteral("Création de logo"),
                     QStringLiteral("Trois pistes graphiques, deux allers-retours, fichiers sources."),
                     QStringLiteral("650"), QString(), QStringLiteral("paintbrush"), {db.serviceTags.at(0).id},
                     ServicePrestationType::prestationsLiberalesBNC};
    ServiceItem flyer{id(QStringLiteral("service-flyer")), QStringLiteral("Mise en page de flyer A5"),
                      QStringLiteral("Recto verso, prêt pour l'impression."), QStringLiteral("180"), QString(),
                      QStringLiteral("doc.richtext"), {db.serviceTags.at(0).id},
                      ServicePrestationType::prestationsLiberalesBNC};
    ServiceItem site{id(QStringLiteral("service-site")), QStringLiteral("Site vitrine"),
                     QStringLiteral("Cinq pages, formulaire de contact, mise en ligne."), QStringLiteral("1 800"),
                     QStringLiteral("Hébergement non compris"), QStringLiteral("globe"), {db.serviceTags.at(1).id},
                     ServicePrestationType::prestationsLiberalesBNC};
    ServiceItem impression{id(QStringLiteral("service-impression")), QStringLiteral("Impression 500 flyers"),
                           QStringLiteral("Papier recyclé 170 g."), QStringLiteral("95"), QString(),
                           QStringLiteral("printer"), {db.serviceTags.at(0).id},
                           ServicePrestationType::ventesMarchandises};
    // Prices in the catalogue are text, for instance "1 800" with a space, whereas document lines
    // hold numbers. The amounts are therefore typed again in the lines below, and a price changed
    // here has to be changed there as well. Titles and descriptions, by contrast, are read from
    // these records.
    db.services = {logo, flyer, site, impression};

    // Activities.
    ProjectItem identite;
    // This project is stored twice: first without its documents, whose identifiers aren't known
    // yet, then again once they are built.
    identite.id = id(QStringLiteral("project-identite"));
    identite.title = QStringLiteral("Identité visuelle du Fournil");
    identite.info = QStringLiteral("Logo, cartes de visite et enseigne");
    identite.type = QStringLiteral("Clients");
    // Type and status are held as text and not as the identifier of an option, unlike the statusID
    // of a document.
    identite.status = QStringLiteral("En cours");
    identite.notes = QStringLiteral("Couleurs chaudes, esprit artisanal.");
    identite.linkedClientID = boulangerie.id;
    identite.iconName = QStringLiteral("paintpalette");
    identite.tagIDs = {db.projectTags.at(1).id};
    identite.startDate = day(-60);
    // One event lies 30 days back and the other 5 days ahead, so a past and a coming event both
    // appear whatever the day of the run.
    identite.events = {ProjectEvent{id(QStringLiteral("event-rdv")), QStringLiteral("Présentation des pistes"), day(-30),
                                    QStringLiteral("Au Fournil"), QStringLiteral("1 h 30")},
                       ProjectEvent{id(QStringLiteral("event-bat")), QStringLiteral("Validation du BAT"), day(5),
                                    QStringLiteral("Visio"), QStringLiteral("30 min")}};
    identite.filePaths = {ProjectFilePath{id(QStringLiteral("path-fournil")), QStringLiteral("Dossier de travail"),
                                          ProjectFilePathType::folder, QStringLiteral("/home/camille/Clients/Fournil")}};
    ProjectItem siteJardins;
    siteJardins.id = id(QStringLiteral("project-site"));
    siteJardins.title = QStringLiteral("Site des Jardins Partagés");
    siteJardins.info = QStringLiteral("Site vitrine et calendrier des ateliers");
    siteJardins.type = QStringLiteral("Clients");
    siteJardins.status = QStringLiteral("À venir");
    siteJardins.linkedClientID = asso.id;
    siteJardins.linkedServiceID = site.id;
    siteJardins.iconName = QStringLiteral("globe");
    siteJardins.startDate = day(20);
    ProjectItem portfolio;
    portfolio.id = id(QStringLiteral("project-portfolio"));
    portfolio.title = QStringLiteral("Portfolio personnel");
    portfolio.type = QStringLiteral("Autre");
    portfolio.status = QStringLiteral("Terminé");
    // The finished state is set apart from the status text "Terminé"; the two are separate fields
    // and must be kept in agreement. This project has no client, which makes it the case of an
    // activity without one.
    portfolio.completionState = ProjectCompletionState::finished;
    portfolio.endDate = day(-90);
    portfolio.startDate = day(-200);
    // The list takes copies, so changes made to these local variables from here on don't reach db.
    // The positions count as well: index 0 is identite and index 1 is siteJardins when the links
    // are added below.
    db.projects = {identite, siteJardins, portfolio};

    // Documents: a paid invoice, an overdue one with a deposit, an accepted quote,
    // a draft quote with a discount, a refused quote.
    CommercialDocumentItem devisLogo;
    devisLogo.id = id(QStringLiteral("doc-devis-logo"));
    devisLogo.kind = CommercialDocumentKind::quote;
    devisLogo.statusID = statusNamed(db.quoteStatuses, QStringLiteral("Accepté"));
    devisLogo.number = QStringLiteral("D-%1-001").arg(today.year());
    devisLogo.issueDate = day(-65);
    // Issued 65 days ago and valid until 35 days ago, that is for 30 days: the period is over, but
    // the quote was accepted.
    devisLogo.validityDate = day(-35);
    devisLogo.clientID = boulangerie.id;
    devisLogo.linkedProjectIDs = {identite.id};
    devisLogo.paymentTerms = QStringLiteral("30 % à la commande, solde à la livraison");
    // The total is 650 + 120 = 770, and the 30 % due on ordering under the terms above comes to
    // 231, the amount of the deposit on the invoice.
    devisLogo.lines = {serviceLine(QStringLiteral("l1"), logo.title, logo.description, 650, 1, logo.id),
                       serviceLine(QStringLiteral("l2"), QStringLiteral("Cartes de visite"),
                                   QStringLiteral("Recto verso, deux variantes."), 120, 1)};

    // Starting from a copy of the quote carries over the client, the linked project and the
    // payment terms. Whatever must differ is overwritten below; a field added to the quote later
    // will also reach the invoice unless it is reset here.
    CommercialDocumentItem factureLogo = devisLogo;
    factureLogo.id = id(QStringLiteral("doc-facture-logo"));
    factureLogo.kind = CommercialDocumentKind::invoice;
    factureLogo.statusID = statusNamed(db.invoiceStatuses, QStringLiteral("Envoyé"));
    factureLogo.number = QStringLiteral("F-%1-001").arg(today.year());
    factureLogo.issueDate = day(-45);
    // The copied validity date belongs to the quote. The invoice works with a number of days
    // instead: issued at -45 with 30 days to pay, it fell due at -15 and is overdue on the day of
    // the run.
    factureLogo.validityDate.reset();
    factureLogo.dueDays = 30;
    factureLogo.linkedQuoteID = devisLogo.id;
    factureLogo.paymentMethod = QStringLiteral("Virement bancaire");
    // Same contents as the quote, but built again under new keys: keeping the copied lines would
    // leave the same line identifiers in two documents.
    factureLogo.lines = {serviceLine(QStringLiteral("l3"), logo.title, logo.description, 650, 1, logo.id),
                         serviceLine(QStringLiteral("l4"), QStringLiteral("Cartes de visite"),
                                     QStringLiteral("Recto verso, deux variantes."), 120, 1)};
    CommercialDocumentLine deposit;
    deposit.id = id(QStringLiteral("l5"));
    deposit.kind = CommercialDocumentLineKind::deposit;
    deposit.title = QStringLiteral("Acompte versé");
    // The deposit is entered as a positive amount, and its kind is what tells it from a sale.
    // Against the 770 of the two lines it leaves 770 - 231 = 539 to pay.
    deposit.priceTTC = 231;
    factureLogo.lines.append(deposit);
    // The payment behind the deposit line: the same 231, received the day after the quote was
    // issued. The two amounts are typed separately and must stay equal. The flag after the payment
    // method is true here and false for the full payment of the flyers.
    factureLogo.encaissements = {Encaissement{id(QStringLiteral("pay-acompte")), 231, day(-64),
                                              QStringLiteral("Virement bancaire"), true, day(-64), false}};
    // Dated like the issue of the invoice, and built from the company and the client, both of
    // which must be filled in by this point.
    factureLogo.pdfSnapshot = DocumentSnapshot{day(-45), company, boulangerie, std::nullopt};

    CommercialDocumentItem factureFlyers;
    factureFlyers.id = id(QStringLiteral("doc-facture-flyers"));
    factureFlyers.kind = CommercialDocumentKind::invoice;
    factureFlyers.statusID = statusNamed(db.invoiceStatuses, QStringLiteral("Payé"));
    factureFlyers.number = QStringLiteral("F-%1-002").arg(today.year());
    factureFlyers.issueDate = day(-20);
    // Due at -20 + 15 = -5, while the payment is dated -10, so this invoice was settled five days
    // early.
    factureFlyers.dueDays = 15;
    factureFlyers.clientID = francois.id;
    factureFlyers.paymentMethod = QStringLiteral("Chèque");
    factureFlyers.lines = {serviceLine(QStringLiteral("l6"), flyer.title, flyer.description, 180, 1, flyer.id),
                           serviceLine(QStringLiteral("l7"), impression.title, impression.description, 95, 2,
                                       impression.id)};
    // serviceLine() doesn't take over the type of the linked service, so the printing line is
    // marked as a sale of goods by hand, to agree with its catalogue entry. The index relies on
    // printing being the second line.
    factureFlyers.lines[1].prestationType = ServicePrestationType::ventesMarchandises;
    // Covers the whole invoice: 180 + 2 × 95 = 370. Changing a price or a quantity above means
    // changing this amount too, or the invoice would no longer be fully paid despite its status.
    factureFlyers.encaissements = {Encaissement{id(QStringLiteral("pay-flyers")), 370, day(-10),
                                                QStringLiteral("Chèque"), false, day(-10), false}};
    // Repeats the date of the payment on the document itself. The logo invoice, where a balance is
    // still open, leaves this field unset.
    factureFlyers.encaissementDate = day(-10);
    factureFlyers.pdfSnapshot = DocumentSnapshot{day(-20), company, francois, std::nullopt};

    CommercialDocumentItem devisSite;
    devisSite.id = id(QStringLiteral("doc-devis-site"));
    devisSite.kind = CommercialDocumentKind::quote;
    devisSite.statusID = statusNamed(db.quoteStatuses, QStringLiteral("Brouillon"));
    devisSite.number = QStringLiteral("D-%1-002").arg(today.year());
    devisSite.issueDate = day(-2);
    devisSite.validityDate = day(28);
    devisSite.clientID = asso.id;
    devisSite.linkedProjectIDs = {siteJardins.id};
    devisSite.notes = QStringLiteral("Tarif associatif appliqué.");
    devisSite.lines = {serviceLine(QStringLiteral("l8"), site.title, site.description, 1800, 1, site.id),
                       serviceLine(QStringLiteral("l9"), QStringLiteral("Formation à la mise à jour"),
                                   QStringLiteral("Deux heures, sur place."), 60, 2)};
    CommercialDocumentLine discount;
    discount.id = id(QStringLiteral("l10"));
    discount.kind = CommercialDocumentLineKind::discount;
    discount.title = QStringLiteral("Remise association");
    // With discountIsPercent set, this is a rate and not an amount in euros. The lines add up to
    // 1800 + 2 × 60 = 1920, so 10 % is 192 and leaves 1728. Without the flag, the same 10 would
    // mean an amount.
    discount.priceTTC = 10;
    discount.discountIsPercent = true;
    devisSite.lines.append(discount);

    // Refused while its validity still runs, from -15 to 15, and tied to no project or service:
    // the status alone sets it apart from an open quote.
    CommercialDocumentItem devisRefuse;
    devisRefuse.id = id(QStringLiteral("doc-devis-refuse"));
    devisRefuse.kind = CommercialDocumentKind::quote;
    devisRefuse.statusID = statusNamed(db.quoteStatuses, QStringLiteral("Refusé"));
    devisRefuse.number = QStringLiteral("D-%1-003").arg(today.year());
    devisRefuse.issueDate = day(-15);
    devisRefuse.validityDate = day(15);
    devisRefuse.clientID = zoe.id;
    devisRefuse.lines = {serviceLine(QStringLiteral("l11"), QStringLiteral("Faire-part de mariage"),
                                     QStringLiteral("Création et déclinaisons (menu, marque-places)."), 420, 1)};
    db.documents = {devisLogo, factureLogo, factureFlyers, devisSite, devisRefuse};
    // Closes the circle between projects and documents: the documents needed the project's
    // identifier, and the project needs theirs.
    identite.linkedQuoteIDs = {devisLogo.id};
    identite.linkedInvoiceIDs = {factureLogo.id};
    // db.projects holds the earlier copy, so the completed project has to be written back. The
    // second project is changed in place instead; its local variable doesn't receive the link and
    // must not be stored again after this.
    db.projects[0] = identite;
    db.projects[1].linkedQuoteIDs = {devisSite.id};

    // Stock, wishlist and their classification.
    db.stockCategories = {StockCategoryItem{id(QStringLiteral("cat-papier")), QStringLiteral("Papiers"), {}},
                          StockCategoryItem{id(QStringLiteral("cat-materiel")), QStringLiteral("Matériel"), {}}};
    // Sub-categories and sub-tags name their parents by identifier, so the categories and stock
    // tags must already be in db.
    db.stockSubCategories = QList<StockSubCategoryItem>{
        StockSubCategoryItem{id(QStringLiteral("subcat-a4")), QStringLiteral("Format A4"), {db.stockCategories.at(0).id}}};
    db.stockSubTags = QList<StockSubTag>{StockSubTag{id(QStringLiteral("subtag-recycle")), QStringLiteral("Recyclé"),
                                                     {db.stockTags.at(0).id}, TagColorOption::green}};
    StockItem ramette;
    ramette.id = id(QStringLiteral("stock-ramette"));
    ramette.title = QStringLiteral("Ramette papier 120 g");
    ramette.iconName = QStringLiteral("doc");
    ramette.categoryIDs = {db.stockCategories.at(0).id};
    // The identifier is computed again from the key instead of being read from the list. A
    // misspelt key would raise no error and simply point to nothing.
    ramette.subCategoryIDs = {id(QStringLiteral("subcat-a4"))};
    ramette.tagIDs = {db.stockTags.at(0).id};
    ramette.subTagIDs = {id(QStringLiteral("subtag-recycle"))};
    ramette.quantity = 6;
    ramette.characteristics = {StockCharacteristic{id(QStringLiteral("char-grammage")), QStringLiteral("Grammage"),
                                                   QStringLiteral("120 g/m²")}};
    StockItem cartouche;
    cartouche.id = id(QStringLiteral("stock-cartouche"));
    cartouche.title = QStringLiteral("Cartouche d'encre cyan");
    cartouche.iconName = QStringLiteral("drop");
    cartouche.categoryIDs = {db.stockCategories.at(1).id};
    cartouche.tagIDs = {db.stockTags.at(1).id};
    cartouche.quantity = 1;
    cartouche.orderURL = QStringLiteral("https://www.example.fr/cartouches");
    StockItem cutter;
    cutter.id = id(QStringLiteral("stock-cutter"));
    cutter.title = QStringLiteral("Lames de cutter");
    cutter.categoryIDs = {db.stockCategories.at(1).id};
    // The three articles have quantities of 6, 1 and 0, which covers a stocked, a nearly used up
    // and an exhausted article. This last one also has no icon and no tag.
    cutter.quantity = 0;
    db.stockItems = {ramette, cartouche, cutter};
    PurchaseWishlistItem tablette;
    tablette.id = id(QStringLiteral("wish-tablette"));
    tablette.title = QStringLiteral("Tablette graphique");
    tablette.categoryIDs = {db.stockCategories.at(1).id};
    tablette.quantity = 1;
    tablette.notes = QStringLiteral("Modèle moyen, avec stylet sans batterie.");
    db.purchaseWishlistItems = {tablette};

    // Purchases, one of them generated by a subscription.
    AccountingPurchaseItem papier;
    papier.id = id(QStringLiteral("purchase-papier"));
    // Ties the purchase to the stock article, and the product name is taken from it too. The
    // screen below has no such link and carries only a name of its own.
    papier.linkedStockID = ramette.id;
    papier.customProductName = ramette.title;
    papier.quantity = 4;
    papier.supplier = QStringLiteral("Papeterie Dumas");
    papier.priceHT = 38.5;
    papier.unitPrice = 9.625;
    papier.shippingPrice = 6.9;
    // The amounts agree with each other: 4 × 9.625 = 38.50 before tax, plus 6.90 for shipping
    // makes 45.40, and 45.40 × 1.2 = 54.48. They are stored as typed, with nothing here to
    // recompute them.
    papier.priceTTC = 54.48;
    papier.purchaseDate = day(-40);
    papier.categoryIDs = {db.stockCategories.at(0).id};
    AccountingPurchaseItem ecran;
    ecran.id = id(QStringLiteral("purchase-ecran"));
    ecran.customProductName = QStringLiteral("Écran 27 pouces calibré");
    ecran.quantity = 1;
    ecran.supplier = QStringLiteral("Boutique Pixel");
    ecran.priceTTC = 389.99;
    ecran.purchaseDate = day(-100);
    ecran.notes = QStringLiteral("Garantie trois ans.");
    db.accountingPurchases = {papier, ecran};

    RecurringPurchase suite;
    suite.id = id(QStringLiteral("recurring-suite"));
    suite.name = QStringLiteral("Suite de création graphique");
    suite.description = QStringLiteral("Abonnement mensuel aux logiciels");
    suite.amount = 59.99;
    suite.frequency = RecurringFrequency::monthly;
    suite.startDate = day(-300);
    suite.nextDueDate = day(12);
    // The day of the month of the next due date, taken from the same offset of 12 so that both
    // agree. For a run on 25 March, the due date is 6 April and this is 6. Change the two offsets
    // together.
    suite.debitDay = today.addDays(12).day();
    suite.websiteURL = QStringLiteral("https://www.example.com/abonnement");
    suite.createdAt = day(-300);
    suite.brandIconName = QStringLiteral("icon_adobe");
    suite.tagIDs = {db.recurringPurchaseTags->at(0).id};
    RecurringPurchase hebergement;
    hebergement.id = id(QStringLiteral("recurring-hebergement"));
    hebergement.name = QStringLiteral("Hébergement web");
    hebergement.amount = 72;
    hebergement.frequency = RecurringFrequency::yearly;
    hebergement.startDate = day(-150);
    // One year of 365 days after the start: -150 + 365 = 215.
    hebergement.nextDueDate = day(215);
    hebergement.createdAt = day(-150);
    hebergement.pausePeriods = {RecurringPausePeriod{id(QStringLiteral("pause-1")), day(-400), day(-380)}};
    db.recurringPurchases = QList<RecurringPurchase>{suite, hebergement};

    // Social contributions.
    URSSAFSettings urssaf;
    urssaf.declarationFrequency = URSSAFDeclarationFrequency::trimestrial;
    db.urssafSettings = urssaf;
    URSSAFDeclaration declaration;
    declaration.id = id(QStringLiteral("urssaf-t3"));
    declaration.year = today.year();
    declaration.periodIndex = 3;
    // Both charges below derive from this turnover: 1540 × 22 % = 338.80 and 1540 × 0.2 % = 3.08.
    // They are typed in, so a new turnover calls for new amounts.
    declaration.caPrestationsServicesBNC = 1540;
    declaration.cotisationAmount = 338.80;
    declaration.cfpAmount = 3.08;
    declaration.isDeclared = true;
    // The dates follow the course of a declaration: created at -75, declared at -60, paid at -55.
    // Each of the two flags goes with its own date.
    declaration.declaredDate = day(-60);
    declaration.isPaid = true;
    declaration.paidDate = day(-55);
    declaration.createdAt = day(-75);
    db.urssafDeclarations = QList<URSSAFDeclaration>{declaration};

    // External tools (the password is the user's own data).
    ExternalTool banque;
    banque.id = id(QStringLiteral("tool-banque"));
    banque.name = QStringLiteral("Banque en ligne");
    banque.login = QStringLiteral("camille.rousseau");
    banque.password = QStringLiteral("exemple-mot-de-passe");
    banque.websiteURL = QStringLiteral("https://www.example.fr/banque");
    banque.tagIDs = {db.externalToolTags->at(0).id};
    banque.createdAt = day(-120);
    db.externalTools = QList<ExternalTool>{banque};

    // Calendar.
    db.customCalendarTags = QList<CustomCalendarTag>{
        CustomCalendarTag{id(QStringLiteral("caltag-salon")), QStringLiteral("Salons"), QStringLiteral("#E07A5F")}};
    CustomCalendarEvent salon;
    salon.id = id(QStringLiteral("cal-salon"));
    salon.title = QStringLiteral("Salon des créateurs");
    salon.date = day(9);
    salon.isAllDay = true;
    // Needs the calendar tag list above to be set already, since it is read through ->.
    salon.customTagID = db.customCalendarTags->at(0).id;
    salon.location = QStringLiteral("Halle Tony Garnier, Lyon");
    salon.createdAt = day(-10);
    CustomCalendarEvent appel;
    appel.id = id(QStringLiteral("cal-appel"));
    appel.title = QStringLiteral("Appel avec Élise Morel");
    appel.date = day(1);
    // Counted in minutes: with the call at 09:00 UTC tomorrow, 15 minutes ahead is 08:45 UTC.
    appel.alertMinutes = 15;
    appel.linkedClientIDs = {boulangerie.id};
    appel.linkedProjectIDs = {identite.id};
    appel.createdAt = day(-3);
    db.customCalendarEvents = QList<CustomCalendarEvent>{salon, appel};
    db.notificationStates = QMap<QString, NotificationState>{};

    // Session code "1234" and one security question, as the lock screen stores them.
    db.preferences.appPassword = SessionRules::codeDigest(QStringLiteral("1234"));
    // The question is kept as readable text and the answer as a digest. The answer has its own
    // digest function, distinct from the one for the code, and the two must not be swapped.
    db.securityQuestions = QList<SecurityQuestion>{SecurityQuestion{
        id(QStringLiteral("question-1")), QStringLiteral("Nom de votre premier animal ?"),
        SessionRules::answerDigest(QStringLiteral("Caramel"))}};
    return db;
}

} // namespace SampleSession
