#pragma once
// The definition template "Moravex.ddf": one line per field naming its table, the field, its type
// word, its text length and whether it gets an index. The database's structure lives only there.
#include "DbValue.h"

#include <QList>
#include <QString>

// Field types as the database layer numbers them (its FieldKind), as plain numbers.
namespace FieldType {
enum : int {
    Integer = int(FieldKind::Integer),
    Date = int(FieldKind::Date),
    Double = int(FieldKind::Double),
    Currency = int(FieldKind::Currency),
    Boolean = int(FieldKind::Boolean),
    Text = int(FieldKind::Text),
    Memo = int(FieldKind::Memo),
};
}

// Result of comparing the template with a database's columns.
namespace FieldState {
enum : int { Unchanged = 0, Add = 1, Obsolete = 2, Change = 3 };
}

// One field of one table, for the template and for a database's own schema.
struct FieldDef {
    QString TableName; // as written; compared without regard to case
    QString FieldName; // as written; compared without regard to case
    int FieldType = FieldType::Integer;
    int FieldSize = 0; // characters, for text fields only
    bool Indexed = false;
    int State = FieldState::Unchanged;
};

// The template's fields in file order, and the open database's columns (ReadSchema).
extern QList<FieldDef> TemplateFields;
extern QList<FieldDef> SchemaFields;
inline int TemplateCount()
{
    return int(TemplateFields.size());
}
inline int SchemaCount()
{
    return int(SchemaFields.size());
}

// The type number of a template type word (trimmed, any case); unknown words give Integer.
int FieldTypeFromWord(const QString& word);

// Path of the template beside the programs.
QString TemplatePath();

// Fills TemplateFields from AppPath + "Moravex.ddf", every entry starting in initialState.
// True when at least one field line was accepted; a missing or empty file logs why and gives False.
bool LoadTemplate(int initialState);
// The same from a given file (tests, and tools that read another template).
bool LoadTemplateFrom(const QString& path, int initialState);
