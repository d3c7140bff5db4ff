#include "clsRptText.h"

#include "PrintingControl.h"
#include "ReportPlaceholders.h"
#include "SectionOutput.h"

namespace {
// A colour number written in the definition; false for a text that is no whole number.
bool colorNumber(const QString& text, qint32& color)
{
    bool ok = false;
    color = text.trimmed().toInt(&ok);
    return ok;
}
} // namespace

void clsRptText::AddItem(TextItem::Kind kind, const ReportMemberLine& line)
{
    TextItem item;
    item.ItemKind = kind;
    item.Text = kind == TextItem::Kind::DrawGrid ? QString() : line.Arguments.value(0).toString();
    item.Source = line;
    m_items.append(item);
}

void clsRptText::SetMember(const ReportMemberLine& line)
{
    using Kind = TextItem::Kind;
    const QString& m = line.Member;
    const QVariant value = line.Arguments.value(0);
    static const std::pair<const char*, Kind> adders[] = {
        {"Paragraph", Kind::Paragraph}, {"Table", Kind::Table},       {"SepLine", Kind::SepLine},
        {"SQLQuery", Kind::SQLQuery},   {"Calc", Kind::Calc},         {"DrawGrid", Kind::DrawGrid},
        {"DrawLine", Kind::DrawLine},   {"DrawBox", Kind::DrawBox},   {"Locate", Kind::Locate},
    };
    for (const auto& [name, kind] : adders) {
        if (m == QLatin1String(name)) {
            AddItem(kind, line);
            if (kind == Kind::DrawLine || kind == Kind::DrawBox || kind == Kind::Locate)
                ParseCoordinates(m_items.last());
            return;
        }
    }
    if (m == QLatin1String("TagFormat")) {
        TagFormat(value.toString(), line.Arguments.value(1).toString());
        return;
    }
    if (m == QLatin1String("DetailLevel")) {
        DetailLevel = value.toInt();
        return;
    }
    // Attributes and APPEND act on the item added last; before the first item they do nothing.
    if (m_items.isEmpty())
        return;
    TextItem& item = m_items.last();
    if (m == QLatin1String("Append"))
        item.Text += value.toString();
    else if (m == QLatin1String("FontName"))
        item.FontName = value.toString();
    else if (m == QLatin1String("TextColor"))
        item.TextColor = value.toString();
    else if (m == QLatin1String("FontSize"))
        item.FontSize = value.toInt();
    else if (m == QLatin1String("FontBold"))
        item.FontBold = value.toBool();
    else if (m == QLatin1String("FontItalic"))
        item.FontItalic = value.toBool();
    else if (m == QLatin1String("FontUnderline"))
        item.FontUnderline = value.toBool();
    else if (m == QLatin1String("PenColor"))
        item.PenColor = value.toString();
    else if (m == QLatin1String("PenWidth"))
        item.PenWidth = value.toInt();
    else if (m == QLatin1String("FillColor"))
        item.FillColor = value.toString();
    else if (m == QLatin1String("TableBorder"))
        item.TableBorder = value.toString();
    else if (m == QLatin1String("TableFormat"))
        item.TableFormat = value.toString();
    else if (m == QLatin1String("TableHeader"))
        item.TableHeader = value.toString();
    else if (m == QLatin1String("TableColBold"))
        item.TableColBold = value.toString();
    else if (m == QLatin1String("TableAlignCurrency"))
        item.TableAlignCurrency = value.toString();
}

void clsRptText::SetRunValues(const SectionRunValues& values)
{
    m_run = values;
}

