#pragma once

// The store's log channel ("studio.velbra.manager.AppDataStore", critical
// level) and the texts of its entries.

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcAppDataStore)

namespace StoreLog {

// "Erreur chargement : …": a session file that could not be read at start.
void loadFailed(const QString &description);
// "Erreur sauvegarde automatique : …": the daily backup could not be copied.
void backupFailed(const QString &description);
// "Erreur copie fichier : …": a media file could not be copied.
void copyFailed(const QString &description);
// "Erreur sauvegarde fichier choisi : …": the user's own session file could not be written.
void chosenFileWriteFailed(const QString &description);
// "Erreur sauvegarde : …": a copy that protects a session could not be made.
void preservationFailed(const QString &description);
// "Lien mis de côté : …": a link found at the place of a folder of the data folder.
void linkSetAside(const QString &description);

} // namespace StoreLog
