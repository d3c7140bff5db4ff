#pragma once
// Document templates merged with a record: the merge of the "<<Field>>" and "<<!system>>" tags,
// the names of the merged copies, and OpenDoc, which writes the copy, links it when the
// configuration keeps copies, and opens it.
#include <QByteArray>
#include <QString>

class Recordset;

// How merged values are written into a template: plain text as they are, rich text escaped.
enum class DocTextKind { Plain, Rtf };
DocTextKind DocTextKindOf(const QString& templatePath);

// Replaces the tags of sText from the current row of rs, in one pass from the start.
void MergeDocFields(QString& sText, const Recordset& rs, DocTextKind kind = DocTextKind::Plain);
// The text of a system tag (lower-cased in place first); "Invalid Tag" for an unknown one.
QString GetDocTagValue(QString& sTag);
// The first free scratch name "tmp_<n>.<ext>" in the program folder.
QString GetTempDocName(const QString& sExt);
// The first free kept-copy name in folder: "<template> - <record>.<ext>", then "(1)", "(2)" ...
// Characters that cannot stand in a file name become "_", so the name stays inside folder.
QString KeptDocName(const QString& folder, const QString& templateDescription, const QString& recordDescription,
                    const QString& ext);

// The folder of kept copies that a documents-folder text names, with its trailing "/": an empty
// text, or the filesystem's root (what an empty box was once stored as), means the program's
// "Docs" folder.
QString DocFolderFor(const QString& folderText);
// Whether files can be made in folder, which is created when it does not exist yet.
bool DocFolderIsWritable(const QString& folder);

// A template's bytes as text and back: rich text one character per byte (its own escapes carry
// everything else), plain text as UTF-8, or Windows-1252 when the bytes are not valid UTF-8.
struct DocText {
    QString text;
    bool utf8 = true;
};
DocText DecodeDocTemplate(const QByteArray& bytes, DocTextKind kind);
QByteArray EncodeDocTemplate(const DocText& text, DocTextKind kind);

// Merges template IdDoc with record (dbType, Id), writes the copy, links it with AssociateDocs on,
// and opens it. Returns the written file, "" when nothing was written (each failure is told,
// except a record that is not found).
QString OpenDoc(int dbType, int Id, int IdDoc);
