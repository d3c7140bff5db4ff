// The records, amortisation and depreciation modes of a data section.
#include "Database.h"
#include "Format.h"
#include "PrintingControl.h"
#include "SectionOutput.h"
#include "clsDepreciation.h"
#include "clsMortgage.h"
#include "clsRptData.h"

#include <QCoreApplication>

namespace {
constexpr int LabelWidth = 2880; // two inches

QString labelOf(const QString& name)
{
    return name.left(5).compare(QLatin1String("SPACE"), Qt::CaseInsensitive) == 0 ? QString() : name;
}
} // namespace

void clsRptData::ShowRecords(PrintingControl& vp)
{
    RecordsetPtr rs;
    // Counts are 32-bit here: a long result prints its records instead of counting as none.
    const int count = m_statements.open(rs, db_RewriteUserSql(Statement()), StatementSource());
    if (m_statements.lastRefused())
        return;
    if (count < 1) {
        PrintNoRecords(vp);
        db_CloseRecordset(rs);
        return;
    }
    if (!m_headText.isEmpty())
        PrintTableHeading(vp, m_headText);
    const int n = m_maxRecords > 0 && count > m_maxRecords ? m_maxRecords : count;
    const int fields = rs->FieldCount();
    for (int r = 1; r <= n && !rs->IsEOF(); ++r, rs->MoveNext()) {
        if (r > 1) {
            vp.StyleApply(QStringLiteral("Table"));
            vp.Paragraph(QString());
        }
        if (n >= 2 && m_lineBetween)
            prv_DrawSepLine(vp, QStringLiteral("-"), false);
        // Label and value columns as arrays, so a value holding "|" or ";" stays one cell.
        QList<QStringList> columns(2);
        for (int i = 0; i < fields; ++i) {
            const Field field = rs->field(i);
            columns[0].append(labelOf(field.name()));
            columns[1].append(field.isNull() ? QString() : RecordValueText(field));
        }
        const double w = vp.PageWidth() - (LabelWidth + vp.MarginRight() + vp.MarginLeft());
        const QString format = QStringLiteral("<%1|<%2").arg(LabelWidth).arg(qint64(w));
        vp.StyleApply(QStringLiteral("Table"));
        vp.StartTable();
        vp.AddTableArray(format, QString(), columns);
        vp.SetTableBorder(0);
        ApplyTableOptions(vp, m_tableColBold, m_tableAlignCurrency, m_tableBorder, m_run.ColWrap);
        vp.EndTable();
        if (!m_footText.isEmpty()) {
            vp.StyleApply(QStringLiteral("TableGroupTotal"));
            vp.Paragraph(m_footText);
        }
    }
    db_CloseRecordset(rs);
}

void clsRptData::ShowAmortization(PrintingControl& vp)
{
    // A loan that is not there prints as no records, never as the terms a new loan starts with.
    clsMortgage mortgage;
    if (db_CountWhere(QStringLiteral("Mortgage"), QStringLiteral("IdMortgage = ?"), {m_run.SelectedId}) < 1 ||
        !mortgage.LoadMtg(m_run.SelectedId)) {
        PrintNoRecords(vp);
        return;
    }
    mortgage.ReCalc();
    QVector<QStringList> body;
    QString header;
    QString format;
    mortgage.GetAmortization(body, header, format, true);
    QCoreApplication::processEvents();
    if (!m_headText.isEmpty())
        PrintTableHeading(vp, m_headText);
    vp.StyleApply(QStringLiteral("Table"));
    vp.StartTable();
    vp.AddTableArray(format, header, body);
    ApplyHeaderRowLook(vp);
    ApplyTableOptions(vp, m_tableColBold, m_tableAlignCurrency, m_tableBorder, m_run.ColWrap);
    vp.EndTable();
    if (!m_footText.isEmpty()) {
        vp.StyleApply(QStringLiteral("TableGroupTotal"));
        vp.Paragraph(m_footText);
    }
}

void clsRptData::ShowDepreciation(PrintingControl& vp, bool asTable)
{
    RecordsetPtr rs;
    db_OpenRecordset(rs,
                     QStringLiteral("SELECT PurchDate, DeprBasis, DeprPeriod, DeprMethod FROM Building "
                                    "WHERE IdBuilding = ?"),
                     {m_run.SelectedId}, true);
    // A building that is not there, or a field without a value, reads as the empty value, so the
    // messages name what is missing instead of the run failing.
    const bool onRow = rs && !rs->IsEOF();
    const QString purchDate = onRow ? rs->field(0).toString() : QString();
    const Currency basis = onRow ? rs->field(1).toCurrency() : Currency();
    const double period = onRow ? rs->field(2).toDouble() : 0;
    const QString method = onRow ? rs->field(3).toString() : QString();
    db_CloseRecordset(rs);

    vp.StyleApply(QStringLiteral("Table"));
    bool complete = true;
    const auto test = [&](bool failed, const char* message) {
        if (failed) {
            vp.Paragraph(QLatin1String(message));
            complete = false;
        }
    };
    test(purchDate.isEmpty(), "Property purchase date has not specified.");
    test(basis == Currency(), "Property depreciation basis has not been entered.");
    test(period == 0, "Depreciation term is invalid.");
    test(method.isEmpty(), "Depreciation method has not been specified.");
    if (!complete)
        return;

    clsDepreciation depreciation;
    depreciation.setStartDate(purchDate);
    depreciation.setBasis(basis.toDouble());
    depreciation.setMethod(method);
    depreciation.setLife(period);
    depreciation.Init();
    vp.StyleApply(QStringLiteral("Table"));
    if (asTable) {
        vp.AddTable(QStringLiteral("<20%|>20%|>20%|>20%|<20%"), QString(), depreciation.GetClip());
        return;
    }
    vp.SetTableBorder(0);
    const QList<QStringList> columns{
        {QStringLiteral("Depreciation Basis"), QStringLiteral("Depreciation Method"),
         m_run.ShowYear + QStringLiteral(" Depreciation")},
        {Format(basis, MoneyFormat), method,
         Format(double(depreciation.TotalDepreciation(m_run.ShowYear)), MoneyFormat)}};
    vp.AddTableArray(QStringLiteral("<2160|>2160"), QString(), columns);
}