QString clsRptText::ExpandPlaceholders(const QString& text, bool forSql) const
{
    QString result = text;
    result.replace(QLatin1String("%LOOPID%"), forSql ? SqlQuoteInner(m_loopId) : m_loopId, Qt::CaseInsensitive);
    const ReportRunValues run{m_run.SelectedId, m_run.ShowYear, m_run.SelectedDescription, m_run.StartDate,
                              m_run.EndDate};
    result = ReplaceRunPlaceholders(result, run, forSql);
    // The first tag of a name wins: a later one finds its placeholder replaced already.
    for (const TextTag& tag : m_tags) {
        const QString value = TagText(tag.Value);
        result.replace(QLatin1Char('%') + tag.Name + QLatin1Char('%'), forSql ? SqlQuoteInner(value) : value,
                       Qt::CaseInsensitive);
    }
    ExpandTextMacros(result, forSql);
    return result;
}

void clsRptText::ShowData(PrintingControl& vp)
{
    if (m_items.isEmpty())
        return;
    m_tags.clear();
    for (const TextItem& item : m_items) {
        // A query that would change the database leaves the section out; nothing is printed yet.
        if (item.ItemKind == TextItem::Kind::SQLQuery && !LoadQueryTags(item))
            return;
        if (item.ItemKind == TextItem::Kind::Calc)
            EvaluateCalc(item);
    }
    ApplyTagFormats();
    for (TextItem& item : m_items) {
        switch (item.ItemKind) {
        case TextItem::Kind::Paragraph:
            PrintParagraph(vp, item);
            break;
        case TextItem::Kind::Table:
            PrintTable(vp, item);
            break;
        case TextItem::Kind::SepLine:
            prv_DrawSepLine(vp, item);
            break;
        case TextItem::Kind::DrawLine:
        case TextItem::Kind::DrawBox:
        case TextItem::Kind::Locate:
            DrawItem(vp, item);
            break;
        case TextItem::Kind::DrawGrid:
            DrawGridItem(vp, item);
            break;
        default:
            break;
        }
    }
}

void clsRptText::ApplyItemAttributes(PrintingControl& vp, const TextItem& item) const
{
    if (!item.FontName.isEmpty())
        vp.SetFontName(item.FontName);
    if (item.FontSize > 0)
        vp.SetFontSize(item.FontSize);
    vp.SetFontBold(item.FontBold);
    vp.SetFontItalic(item.FontItalic);
    vp.SetFontUnderline(item.FontUnderline);
    // A colour that is no whole number keeps the current one.
    qint32 color = 0;
    if (!item.TextColor.isEmpty() && colorNumber(item.TextColor, color))
        vp.SetTextColor(color);
    if (item.PenWidth > 0)
        vp.SetPenWidth(item.PenWidth);
    if (!item.PenColor.isEmpty() && colorNumber(item.PenColor, color))
        vp.SetPenColor(color);
    if (!item.FillColor.isEmpty() && colorNumber(item.FillColor, color)) {
        vp.SetBrushColor(color);
        vp.SetBrushStyle(0);
    } else {
        vp.SetBrushStyle(1);
    }
}

void clsRptText::PrintParagraph(PrintingControl& vp, const TextItem& item)
{
    vp.StyleApply(QStringLiteral("Default"));
    ApplyItemAttributes(vp, item);
    vp.Paragraph(ExpandPlaceholders(item.Text));
}

void clsRptText::PrintTable(PrintingControl& vp, const TextItem& item)
{
    vp.StyleApply(QStringLiteral("Table"));
    ApplyItemAttributes(vp, item);
    vp.StartTable();
    vp.AddTable(item.TableFormat, item.TableHeader, ExpandPlaceholders(item.Text));
    ApplyTableOptions(vp, item.TableColBold, item.TableAlignCurrency, item.TableBorder, m_run.ColWrap);
    vp.EndTable();
}

void clsRptText::prv_DrawSepLine(PrintingControl& vp, const TextItem& item)
{
    const QString caption = ExpandPlaceholders(item.Text);
    vp.StyleApply(QStringLiteral("Default"));
    ApplyItemAttributes(vp, item);
    DrawSeparator(vp, caption, item.Text.trimmed() == QLatin1String("-"));
}
