#pragma once

// What the read-only popups of a linked client, document or project show,
// computed from the record copied when the popup opened and, for what it
// links to, from the store as it is now. Records that a link names and that
// were deleted are skipped: a dangling identifier shortens the popup.
//
// Maps for QML: info rows {label, value}; a status {name, colorOption}
// ("gray" and "Sans statut" when missing); amounts as French euro texts.

#include "model/document_records.h"
#include "model/project_records.h"
#include "model/tag_client_records.h"

#include <QVariantMap>

class AppDataStore;

namespace PopupContent {

// {kindName, kindSymbol, title, status, issueDate, infoRows, lines [{id, title,
// offered, amountText, tone}], hasLines, totalText, notes}. tone: "primary",
// "green", "orange" or "blue".
QVariantMap document(const AppDataStore &store, const CommercialDocumentItem &document);
// The amount text of one line as the popup shows it.
QString lineAmountText(const CommercialDocumentLine &line);
// {title, status, category, photoURL, iconName, infoRows, notes, events [{id,
// name, dateText, location}], calendarEvents [{id, title, dateText, location}],
// documents [{id, title, symbol, status}]}
QVariantMap project(const AppDataStore &store, const ProjectItem &project);
// {name, kindName, photoURL, infoRows, quotes, invoices [{id, title, symbol,
// status}], projects [{id, title, status}]}
QVariantMap client(const AppDataStore &store, const ClientItem &client);

} // namespace PopupContent
