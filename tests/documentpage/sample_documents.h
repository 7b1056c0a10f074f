#pragma once

// Realistic French quotes and invoices for the page tests, the benchmark and
// the sample tool (write_sample_pdfs).

#include "documents/page/document_page.h"
#include "model/document_records.h"

namespace SampleDocuments {

// A sole trader exempt from VAT, accepting transfer, cheque and cash.
CompanySettings company();
// A bakery (business client) in Grenoble.
ClientItem client();
// Invoice F-2026-014: several lines, a line discount, an offered line, a
// commercial discount and a deposit.
CommercialDocumentItem invoice();
// Quote D-2026-009 with a validity date and fractional quantities.
CommercialDocumentItem quote();
// An invoice with `lineCount` numbered lines "Prestation n° 001" …
CommercialDocumentItem longInvoice(int lineCount);
// The sources of a page with the company and client above.
DocumentPageSources sources();

CommercialDocumentLine service(const QString &title, const QString &details, double price, double quantity = 1,
                               double tva = 0);

} // namespace SampleDocuments
