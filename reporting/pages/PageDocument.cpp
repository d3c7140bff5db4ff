#include "PageDocument.h"

QStringList PageTexts(const Page& page)
{
    QStringList texts;
    for (const DrawCall& call : page.Calls) {
        if (call.Kind == DrawKind::Text)
            texts.append(call.Text);
    }
    return texts;
}
