#pragma once
// The Documents menu of a record screen: the templates ticked for the screen's kind of record, as
// numbered items after the menu's fixed entries. Choosing one gives its template id to `open`.
#include <functional>

class QWidget;

// Rebuilds the items mnuDocItem_1 ... of the screen's mnuDocuments menu (mnuDocItem_0 stays
// hidden; mnuDocSep1 shows only when there are templates).
void BuildDocMenu(QWidget* frm, int dbType, std::function<void(int IdDoc)> open);
// The Doc flag that offers a template for the kind of record; "" for a kind without one.
const char* DocFlagFor(int dbType);
