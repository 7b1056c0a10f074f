/*
 * Supplies the icon lists offered for brands, stock and general symbols, and resolves a brand
 * asset name to what is needed to draw its logo. The three catalogues and the brand table are
 * function-local statics, built at the first call and then shared by const reference, so their
 * order is the order written here. A brand name from the catalogue goes to brandLogo(), which
 * combines the embedded table with an embedded SVG and fills any gap with defaults. The stock and
 * symbol lists hold plain name and label pairs and do not touch the table.
 */
#include "pickers/icon_catalogues.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace IconCatalogues {

namespace {

// Keeps the order and any repeated pairs. The texts are decoded as UTF-8 because labels such as
// "Œil" or "Étiquette" hold accents, which a Latin-1 conversion would garble; the source must
// therefore stay in UTF-8.
QList<SymbolEntry> entries(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QList<SymbolEntry> list;
    list.reserve(qsizetype(pairs.size()));
    for (const auto &[name, label] : pairs)
        list.append({QString::fromUtf8(name), QString::fromUtf8(label)});
    return list;
}

// One line of the table without its asset name, which is the hash key instead of a field.
struct BrandRow
{
    QString slug;
    // May be empty; brandLogo() then derives a letter from the asset name.
    QString monogram;
    // Invalid when the table's text is not a colour, so it has to be tested before use.
    QColor color;
};

// The brand table embedded by the build (asset, slug, monogram, colour).
const QHash<QString, BrandRow> &brandRows()
{
    // The lambda runs once, at the first call, and later calls return the same hash. Whatever it
    // yields stays until the program ends: an edit to the table needs a rebuild and a restart to
    // show.
    static const QHash<QString, BrandRow> rows = [] {
        QHash<QString, BrandRow> table;
        QFile file(QStringLiteral(":/brandlogos/brand_logos.tsv"));
        // A table that cannot be opened is not an error for callers. They get an empty hash, and
        // each brand falls back to the defaults of brandLogo(); the opening is not tried again.
        if (!file.open(QIODevice::ReadOnly))
            return table;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // Blank lines and lines starting with "#" carry no brand, so the table can hold
            // remarks.
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            // Empty parts are kept, which holds the columns in place: a line with nothing between
            // its second and third tab still gives four fields, the monogram being empty.
            const QStringList fields = line.split(u'\t');
            // A line with fewer than four columns is dropped whole, since the reads below go up to
            // index 3. Further columns are ignored.
            if (fields.size() < 4)
                continue;
            // When an asset is listed twice the later line replaces the earlier one. Fields are
            // not trimmed, so a blank beside a tab becomes part of the name and the lookup by
            // asset name misses.
            table.insert(fields.at(0), {fields.at(1), fields.at(2), QColor::fromString(fields.at(3))});
        }
        return table;
    }();
    return rows;
}

} // namespace

// The texts after each title are asset names, not labels. Each must equal, case included, the
// first column of the brand table and the SVG's base name; a misspelt one raises no error and just
// shows the fallback colour and letter. Every asset appears once, in a single category.
const QList<BrandCategory> &brandIconCatalogue()
{
    static const QList<BrandCategory> catalogue = {
        {QStringLiteral("IA · Outils modernes"),
         {QStringLiteral("icon_anthropic_claude"), QStringLiteral("icon_openai_chatgpt"), QStringLiteral("icon_github")}},
        {QStringLiteral("Création · Design · Productivité"),
         {QStringLiteral("icon_adobe"), QStringLiteral("icon_figma"), QStringLiteral("icon_canva"),
          QStringLiteral("icon_notion"), QStringLiteral("icon_milanote")}},
        {QStringLiteral("Hébergement · Web · Tech"),
         {QStringLiteral("icon_wordpress"), QStringLiteral("icon_elementor"), QStringLiteral("icon_shopify"),
          QStringLiteral("icon_woocommerce"), QStringLiteral("icon_ovh"), QStringLiteral("icon_infomaniak")}},
        {QStringLiteral("Web · Réseaux sociaux"),
         {QStringLiteral("icon_google"), QStringLiteral("icon_apple"), QStringLiteral("icon_microsoft"),
          QStringLiteral("icon_meta"), QStringLiteral("icon_instagram"), QStringLiteral("icon_youtube"),
          QStringLiteral("icon_tiktok")}},
        {QStringLiteral("Paiement · Finance"),
         {QStringLiteral("icon_stripe"), QStringLiteral("icon_paypal"), QStringLiteral("icon_qonto"),
          QStringLiteral("icon_shine")}},
        {QStringLiteral("Administratif"),
         {QStringLiteral("icon_urssaf"), QStringLiteral("icon_impotsgouv"), QStringLiteral("icon_inpi"),
          QStringLiteral("icon_francetravail"), QStringLiteral("icon_identitenumerique")}},
        {QStringLiteral("Livraison · Logistique"),
         {QStringLiteral("icon_chronopost"), QStringLiteral("icon_laposte"), QStringLiteral("icon_mondialrelay"),
          QStringLiteral("icon_packlink")}},
        {QStringLiteral("Divertissement"),
         {QStringLiteral("icon_spotify"), QStringLiteral("icon_netflix"), QStringLiteral("icon_disneyplus"),
          QStringLiteral("icon_primevideo"), QStringLiteral("icon_amazon")}},
    };
    return catalogue;
}

