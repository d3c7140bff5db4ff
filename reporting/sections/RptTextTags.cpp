// The tags of a text section: a query's first row, calculations, and their display formats.
#include "AggregateKinds.h"
#include "Database.h"
#include "Format.h"
#include "clsRptText.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// A number as a calculation reads it: digits with an optional point and a leading sign.
bool readOperand(const QString& text, double& value)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

QVariant tagValue(const Field& field, FieldKind kind)
{
    if (field.isNull())
        return kind == FieldKind::Currency ? QVariant(Format(Currency(), MoneyFormat)) : QVariant();
    switch (kind) {
    case FieldKind::Currency:
        return Format(field.toCurrency(), MoneyFormat);
    case FieldKind::Integer:
        return QVariant::fromValue<qlonglong>(field.toInt64());
    case FieldKind::Double:
        return field.toDouble();
    case FieldKind::Boolean:
        return field.toBool();
    case FieldKind::Date:
        return field.toDate();
    default:
        return field.toString();
    }
}
} // namespace

QString clsRptText::TagText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        return FormatGeneral(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    default:
        // A missing value is written as nothing.
        return value.isNull() ? QString() : value.toString();
    }
}

bool clsRptText::LoadQueryTags(const TextItem& item)
{
    const QString sql = db_RewriteUserSql(ExpandPlaceholders(item.Text, true));
    RecordsetPtr rs;
    if (m_statements.open(rs, sql, item.Source) >= 1) {
        rs->MoveFirst();
        // A sum of amounts is an amount, though the database declares no type for it.
        const QHash<int, FieldKind> aggregates = AggregateColumnKinds(sql);
        for (int c = 0; c < rs->FieldCount(); ++c) {
            const Field field = rs->field(c);
            const FieldKind kind = aggregates.value(c) == FieldKind::Currency ? FieldKind::Currency : field.kind();
            m_tags.append({field.name(), tagValue(field, kind), int(kind)});
        }
    }
    db_CloseRecordset(rs);
    return !m_statements.lastRefused();
}

bool clsRptText::EvaluateCalculation(const QString& expanded, QString& name, double& value)
{
    QString s = expanded;
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char(','));
    const int p = int(s.indexOf(QLatin1Char('=')));
    if (p < 0)
        return false;
    name = s.left(p).remove(QLatin1Char('%'));
    const QString r = s.mid(p + 1);
    // The first character is skipped so that the first operand may carry a sign.
    int i = 1;
    while (i < r.size() && (r[i].isDigit() || r[i] == QLatin1Char('.')))
        ++i;
    if (i >= r.size()) {
        value = 0;
        return true;
    }
    double a = 0;
    double b = 0;
    if (!readOperand(r.left(i), a) || !readOperand(r.mid(i + 1), b))
        return false;
    switch (r[i].unicode()) {
    case '+': value = a + b; break;
    case '-': value = a - b; break;
    case '*': value = a * b; break;
    case '/':
        if (b == 0)
            return false;
        value = a / b;
        break;
    case '^': value = std::pow(a, b); break;
    default: value = 0; break;
    }
    // An overflow or a power without a real result makes no tag.
    return std::isfinite(value);
}

void clsRptText::EvaluateCalc(const TextItem& item)
{
    QString name;
    double value = 0;
    if (EvaluateCalculation(ExpandPlaceholders(item.Text), name, value))
        m_tags.append({name, value, 0});
}

void clsRptText::ApplyTagFormats()
{
    for (const TagFormatEntry& entry : m_tagFormats) {
        for (TextTag& tag : m_tags) {
            if (tag.Name.compare(entry.Tag, Qt::CaseInsensitive) == 0) {
                tag.Value = Format(tag.Value, entry.Format);
                break;
            }
        }
    }
}
