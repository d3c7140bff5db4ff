#include "SqlText.h"

#include "DbValue.h"

namespace SqlText {
namespace {
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Offset just past a literal, quoted name or comment that starts at i; i itself when none does.
int skipQuoted(const QString& s, int i)
{
    const int n = s.size();
    const QChar c = s[i];
    auto until = [&](QChar close, bool doubled) {
        int j = i + 1;
        while (j < n) {
            if (s[j] == close) {
                if (doubled && j + 1 < n && s[j + 1] == close) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    };
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
        return until(c, true);
    if (c == QLatin1Char('['))
        return until(QLatin1Char(']'), false);
    if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
        const int eol = s.indexOf(QLatin1Char('\n'), i);
        return eol < 0 ? n : eol + 1;
    }
    if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
        const int end = s.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}
} // namespace

void forEachTopLevelWord(const QString& sql, const std::function<void(const QString&, int, int)>& f)
{
    const int n = sql.size();
    int depth = 0;
    int i = 0;
    while (i < n) {
        const int skipped = skipQuoted(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            depth = qMax(0, depth - 1);
        } else if (isWordChar(c)) {
            int j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            if (depth == 0)
                f(sql.mid(i, j - i), i, j);
            i = j;
            continue;
        }
        ++i;
    }
}

SelectShape shapeOf(const QString& sql)
{
    SelectShape shape;
    int index = 0;
    QString previous;
    forEachTopLevelWord(sql, [&](const QString& word, int, int end) {
        const QString w = word.toUpper();
        if (index == 0 && w == QLatin1String("SELECT")) {
            shape.isSelect = true;
            shape.afterSelect = end;
        } else if (index == 1 && shape.isSelect && w == QLatin1String("DISTINCT")) {
            shape.distinct = true;
        } else if (shape.isSelect && shape.from < 0 && w == QLatin1String("FROM")) {
            shape.from = end - word.size();
        }
        if (w == QLatin1String("UNION") || w == QLatin1String("INTERSECT") || w == QLatin1String("EXCEPT"))
            shape.compound = true;
        if (w == QLatin1String("BY") && previous == QLatin1String("GROUP"))
            shape.grouped = true;
        if (w == QLatin1String("ORDER"))
            shape.orderBy = end - word.size();
        previous = w;
        ++index;
    });
    return shape;
}

bool hasTopLevelWord(const QString& sql, const QString& word)
{
    bool found = false;
    forEachTopLevelWord(sql, [&](const QString& w, int, int) {
        if (w.compare(word, Qt::CaseInsensitive) == 0)
            found = true;
    });
    return found;
}

bool isBlank(const QString& rest)
{
    int i = 0;
    while (i < rest.size()) {
        const QChar c = rest[i];
        if (c.isSpace() || c == QLatin1Char(';')) {
            ++i;
            continue;
        }
        const bool comment = (c == QLatin1Char('-') || c == QLatin1Char('/'));
        const int skipped = comment ? skipQuoted(rest, i) : i;
        if (skipped == i)
            return false;
        i = skipped;
    }
    return true;
}

QString rewriteUserSql(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const int skipped = skipQuoted(sql, i);
        if (skipped != i) {
            out += QStringView(sql).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        if (c == QLatin1Char('#')) {
            const int close = sql.indexOf(QLatin1Char('#'), i + 1);
            if (close > i) {
                const QDate date = db_ParseDate(sql.mid(i + 1, close - i - 1));
                if (date.isValid()) {
                    out += db_DateLiteral(date);
                    i = close + 1;
                    continue;
                }
            }
        } else if (isWordChar(c)) {
            int j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            out += word;
            if (word.compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0) {
                // "DELETE *" or "DELETE T.*" before FROM: the star list goes.
                int k = j;
                while (k < n && sql[k].isSpace())
                    ++k;
                int star = k;
                while (star < n && (isWordChar(sql[star]) || sql[star] == QLatin1Char('.')))
                    ++star;
                if (star < n && sql[star] == QLatin1Char('*')) {
                    int m = star + 1;
                    while (m < n && sql[m].isSpace())
                        ++m;
                    if (QStringView(sql).mid(m, 4).compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0) {
                        out += QLatin1Char(' ');
                        i = m;
                        continue;
                    }
                }
            }
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}
QString stripComments(const QString& sql)
{
    // Literals, quoted names and comments are found as SQLite's reader finds them (skipQuoted): a
    // "--" comment runs to a line feed only, and the line feed stays.
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const int skipped = skipQuoted(sql, i);
        if (skipped == i) {
            out += sql[i++];
            continue;
        }
        const QChar c = sql[i];
        if (c == u'-' || c == u'/') {
            out += u' ';
            if (c == u'-' && sql[skipped - 1] == u'\n')
                out += u'\n';
        } else {
            out += QStringView(sql).mid(i, skipped - i);
        }
        i = skipped;
    }
    return out;
}
} // namespace SqlText