// A symbol may stand in more than one category under different labels: "comb.fill" is "Peigne" in
// one and "Accessoire" in another. Labels repeat as well, "Sac" naming both "bag.fill" and
// "handbag.fill". Neither text alone therefore identifies an entry, and a search by symbol name
// has to expect several hits.
const QList<StockIconCategory> &stockIconCatalogue()
{
    // Each category is a title followed by its converted pairs. Nothing here checks that a symbol
    // name can be drawn, so a typing error in one shows up only where the icon is used.
    static const QList<StockIconCategory> catalogue = {
        {QStringLiteral("Photo · Vidéo · Audio"),
         entries({{"camera.fill", "Appareil"}, {"camera.macro", "Macro"}, {"video.fill", "Caméra"},
                  {"photo.fill", "Photo"}, {"photo.stack.fill", "Galerie"}, {"film.fill", "Film"},
                  {"viewfinder", "Cadrage"}, {"circle.lefthalf.filled.righthalf.striped.horizontal", "Objectif"},
                  {"flashlight.on.fill", "Flash"}, {"mic.fill", "Micro"}, {"headphones", "Casque"},
                  {"speaker.wave.3.fill", "Enceinte"}})},
        {QStringLiteral("Coiffure · Esthétique · Beauté"),
         entries({{"scissors", "Ciseaux"}, {"comb.fill", "Peigne"}, {"drop.fill", "Goutte"},
                  {"sparkles", "Brillance"}, {"paintbrush.fill", "Pinceau"}, {"paintpalette.fill", "Palette"},
                  {"eye.fill", "Œil"}, {"hand.raised.fingers.spread.fill", "Main"}, {"face.smiling.fill", "Visage"},
                  {"mirror.side.right", "Miroir"}})},
        {QStringLiteral("Médecine · Santé"),
         entries({{"cross.case.fill", "Trousse"}, {"pills.fill", "Médicament"}, {"syringe.fill", "Seringue"},
                  {"bandage.fill", "Pansement"}, {"stethoscope", "Stéthoscope"},
                  {"thermometer.medium", "Thermomètre"}, {"heart.fill", "Cœur"}, {"lungs.fill", "Poumons"},
                  {"brain.head.profile", "Cerveau"}})},
        {QStringLiteral("Bureau · Admin · Papeterie"),
         entries({{"pencil", "Crayon"}, {"pencil.tip", "Mine"}, {"pen.tip", "Stylo"},
                  {"highlighter", "Surligneur"}, {"paperclip", "Trombone"}, {"doc.fill", "Document"},
                  {"doc.text.fill", "Texte"}, {"note.text", "Note"}, {"books.vertical.fill", "Livres"},
                  {"scroll.fill", "Parchemin"}, {"printer.fill", "Imprimante"}})},
        {QStringLiteral("Tech · Électronique"),
         entries({{"laptopcomputer", "Ordinateur"}, {"desktopcomputer", "Bureau"}, {"iphone", "Mobile"},
                  {"ipad", "Tablette"}, {"applewatch", "Montre"}, {"keyboard.fill", "Clavier"},
                  {"computermouse.fill", "Souris"}, {"cable.connector", "Câble"}, {"battery.100", "Batterie"},
                  {"cpu.fill", "Processeur"}, {"memorychip.fill", "Mémoire"}, {"externaldrive.fill", "Disque"},
                  {"printer.dotmatrix.fill", "Imprimante 3D"},
                  {"antenna.radiowaves.left.and.right", "Antenne"}})},
        {QStringLiteral("Logistique · Stockage"),
         entries({{"shippingbox.fill", "Carton"}, {"archivebox.fill", "Archive"}, {"cube.fill", "Cube"},
                  {"cart.fill", "Chariot"}, {"bag.fill", "Sac"}, {"tag.fill", "Étiquette"},
                  {"barcode", "Code-barre"}, {"qrcode", "QR"}, {"scanner.fill", "Scanner"},
                  {"truck.box.fill", "Camion"}, {"scalemass.fill", "Balance"}})},
        {QStringLiteral("Cuisine · Restauration"),
         entries({{"fork.knife", "Couvert"}, {"cup.and.saucer.fill", "Tasse"}, {"mug.fill", "Mug"},
                  {"wineglass.fill", "Verre"}, {"waterbottle.fill", "Bouteille"},
                  {"takeoutbag.and.cup.and.straw.fill", "À emporter"}, {"birthday.cake.fill", "Gâteau"},
                  {"frying.pan.fill", "Poêle"}, {"oven.fill", "Four"}, {"refrigerator.fill", "Frigo"}})},
        {QStringLiteral("Mode · Textile"),
         entries({{"tshirt.fill", "T-shirt"}, {"shoe.fill", "Chaussure"}, {"hat.cap.fill", "Casquette"},
                  {"eyeglasses", "Lunettes"}, {"handbag.fill", "Sac"}, {"comb.fill", "Accessoire"}})},
        {QStringLiteral("Outils · Bricolage"),
         entries({{"hammer.fill", "Marteau"}, {"wrench.and.screwdriver.fill", "Outils"},
                  {"wrench.adjustable.fill", "Clé"}, {"screwdriver.fill", "Tournevis"},
                  {"paintbrush.pointed.fill", "Pinceau"}, {"ruler.fill", "Règle"}, {"level.fill", "Niveau"}})},
        {QStringLiteral("Sport · Loisirs"),
         entries({{"dumbbell.fill", "Haltère"}, {"figure.run", "Course"}, {"figure.walk", "Marche"},
                  {"bicycle", "Vélo"}, {"soccerball", "Football"}, {"basketball.fill", "Basket"},
                  {"tennisball.fill", "Tennis"}, {"gamecontroller.fill", "Manette"}, {"guitars.fill", "Guitare"},
                  {"music.note", "Musique"}})},
        {QStringLiteral("Maison · Mobilier"),
         entries({{"house.fill", "Maison"}, {"bed.double.fill", "Lit"}, {"sofa.fill", "Canapé"},
                  {"chair.fill", "Chaise"}, {"lamp.desk.fill", "Lampe"}, {"lightbulb.fill", "Ampoule"},
                  {"key.fill", "Clé"}, {"door.left.hand.closed", "Porte"}})},
        {QStringLiteral("Divers"),
         entries({{"star.fill", "Favori"}, {"gift.fill", "Cadeau"}, {"crown.fill", "Couronne"},
                  {"trophy.fill", "Trophée"}, {"flame.fill", "Flamme"}, {"leaf.fill", "Feuille"},
                  {"globe.europe.africa.fill", "Globe"}, {"infinity", "Infini"}})},
    };
    return catalogue;
}

