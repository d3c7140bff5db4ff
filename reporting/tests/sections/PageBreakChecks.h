#pragma once
// The page breaks of a recorded document read as a reader would: no text of the body drawn past
// the foot of the printable area, no heading (bold text outside a table) left as the last thing
// on a page, and no page that begins with a group's total or the grand total, away from the rows
// it sums.
#include "PageDocument.h"

#include <QStringList>

inline QStringList pageBreakProblems(const PageDocument& doc)
{
    const double bodyBottom = doc.PageSize.height() - doc.MarginBottom;
    QStringList problems;
    for (int p = 0; p < doc.PageCount(); ++p) {
        const DrawCall* first = nullptr;
        const DrawCall* last = nullptr;
        for (const DrawCall& call : doc.Pages[p].Calls) {
            // The page header stands above the printable area, the footer below it.
            if (call.Kind != DrawKind::Text || call.Box.top() < doc.MarginTop - 0.5 ||
                call.Box.top() > bodyBottom + 60)
                continue;
            if (call.Box.bottom() > bodyBottom + 0.5)
                problems << QStringLiteral("page %1 \"%2\": drawn past the foot of the page").arg(p + 1).arg(call.Text);
            if (!last || call.Box.top() >= last->Box.top())
                last = &call;
            if (!first || call.Box.top() < first->Box.top())
                first = &call;
        }
        if (p + 1 < doc.PageCount() && last && last->Cell.isEmpty() && last->Font.Bold)
            problems << QStringLiteral("page %1 ends with the heading \"%2\"").arg(p + 1).arg(last->Text);
        if (p > 0 && first && first->Cell.isEmpty() &&
            (first->Text.startsWith(QLatin1String("Total ")) || first->Text.startsWith(QLatin1String("Grand Total "))))
            problems << QStringLiteral("page %1 begins with the total \"%2\"").arg(p + 1).arg(first->Text);
    }
    return problems;
}
