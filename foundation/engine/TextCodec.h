#pragma once
// Text read from files written by this suite or by other programs: UTF-8 when the bytes are valid
// UTF-8 (a byte-order mark is dropped), else Windows-1252, the code page older files were written in.
#include <QByteArray>
#include <QString>

QString DecodeWindows1252(const QByteArray& bytes);
QString DecodeUtf8OrWindows1252(const QByteArray& bytes);
// The text as UTF-8 in at most maxBytes bytes, never cutting a character in two.
QByteArray Utf8CutToBytes(const QString& text, int maxBytes);
