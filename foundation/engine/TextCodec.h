#pragma once
// Text read from files written by this suite or by other programs: UTF-8 when the bytes are valid
// UTF-8 (a byte-order mark is dropped), else Windows-1252, the code page older files were written in.
#include <QByteArray>
#include <QString>

QString DecodeWindows1252(const QByteArray& bytes);
QString DecodeUtf8OrWindows1252(const QByteArray& bytes);
// UTF-8 bytes as text, a byte-order mark at their start kept as the character it is (Qt's own
// conversion drops it, which would change a stored text on every read).
// Inline for the common case, a text without the mark: the data layer reads every text through it.
QString Utf8StartingWithBom(const char* data, qsizetype size);
inline QString Utf8KeepingBom(const char* data, qsizetype size)
{
    if (size < 3 || static_cast<unsigned char>(data[0]) != 0xEF || static_cast<unsigned char>(data[1]) != 0xBB ||
        static_cast<unsigned char>(data[2]) != 0xBF)
        return QString::fromUtf8(data, size);
    return Utf8StartingWithBom(data, size);
}
// The text as UTF-8 written at out, byte for byte as QString::toUtf8 gives it (a lone surrogate
// as "?"), without a buffer of its own; out has room for 3 bytes a UTF-16 unit. Returns the end.
char* AppendUtf8(char* out, QStringView text);
// The text in Windows-1252, for files other programs read in that code page; a character it cannot
// hold becomes "?".
QByteArray EncodeWindows1252(const QString& text);
// The text as UTF-8 in at most maxBytes bytes, never cutting a character in two.
QByteArray Utf8CutToBytes(const QString& text, int maxBytes);
