#pragma once
// Fixed-layout binary records of the backup files: little-endian integers and blank-padded text
// fields holding UTF-8 cut on a character boundary.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace BaRBytes {
void putInt16(QByteArray& record, int offset, qint16 value);
void putInt32(QByteArray& record, int offset, qint32 value);
qint16 int16At(const QByteArray& record, int offset);
qint32 int32At(const QByteArray& record, int offset);

// The text at offset, padded with blanks to width bytes (cut to the width first).
void putText(QByteArray& record, int offset, int width, const QString& text);
// The width bytes at offset as text, padding included.
QString textAt(const QByteArray& record, int offset, int width);

// Whether the record holds every byte of the field.
inline bool holds(const QByteArray& record, int offset, int width)
{
    return record.size() >= offset + width;
}
} // namespace BaRBytes
