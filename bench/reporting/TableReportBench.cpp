// A 5,000-row table report laid out by the page-layout engine and written to PDF, against
// QTextDocument printing the same table to QPdfWriter. The ratio of the two is the figure to watch:
// the engine should be no slower than QTextDocument.
#include "DocumentWriters.h"
#include "PrintingControl.h"
#include "ReportRunner.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <benchmark/benchmark.h>

namespace {
constexpr int RowCount = 5000;

struct Row {
    QString date, tenant, amount;
};

const QList<Row>& rows()
{
    static const QList<Row> all = [] {
        QList<Row> list;
        for (int r = 0; r < RowCount; ++r)
            list.append({QStringLiteral("%1/%2/2024").arg(r % 12 + 1, 2, 10, QLatin1Char('0')).arg(r % 28 + 1, 2, 10, QLatin1Char('0')),
                         QStringLiteral("Tenant %1, Unit %2 of Harbor Lane").arg(r).arg(r % 40),
                         QStringLiteral("%1.%2").arg(500 + r % 1700).arg(r % 100, 2, 10, QLatin1Char('0'))});
        return list;
    }();
    return all;
}

void BM_EngineTableToPdf(benchmark::State& state)
{
    QList<QStringList> columns(3);
    for (const Row& row : rows()) {
        columns[0] << row.date;
        columns[1] << row.tenant;
        columns[2] << row.amount;
    }
    qint64 bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        PrintingControl vp;
        ReportRunner::DefineStyles(vp);
        vp.SetFooter(QStringLiteral("Rent Roll||Page %d"));
        vp.StartDoc();
        vp.StyleApply(QStringLiteral("Table"));
        vp.StartTable();
        vp.AddTableArray(QStringLiteral("1872|5616|>1872"), QStringLiteral("Date|Tenant|Amount"), columns);
        vp.EndTable();
        vp.EndDoc();
        const QByteArray pdf = PdfDocumentBytes(vp.Document(), {QStringLiteral("Rent Roll"), QStringLiteral("Moravex"),
                                                                QStringLiteral("Harbor Lane"), QStringLiteral("Rent Roll")});
        bytes = pdf.size();
        pages = vp.PageCount();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EngineTableToPdf)->Unit(benchmark::kMillisecond);

void BM_TextDocumentTableToPdf(benchmark::State& state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        QTextDocument document;
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8);
        document.setDefaultFont(font);
        QTextCursor cursor(&document);
        QTextTableFormat format;
        format.setHeaderRowCount(1);
        format.setCellPadding(2);
        format.setBorder(0.5);
        format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 20),
                                          QTextLength(QTextLength::PercentageLength, 60),
                                          QTextLength(QTextLength::PercentageLength, 20)});
        QTextTable* table = cursor.insertTable(RowCount + 1, 3, format);
        const auto put = [table](int r, int c, const QString& text) { table->cellAt(r, c).firstCursorPosition().insertText(text); };
        put(0, 0, QStringLiteral("Date"));
        put(0, 1, QStringLiteral("Tenant"));
        put(0, 2, QStringLiteral("Amount"));
        for (int r = 0; r < RowCount; ++r) {
            put(r + 1, 0, rows()[r].date);
            put(r + 1, 1, rows()[r].tenant);
            put(r + 1, 2, rows()[r].amount);
        }
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(72, 72, 72, 72),
                                             QPageLayout::Point));
            document.print(&writer);
        }
        bytes = buffer.size();
        benchmark::DoNotOptimize(buffer.data().constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_TextDocumentTableToPdf)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
