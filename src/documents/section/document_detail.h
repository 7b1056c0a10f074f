#pragma once

// A card of the documents list and the detail panel of a quote or invoice,
// worked out from the records each time they are asked, as the typed values
// their QML binds to.

#include "documents/section/document_detail_values.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class AppDataStore;
struct CommercialDocumentItem;
struct ListData;

namespace DocumentDetail {

// A card of the list.
DocumentCardValue card(const AppDataStore &store, const ListData &data, const CommercialDocumentItem &document,
                       QDate today = QDate::currentDate());

// The sections of the panel, in order (documentSection values).
QVariantList sections(const AppDataStore &store, const ListData &data, const CommercialDocumentItem &document,
                      const QString &projectsTitle);
// The six rows of "Informations générales" (documentInfoRow values).
QVariantList infoRows(const ListData &data, const CommercialDocumentItem &document, bool cancelledProject);
// The "Règlement" section.
DocumentPaymentsValue payments(const AppDataStore &store, const CommercialDocumentItem &document, bool cancelledProject);
// The "Lignes" section (documentLineCard values).
QVariantList lineCards(const AppDataStore &store, const CommercialDocumentItem &document);
// The whole panel.
DocumentDetailValue detail(const AppDataStore &store, const ListData &data, const CommercialDocumentItem &document,
                           const QString &projectsTitle, QDate today = QDate::currentDate());

} // namespace DocumentDetail