// A flat list without categories, in which each symbol name appears once. Its labels are
// independent of the stock catalogue: "camera.fill" reads "Photo" here and "Appareil" there, so a
// label must be looked up in the catalogue the icon was picked from.
const QList<SymbolEntry> &symbolIconCatalogue()
{
    static const QList<SymbolEntry> catalogue = entries({
        {"briefcase.fill", "Mallette"}, {"folder.fill", "Dossier"}, {"doc.text.fill", "Document"},
        {"chart.bar.fill", "Statistiques"}, {"chart.pie.fill", "Camembert"}, {"building.2.fill", "Bâtiment"},
        {"person.3.fill", "Équipe"}, {"list.bullet.clipboard.fill", "Liste"}, {"paintbrush.fill", "Pinceau"},
        {"pencil.and.ruler.fill", "Conception"},
        {"camera.fill", "Photo"}, {"film.fill", "Vidéo"}, {"music.note", "Musique"},
        {"wand.and.stars", "Créativité"}, {"laptopcomputer", "Ordinateur"}, {"iphone", "Mobile"},
        {"desktopcomputer", "Bureau"}, {"globe", "Web"}, {"gear.badge.checkmark", "Config"},
        {"terminal.fill", "Terminal"},
        {"cart.fill", "Panier"}, {"bag.fill", "Boutique"}, {"tag.fill", "Tag"}, {"creditcard.fill", "Paiement"},
        {"shippingbox.fill", "Livraison"}, {"storefront.fill", "Vitrine"},
        {"person.badge.plus.fill", "Recrutement"}, {"megaphone.fill", "Marketing"},
        {"bubble.left.and.bubble.right.fill", "Discussion"}, {"envelope.fill", "E-mail"},
        {"phone.fill", "Téléphone"}, {"star.fill", "Favori"}, {"heart.fill", "Passion"}, {"leaf.fill", "Nature"},
        {"flame.fill", "Énergie"}, {"bolt.fill", "Rapide"}, {"sparkles", "Premium"}, {"crown.fill", "Excellence"},
        {"trophy.fill", "Trophée"}, {"map.fill", "Carte"},
        {"location.fill", "Lieu"}, {"calendar", "Calendrier"}, {"clock.fill", "Temps"}, {"mic.fill", "Micro"},
        {"headphones", "Audio"}, {"tv.fill", "Télévision"}, {"wrench.and.screwdriver.fill", "Réparation"},
        {"hammer.fill", "Construction"}, {"paintpalette.fill", "Couleurs"}, {"photo.artframe", "Exposition"},
    });
    return catalogue;
}

