/*
 * Each reporting function passes its own French text to one helper, which inserts the description
 * and logs it at critical level.
 */
#include "store/store_log.h"

// Levels below critical are off by default.
Q_LOGGING_CATEGORY(lcAppDataStore, "studio.velbra.manager.AppDataStore", QtCriticalMsg)

namespace StoreLog {

namespace {

// `format` needs a %1, or the description is lost.
void write(const char *format, const QString &description)
{
    // Without noquote(), the text would come out quoted and escaped.
    qCCritical(lcAppDataStore).noquote() << QString::fromUtf8(format).arg(description);
}

} // namespace

void loadFailed(const QString &description)
{
    write("Erreur chargement : %1", description);
}

void backupFailed(const QString &description)
{
    write("Erreur sauvegarde automatique : %1", description);
}

void copyFailed(const QString &description)
{
    write("Erreur copie fichier : %1", description);
}

void chosenFileWriteFailed(const QString &description)
{
    write("Erreur sauvegarde fichier choisi : %1", description);
}

void preservationFailed(const QString &description)
{
    write("Erreur sauvegarde : %1", description);
}

void linkSetAside(const QString &description)
{
    // The ô relies on write() decoding the text as UTF-8.
    write("Lien mis de côté : %1", description);
}

} // namespace StoreLog
