#pragma once

// Plugs the quote and invoice editor, the payment confirmation and the page
// of a document into the sheets of the main window.
void registerDocumentEditorSheets();
