#pragma once
// Fixed-layout binary records of the backup files: little-endian integers, 16-bit Booleans (-1
// true, any non-zero read as true), blank-padded text fields holding UTF-8 cut on a character
// boundary, and raw byte fields. A record type lists its fields once, as a layout table, and the
// same table writes and reads it.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <type_traits>
#include <variant>
#include <vector>

namespace BaRBytes {
void putInt16(QByteArray& record, int offset, qint16 value);
void putInt32(QByteArray& record, int offset, qint32 value);
qint16 int16At(const QByteArray& record, int offset);
qint32 int32At(const QByteArray& record, int offset);
// The text at offset, padded with blanks to width bytes (cut to the width first).
void putText(QByteArray& record, int offset, int width, const QString& text);
// The width bytes at offset as text, padding included.
QString textAt(const QByteArray& record, int offset, int width);

template <typename Record> struct FieldAt {
    int offset;
    int width; // of texts and byte fields; integers and Booleans have their own
    std::variant<QString Record::*, qint16 Record::*, qint32 Record::*, bool Record::*, QByteArray Record::*>
        member;
};
template <typename Record> using Layout = std::vector<FieldAt<Record>>;

template <typename Record> QByteArray write(const Record& r, int size, const Layout<Record>& layout)
{
    QByteArray bytes(size, '\0');
    for (const FieldAt<Record>& f : layout) {
        std::visit(
            [&](auto member) {
                const auto& v = r.*member;
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, QString>)
                    putText(bytes, f.offset, f.width, v);
                else if constexpr (std::is_same_v<T, qint16>)
                    putInt16(bytes, f.offset, v);
                else if constexpr (std::is_same_v<T, qint32>)
                    putInt32(bytes, f.offset, v);
                else if constexpr (std::is_same_v<T, bool>)
                    putInt16(bytes, f.offset, v ? -1 : 0);
                else
                    bytes.replace(f.offset, f.width, v.leftJustified(f.width, '\0', true));
            },
            f.member);
    }
    return bytes;
}

// Reads every field the bytes hold wholly; the others keep the values r had.
template <typename Record> void read(Record& r, const QByteArray& bytes, const Layout<Record>& layout)
{
    for (const FieldAt<Record>& f : layout) {
        std::visit(
            [&](auto member) {
                auto& v = r.*member;
                using T = std::decay_t<decltype(v)>;
                const int width = std::is_same_v<T, qint32>                              ? 4
                                  : std::is_same_v<T, qint16> || std::is_same_v<T, bool> ? 2
                                                                                         : f.width;
                if (bytes.size() < f.offset + width)
                    return;
                if constexpr (std::is_same_v<T, QString>)
                    v = textAt(bytes, f.offset, width);
                else if constexpr (std::is_same_v<T, qint16>)
                    v = int16At(bytes, f.offset);
                else if constexpr (std::is_same_v<T, qint32>)
                    v = int32At(bytes, f.offset);
                else if constexpr (std::is_same_v<T, bool>)
                    v = int16At(bytes, f.offset) != 0;
                else
                    v = bytes.mid(f.offset, width);
            },
            f.member);
    }
}
} // namespace BaRBytes
