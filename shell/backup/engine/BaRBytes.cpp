#include "BaRBytes.h"

#include "TextCodec.h"

#include <QtEndian>

namespace BaRBytes {
void putInt16(QByteArray& record, int offset, qint16 value)
{
    qToLittleEndian<qint16>(value, record.data() + offset);
}

void putInt32(QByteArray& record, int offset, qint32 value)
{
    qToLittleEndian<qint32>(value, record.data() + offset);
}

qint16 int16At(const QByteArray& record, int offset)
{
    return qFromLittleEndian<qint16>(record.constData() + offset);
}

qint32 int32At(const QByteArray& record, int offset)
{
    return qFromLittleEndian<qint32>(record.constData() + offset);
}

void putText(QByteArray& record, int offset, int width, const QString& text)
{
    const QByteArray bytes = Utf8CutToBytes(text, width);
    record.replace(offset, width, bytes + QByteArray(width - bytes.size(), ' '));
}

QString textAt(const QByteArray& record, int offset, int width)
{
    return DecodeUtf8OrWindows1252(record.mid(offset, width));
}
} // namespace BaRBytes
