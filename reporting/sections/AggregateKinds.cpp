#include "AggregateKinds.h"

#include "Database.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// Calls visit(i) for every character of the text outside brackets and quotes, until it returns
// true; gives that position, or -1.
template <typename Visit> int scanTopLevel(const QString& text, Visit visit)
{
    int depth = 0;
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '[') {
            quote = QChar(']');
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && visit(i)) {
            return i;
        }
    }
    return -1;
}

// The text split at its top-level commas.
QStringList splitTopLevel(const QString& text)
{
    QStringList parts;
    int start = 0;
    scanTopLevel(text, [&](int i) {
        if (text[i] == ',') {
            parts.append(text.mid(start, i - start));
            start = i + 1;
        }
        return false;
    });
    parts.append(text.mid(start));
    return parts;
}

// The position of the first top-level FROM keyword, or -1.
int topLevelFrom(const QString& text)
{
    static const QRegularExpression from(QStringLiteral("FROM\\b"), QRegularExpression::CaseInsensitiveOption);
    return scanTopLevel(text, [&](int i) {
        return (i == 0 || !text[i - 1].isLetterOrNumber()) &&
               from.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                   .hasMatch();
    });
}
} // namespace

QHash<int, FieldKind> AggregateColumnKinds(const QString& sql)
{
    QHash<int, FieldKind> kinds;
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s+((DISTINCT|ALL)\\s+)?"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression aggregate(
        QStringLiteral("^\\s*(SUM|TOTAL|MIN|MAX|AVG)\\s*\\(\\s*([A-Za-z_]\\w*(\\.[A-Za-z_]\\w*)?|\\[[^\\]]+\\])\\s*\\)"
                       "(\\s+AS\\s+.+|\\s+[A-Za-z_]\\w*)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch head = select.match(sql);
    if (!head.hasMatch())
        return kinds;
    const QString afterSelect = sql.mid(head.capturedEnd());
    const int from = topLevelFrom(afterSelect);
    if (from < 0)
        return kinds;
    const QStringList items = splitTopLevel(afterSelect.left(from));
    QList<int> columns;
    QStringList arguments;
    for (int c = 0; c < items.size(); ++c) {
        const QRegularExpressionMatch m = aggregate.match(items[c]);
        if (m.hasMatch()) {
            columns.append(c);
            arguments.append(m.captured(2));
        }
    }
    if (columns.isEmpty())
        return kinds;
    // The summed columns themselves over the same tables and conditions, reading no rows.
    const QString probe = QStringLiteral("SELECT * FROM (SELECT ") + arguments.join(QStringLiteral(", ")) +
                          QLatin1Char(' ') + afterSelect.mid(from) + QStringLiteral(") WHERE 0");
    // Read-only: the statement's text comes from a report definition.
    RecordsetPtr rs = db_OpenReadOnly(probe);
    if (!rs || rs->FieldCount() != columns.size())
        return kinds;
    for (int i = 0; i < columns.size(); ++i)
        kinds.insert(columns[i], rs->fieldInfo(i).kind);
    return kinds;
}
