#include "Template.h"

#include "Globals.h"
#include "MaintenanceLog.h"
#include "TextFile.h"

QList<FieldDef> TemplateFields;
QList<FieldDef> SchemaFields;

int FieldTypeFromWord(const QString& word)
{
    const QString w = word.trimmed().toUpper();
    if (w == "MEMO")
        return FieldType::Memo;
    if (w == "DATE")
        return FieldType::Date;
    if (w == "FLOAT")
        return FieldType::Double;
    if (w == "CURRENCY")
        return FieldType::Currency;
    if (w == "TEXT")
        return FieldType::Text;
    if (w == "BOOLEAN")
        return FieldType::Boolean;
    return FieldType::Integer;
}

QString TemplatePath()
{
    return AppPath + "Moravex.ddf";
}

namespace {
enum class LineResult { Skipped, Accepted, BadLength };

LineResult parseLine(const QString& line, int initialState, FieldDef& def)
{
    // Only the very first character makes a comment.
    if (line.startsWith('#'))
        return LineResult::Skipped;
    if (line.trimmed().isEmpty() || !line.contains(','))
        return LineResult::Skipped;
    const QStringList parts = line.split(',');
    def = FieldDef();
    def.TableName = parts.value(0).trimmed();
    def.FieldName = parts.value(1).trimmed();
    if (def.TableName.isEmpty() || def.FieldName.isEmpty())
        return LineResult::Skipped;
    def.FieldType = FieldTypeFromWord(parts.value(2));
    if (def.FieldType == FieldType::Text) {
        const QString length = parts.value(3).trimmed();
        if (!length.isEmpty()) {
            bool ok = false;
            def.FieldSize = length.toInt(&ok);
            if (!ok || def.FieldSize < 0)
                return LineResult::BadLength;
        }
    }
    // The mark counts only when written exactly so, with no blanks around it.
    def.Indexed = parts.value(4) == "idx";
    def.State = initialState;
    return LineResult::Accepted;
}
} // namespace

bool LoadTemplateFrom(const QString& path, int initialState)
{
    TemplateFields.clear();
    if (!FileExists(path)) {
        WriteLog("{*} Database template file not found: " + path);
        return false;
    }
    QStringList lines;
    if (!ReadTextLines(path, lines)) {
        WriteLog("{*} Database template file could not be read: " + path);
        return false;
    }
    for (const QString& line : lines) {
        FieldDef def;
        switch (parseLine(line, initialState, def)) {
        case LineResult::Accepted:
            TemplateFields.append(def);
            break;
        case LineResult::BadLength:
            // A length that is no whole number cannot make a column; leave the line out and say so.
            WriteLog("{*} Text length is not a whole number, line skipped: " + line);
            break;
        case LineResult::Skipped:
            break;
        }
    }
    if (TemplateFields.isEmpty()) {
        WriteLog("{*} No fields found in template file: " + path);
        return false;
    }
    return true;
}

bool LoadTemplate(int initialState)
{
    return LoadTemplateFrom(TemplatePath(), initialState);
}
