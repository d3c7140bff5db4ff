#include "GridCells.h"

#include <cstring>

namespace {
bool fitsLatin1(const QString& text)
{
    for (QChar ch : text) {
        if (ch.unicode() > 0xFF)
            return false;
    }
    return true;
}
} // namespace

GridCells::GridCells(const std::vector<QString>& texts)
{
    m_spans.reserve(texts.size());
    for (const QString& t : texts)
        append(t);
}

void GridCells::clear()
{
    m_spans.assign(m_spans.size(), Span());
    m_chars.clear();
    m_unused = 0;
}

QString GridCells::text(size_t i) const
{
    const Span& s = m_spans[i];
    if (s.length == 0)
        return QString();
    const char* at = m_chars.data() + s.start;
    if (!s.wide)
        return QString::fromLatin1(at, qsizetype(s.length));
    QString t(qsizetype(s.length), Qt::Uninitialized);
    std::memcpy(t.data(), at, bytesOf(s));
    return t;
}

GridCells::Span GridCells::store(const QString& text)
{
    Span s;
    if (text.isEmpty())
        return s;
    s.start = uint32_t(m_chars.size());
    s.length = uint32_t(text.size());
    s.wide = fitsLatin1(text) ? 0 : 1;
    m_chars.resize(m_chars.size() + bytesOf(s));
    char* at = m_chars.data() + s.start;
    if (s.wide) {
        std::memcpy(at, text.constData(), bytesOf(s));
    } else {
        for (QChar ch : text)
            *at++ = char(ch.unicode());
    }
    return s;
}

void GridCells::set(size_t i, const QString& text)
{
    m_unused += bytesOf(m_spans[i]);
    m_spans[i] = store(text);
    compactIfWasteful();
}

void GridCells::append(const QString& text)
{
    m_spans.push_back(store(text));
}

void GridCells::insertEmpty(size_t at, size_t count)
{
    m_spans.insert(m_spans.begin() + qsizetype(at), count, Span());
}

void GridCells::erase(size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        m_unused += bytesOf(m_spans[i]);
    m_spans.erase(m_spans.begin() + qsizetype(from), m_spans.begin() + qsizetype(to));
    compactIfWasteful();
}

// Texts replaced one by one leave their old characters behind; once they are most of the block,
// the live ones move into a new block.
void GridCells::compactIfWasteful()
{
    if (m_unused < 4096 || m_unused * 2 < m_chars.size())
        return;
    std::vector<char> chars;
    chars.reserve(m_chars.size() - m_unused);
    for (Span& s : m_spans) {
        const size_t bytes = bytesOf(s);
        if (bytes == 0)
            continue;
        const uint32_t start = uint32_t(chars.size());
        chars.insert(chars.end(), m_chars.begin() + s.start, m_chars.begin() + s.start + bytes);
        s.start = start;
    }
    m_chars = std::move(chars);
    m_unused = 0;
}
