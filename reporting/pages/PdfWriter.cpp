// The PDF form of a document: its pages drawn through QPdfWriter, and the four texts of its
// document information added as an incremental update of the file's information dictionary,
// since the writer itself fills only the title and the creator.
#include "DocumentWriters.h"
#include "PagePainter.h"
#include "PageUnits.h"

#include <QBuffer>
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace {
// A PDF text string: UTF-16 big-endian with its byte-order mark, written in hexadecimal.
QByteArray pdfString(const QString& text)
{
    QByteArray bytes("<FEFF");
    for (const QChar ch : text)
        bytes += QByteArray::number(ch.unicode() + 0x10000, 16).mid(1).toUpper();
    return bytes + '>';
}

QByteArray lastMatch(const QByteArray& pdf, const char* pattern)
{
    const QRegularExpression expression(QString::fromLatin1(pattern));
    // The trailer stands at the end of the file.
    QRegularExpressionMatchIterator it = expression.globalMatch(QString::fromLatin1(pdf.right(4096)));
    QByteArray found;
    while (it.hasNext())
        found = it.next().captured(1).toLatin1();
    return found;
}

// Appends a new information dictionary, a cross-reference section for it and a trailer that
// points back to the previous one. The pages stay exactly as the writer wrote them.
QByteArray withDocumentInfo(QByteArray pdf, const PdfDocumentInfo& info)
{
    const QByteArray startXref = lastMatch(pdf, "startxref\\s+(\\d+)");
    const QByteArray size = lastMatch(pdf, "/Size\\s+(\\d+)");
    const QByteArray root = lastMatch(pdf, "/Root\\s+(\\d+\\s+\\d+\\s+R)");
    if (startXref.isEmpty() || size.isEmpty() || root.isEmpty())
        return pdf;
    if (!pdf.endsWith('\n'))
        pdf += '\n';
    const int object = size.toInt();
    const qint64 offset = pdf.size();
    const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    pdf += QByteArray::number(object) + " 0 obj\n<<\n/Title " + pdfString(info.Title) + "\n/Creator " +
           pdfString(info.Creator) + "\n/Author " + pdfString(info.Author) + "\n/Subject " + pdfString(info.Subject) +
           "\n/Producer " + pdfString(info.Creator) + "\n/CreationDate (D:" + now + ")\n>>\nendobj\n";
    const qint64 xref = pdf.size();
    pdf += "xref\n" + QByteArray::number(object) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') +
           " 00000 n \n";
    pdf += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + root + "\n/Info " +
           QByteArray::number(object) + " 0 R\n/Prev " + startXref + "\n>>\nstartxref\n" + QByteArray::number(xref) +
           "\n%%EOF\n";
    return pdf;
}
} // namespace

QByteArray PdfDocumentBytes(const PageDocument& document, const PdfDocumentInfo& info)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setTitle(info.Title);
        writer.setCreator(info.Creator);
        const QSizeF points = document.PageSize / TwipsPerPoint;
        const bool landscape = points.width() > points.height();
        const QSizeF portrait(qMin(points.width(), points.height()), qMax(points.width(), points.height()));
        const QPageSize size(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        if (document.PageCount() > 0) {
            PaintDocument(writer, document, 1, document.PageCount());
        } else {
            // A document without pages still makes a well-formed file of one empty page.
            QPainter painter(&writer);
        }
    }
    return withDocumentInfo(buffer.data(), info);
}

bool WritePdfDocument(const PageDocument& document, const QString& path, const PdfDocumentInfo& info, QString* why)
{
    return SaveDocumentBytes(path, PdfDocumentBytes(document, info), why);
}
