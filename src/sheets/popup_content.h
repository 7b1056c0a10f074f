#pragma once

// What the read-only popups of a linked client, document or project show,
// computed from the record copied when the popup opened and, for what it
// links to, from the store as it is now. Records that a link names and that
// were deleted are skipped: a dangling identifier shortens the popup.
//
// Typed values for QML (popup_values.h): a status "Sans statut" in "gray"
// when missing; amounts as French euro texts.

#include "model/document_records.h"
#include "model/project_records.h"
#include "model/tag_client_records.h"
#include "sheets/popup_values.h"

class AppDataStore;

namespace PopupContent {

// The lines' tones: "primary", "green" (offered), "orange" (discount), "blue" (deposit).
DocumentPopupValue document(const AppDataStore &store, const CommercialDocumentItem &document);
// The amount text of one line as the popup shows it.
QString lineAmountText(const CommercialDocumentLine &line);
// Its own events and the calendar events linked to it, each earliest first.
ProjectPopupValue project(const AppDataStore &store, const ProjectItem &project);

} // namespace PopupContent
