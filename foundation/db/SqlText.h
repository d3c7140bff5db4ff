#pragma once
// Reading statement text without parsing it: the words at the top level (outside literals, quoted
// names, comments and parentheses), which is all the layer needs to decide how to run a SELECT.
#include <QString>
#include <functional>

namespace SqlText {
// Calls back with every word (letters, digits, "_") at the top level and its offsets.
void forEachTopLevelWord(const QString& sql,
                         const std::function<void(const QString& word, int start, int end)>& f);

struct SelectShape {
    bool isSelect = false; // the statement begins with SELECT
    int afterSelect = -1;  // offset just after that SELECT
    int from = -1;         // offset of the top-level FROM that ends its column list
    bool distinct = false; // SELECT DISTINCT
    bool compound = false; // UNION, INTERSECT or EXCEPT at the top level
    bool grouped = false;  // GROUP BY at the top level
    int orderBy = -1;      // offset of the last top-level ORDER
};
SelectShape shapeOf(const QString& sql);

// Whether the word occurs at the top level (compared without regard to case).
bool hasTopLevelWord(const QString& sql, const QString& word);
// Only blanks, semicolons and comments.
bool isBlank(const QString& rest);
// #mm/dd/yyyy# literals to 'yyyy-mm-dd' and DELETE * FROM to DELETE FROM, outside literals.
QString rewriteUserSql(const QString& sql);
// The statement without its "--" and "/* */" comments outside literals and quoted names, each
// comment a blank, so it can be joined onto one line and still mean the same.
QString stripComments(const QString& sql);
} // namespace SqlText
