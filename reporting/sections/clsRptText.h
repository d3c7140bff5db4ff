#pragma once
// A [TEXT] section of a report: an ordered list of items (paragraphs, tables written as text,
// separator lines, queries, calculations, drawing and positioning) each with the attributes the
// definition gives after it, and the tags its queries and calculations fill, which every printed
// text quotes as "%" + name + "%".
#include "ReportDefinition.h"
#include "ReportSection.h"
#include "ReportStatements.h"

#include <QList>
#include <QString>
#include <QVariant>

class PrintingControl;

struct TextItem {
    enum class Kind { Paragraph, SQLQuery, Calc, SepLine, Table, DrawLine, Locate, DrawBox, DrawGrid };
    Kind ItemKind = Kind::Paragraph;
    QString Text;
    QString PenColor;
    int PenWidth = 0;
    QString FillColor;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;             // scale units
    double PageX1 = 0, PageY1 = 0, PageX2 = 0, PageY2 = 0; // twips, when drawn
    QString FontName;
    QString TextColor;
    int FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    QString TableBorder;
    QString TableFormat;
    QString TableHeader;
    QString TableColBold;
    QString TableAlignCurrency;
    ReportMemberLine Source; // the line that added the item, for its error messages
    bool Valid = true;       // false: the coordinates could not be read
};

struct TextTag {
    QString Name;
    QVariant Value; // text, number, date, flag or null; a calculation's double
    int FieldType = 0;
};

struct TagFormatEntry {
    QString Tag;
    QString Format;
};

class clsRptText : public ReportSectionObject {
public:
    void SetMember(const ReportMemberLine& line) override;
    void SetRunValues(const SectionRunValues& values) override;
    void SetLoopId(const QString& loopId) override { m_loopId = loopId; }
    void ShowData(PrintingControl& vp) override;
    QList<ReportDefinitionProblem> Problems() const override;

    void TagFormat(const QString& str_Tag, const QString& str_Format) { m_tagFormats.append({str_Tag, str_Format}); }

    // The section's placeholders: the run's, then the tags in their order, then the text macros.
    // forSql quotes the texts put into a statement.
    QString ExpandPlaceholders(const QString& text, bool forSql = false) const;

    const QList<TextItem>& Items() const { return m_items; }
    const QList<TextTag>& Tags() const { return m_tags; }

    // One calculation "name=a<op>b" after expansion; false when it makes no tag.
    static bool EvaluateCalculation(const QString& expanded, QString& name, double& value);
    // A tag's value as text is written into a printed text.
    static QString TagText(const QVariant& value);

private:
    void AddItem(TextItem::Kind kind, const ReportMemberLine& line);
    void ParseCoordinates(TextItem& item);
    bool ToPageCoordinates(PrintingControl& vp, TextItem& item) const;
    void ApplyItemAttributes(PrintingControl& vp, const TextItem& item) const;

    // False when the query was refused: it would change the database.
    bool LoadQueryTags(const TextItem& item);
    void EvaluateCalc(const TextItem& item);
    void ApplyTagFormats();

    void PrintParagraph(PrintingControl& vp, const TextItem& item);
    void PrintTable(PrintingControl& vp, const TextItem& item);
    void prv_DrawSepLine(PrintingControl& vp, const TextItem& item);
    void DrawItem(PrintingControl& vp, TextItem& item);
    void DrawGridItem(PrintingControl& vp, const TextItem& item);

    QList<TextItem> m_items;
    QList<TextTag> m_tags;
    QList<TagFormatEntry> m_tagFormats;
    QString m_loopId;
    ReportStatements m_statements; // the queries run read-only
    SectionRunValues m_run{false, 0, {}, {}, {}, {}, 0, 0, false};
};
