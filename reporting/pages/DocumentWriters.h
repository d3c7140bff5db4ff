#pragma once
// The writers of a laid-out document: HTML and RTF from its flow of paragraphs and tables, PDF
// from its pages. Each returns false with the reason in *why when the file cannot be written, and
// replaces a file only once the new one is complete.
#include "PageDocument.h"

#include <QByteArray>
#include <QString>

// Writes the bytes to the file, replacing it only once they are all written.
bool SaveDocumentBytes(const QString& path, const QByteArray& bytes, QString* why = nullptr);

QByteArray HtmlDocumentText(const PageDocument& document);
QByteArray RtfDocumentText(const PageDocument& document);
bool WriteHtmlDocument(const PageDocument& document, const QString& path, QString* why = nullptr);
bool WriteRtfDocument(const PageDocument& document, const QString& path, QString* why = nullptr);

// The four texts of a PDF file's document information.
struct PdfDocumentInfo {
    QString Title;
    QString Creator;
    QString Author;
    QString Subject;
};
// The PDF bytes of the pages, with the document information.
QByteArray PdfDocumentBytes(const PageDocument& document, const PdfDocumentInfo& info);
bool WritePdfDocument(const PageDocument& document, const QString& path, const PdfDocumentInfo& info,
                      QString* why = nullptr);