// Capitalises the first character of each word and lowers the rest. Only white space separates
// words, so "icon_foo_bar" gives "Foo_bar" and "icon_foo BAR" gives "Foo Bar".
QString brandTooltip(const QString &assetName)
{
    QString text = assetName;
    // Removes every occurrence, not just a leading one: "icon_my_icon_x" becomes "my_x".
    text.remove(QStringLiteral("icon_"));
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        // Blanks are copied as they are, so leading and doubled ones survive; brandLogo() trims
        // the result for that reason.
        if (c.isSpace()) {
            result.append(c);
            wordStart = true;
            continue;
        }
        // Converting character by character keeps the length, so the reserved size is enough. A
        // digit has no case but still ends the word start: "3D" becomes "3d".
        result.append(wordStart ? c.toUpper() : c.toLower());
        wordStart = false;
    }
    return result;
}

// Gives a usable logo for any name, known or not: the colour is valid and the monogram is not
// empty. An empty resource tells the caller that no SVG exists and that the monogram has to stand
// in.
BrandLogo brandLogo(const QString &assetName)
{
    // The values follow the member order of BrandLogo, so reordering its fields would misplace
    // them. The colour given here stays unless the table holds a valid one.
    BrandLogo logo{assetName, QString(), QString(), QColor(0x63, 0x63, 0x6B)};
    const auto row = brandRows().constFind(assetName);
    // Both calls return the same static hash, which is what makes the iterator and the end
    // comparable.
    if (row != brandRows().cend()) {
        logo.monogram = row->monogram;
        // Without this test, an unreadable colour in the table would replace the default with an
        // invalid one.
        if (row->color.isValid())
            logo.color = row->color;
    }
    const QString resource = QStringLiteral(":/brandlogos/") + assetName + QStringLiteral(".svg");
    // Checked apart from the table, so an SVG is found even for a brand without a row. For
    // "icon_foo" the path tried is ":/brandlogos/icon_foo.svg", and it is stored only if it
    // exists.
    if (QFile::exists(resource))
        logo.resource = resource;
    // Has to follow the table lookup: it covers both an asset without a row and a row whose
    // monogram is empty.
    if (logo.monogram.isEmpty()) {
        const QString tooltip = brandTooltip(assetName).trimmed();
        // "icon_foo" gives "Foo" and so "F"; a bare "icon_" leaves nothing and gives "?". Without
        // the trimming above, a name starting with a blank would get an invisible monogram.
        logo.monogram = tooltip.isEmpty() ? QStringLiteral("?") : tooltip.left(1).toUpper();
    }
    return logo;
}

} // namespace IconCatalogues
