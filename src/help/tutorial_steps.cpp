/*
 * Holds the tour's steps in one fixed table and answers questions of order and position by
 * scanning it. The section order is derived from the table, the searches for a pending section
 * share the qualifies rule, and the bubble's count and index both rest on visibleSteps. Nothing
 * here remembers progress: callers pass in the completed and enabled keys at each call, so the
 * same arguments give the same answer.
 */
#include "tutorial_steps.h"

namespace Tutorial {

namespace {

// Must stay equal to the key of the settings row in the table; otherwise that step would lose its
// exemption from the enabled list.
const QString settingsKey = QStringLiteral("settings");

QString paragraphs(std::initializer_list<const char16_t *> parts)
{
    // Each part is read up to its terminating zero, so it must be a zero-terminated UTF-16
    // literal. Two parts come out separated by one blank line, a single part without any
    // separator.
    QStringList list;
    for (const char16_t *part : parts)
        list << QString::fromUtf16(part);
    return list.join(QStringLiteral("\n\n"));
}

bool qualifies(const QString &key, const QStringList &completed, const QStringList &enabled)
{
    // Tested before the settings exemption, so a completed settings step is no longer pending
    // either.
    if (completed.contains(key))
        return false;
    return enabled.contains(key) || key == settingsKey;
}

} // namespace

const QList<TutorialStep> &steps()
{
    using E = TutorialBubbleEdge;
    // Built at the first call and shared from then on. The row order is the tour order. Each key
    // is compared as exact text with the enabled and selected menu keys, so a row whose key
    // differs from the menu's would never be counted as enabled.
    static const QList<TutorialStep> table = {
        {QStringLiteral("dashboard"), QStringLiteral("square.grid.2x2.fill"), QStringLiteral("Tableau de bord"),
         paragraphs({u"Le tableau de bord est votre vue d'ensemble. Il affiche vos indicateurs clés : chiffre d'affaires, factures en attente, activités en cours et alertes importantes.",
                     u"Chaque carte est cliquable pour accéder directement à la rubrique concernée."}),
         E::center},
        {QStringLiteral("clients"), QStringLiteral("person.2.fill"), QStringLiteral("Clients"),
         paragraphs({u"Gérez l'ensemble de vos clients particuliers et professionnels.",
                     u"Cliquez sur une fiche client pour voir ses coordonnées, ses devis, factures et activités associées. Utilisez le bouton « + » pour en créer un nouveau."}),
         E::trailing},
        {QStringLiteral("projects"), QStringLiteral("briefcase.fill"), QStringLiteral("Activités"),
         paragraphs({u"Suivez vos missions et projets du début à la fin.",
                     u"Chaque activité peut être liée à un client, des factures et des événements. Filtrez par statut (en cours, à venir, finalisé, annulé) grâce aux onglets en haut."}),
         E::trailing},
        {QStringLiteral("documents"), QStringLiteral("doc.text.fill"), QStringLiteral("Factures & Devis"),
         paragraphs({u"Créez et gérez vos devis et factures professionnels.",
                     u"Générez un PDF en un clic, envoyez par e-mail, enregistrez les paiements et suivez les statuts.",
                     u"Les factures payées sont automatiquement intégrées à votre livre de recettes."}),
         E::trailing},
        {QStringLiteral("services"), QStringLiteral("square.grid.2x2.fill"), QStringLiteral("Catalogue"),
         paragraphs({u"Votre catalogue de prestations et produits.",
                     u"Enregistrez vos services habituels avec leur tarif, description et type (BIC / BNC / Ventes), pour les insérer rapidement dans vos devis et factures."}),
         E::trailing},
        {QStringLiteral("stock"), QStringLiteral("shippingbox.fill"), QStringLiteral("Stock"),
         paragraphs({u"Gérez votre inventaire de produits et matériel.",
                     u"Suivez les quantités disponibles, définissez des seuils d'alerte et recevez des notifications quand un article est en rupture ou en stock faible."}),
         E::trailing},
        {QStringLiteral("accounting"), QStringLiteral("creditcard.fill"), QStringLiteral("Comptabilité"),
         paragraphs({u"Votre espace comptabilité tout-en-un.",
                     u"Consultez votre livre de recettes, suivez vos charges, gérez vos déclarations URSSAF et visualisez votre chiffre d'affaires mensuel et annuel."}),
         E::trailing},
        // The copy into the system calendar goes one way only, to the
        // desktop's calendar service or an iCalendar file.
        {QStringLiteral("calendar"), QStringLiteral("calendar"), QStringLiteral("Calendrier"),
         paragraphs({u"Planifiez et organisez vos rendez-vous et événements.",
                     u"Le calendrier peut être copié dans le calendrier du système pour retrouver vos échéances et événements dans votre application de calendrier habituelle. Chaque événement peut être lié à un client ou une activité."}),
         E::trailing},
        // The session file is not encrypted: say what the access code does guard.
        {QStringLiteral("externalTools"), QStringLiteral("wrench.and.screwdriver"), QStringLiteral("Outils externes"),
         paragraphs({u"Gardez sous la main vos identifiants et mots de passe pour vos différentes plateformes et sites web, afin de ne plus jamais les oublier.",
                     u"L'accès à la rubrique peut être protégé par un code dédié, indépendant du code de session. Les mots de passe restent enregistrés dans le fichier .cdb, qui n'est pas chiffré : conservez-le comme un coffre de mots de passe."}),
         E::trailing},
        {QStringLiteral("settings"), QStringLiteral("gearshape.fill"), QStringLiteral("Paramètres"),
         paragraphs({u"Personnalisez l'application selon vos besoins.",
                     u"Renseignez les informations de votre société (nom, SIRET, logo…), configurez les modules actifs, personnalisez l'apparence et gérez les exports et sauvegardes."}),
         E::bottom},
    };
    return table;
}

const QStringList &sectionOrder()
{
    // Derived from the table once, so a step added there takes its place in the order without a
    // second list to maintain.
    static const QStringList order = [] {
        QStringList keys;
        for (const TutorialStep &step : steps())
            keys << step.sectionKey;
        return keys;
    }();
    return order;
}

std::optional<TutorialStep> stepForSection(const QString &key)
{
    // The comparison is exact, case included. An empty result also serves callers as the test that
    // a menu key has no step in the tour.
    for (const TutorialStep &step : steps()) {
        if (step.sectionKey == key)
            return step;
    }
    return std::nullopt;
}

std::optional<QString> firstPendingSection(const QStringList &completed, const QStringList &enabled)
{
    // With dashboard completed and dashboard, clients and stock enabled, the result is clients.
    // With both lists empty it is settings. It is empty once settings and the enabled steps are
    // all completed.
    for (const QString &key : sectionOrder()) {
        if (qualifies(key, completed, enabled))
            return key;
    }
    return std::nullopt;
}

std::optional<QString> nextSection(const QString &current, const QStringList &completed, const QStringList &enabled)
{
    const QStringList &order = sectionOrder();
    const qsizetype position = order.indexOf(current);
    // An unknown key gives position -1; without this return the loop would start at 0 and offer
    // the first pending section as the next one.
    if (position < 0)
        return std::nullopt;
    // Starts after the current section and does not wrap round. From stock, with only clients and
    // stock enabled, the result is settings even if clients is still pending; from settings there
    // is no next section.
    for (qsizetype i = position + 1; i < order.size(); ++i) {
        if (qualifies(order.at(i), completed, enabled))
            return order.at(i);
    }
    return std::nullopt;
}

QList<TutorialStep> visibleSteps(const QStringList &enabled)
{
    // Completion plays no part, so the total stays put while the user advances. Dashboard and
    // stock enabled give three steps, settings included. The order comes from the table, whatever
    // the order of the enabled keys.
    QList<TutorialStep> visible;
    for (const TutorialStep &step : steps()) {
        if (enabled.contains(step.sectionKey) || step.sectionKey == settingsKey)
            visible << step;
    }
    return visible;
}

int stepIndex(const QString &current, const QStringList &enabled)
{
    // The index is the place among the visible steps, not in the table: with dashboard and stock
    // enabled, stock has index 1.
    const QList<TutorialStep> visible = visibleSteps(enabled);
    for (qsizetype i = 0; i < visible.size(); ++i) {
        if (visible.at(i).sectionKey == current)
            return int(i);
    }
    // Same value as for the first visible step, so the result cannot tell whether the section was
    // found.
    return 0;
}

} // namespace Tutorial
