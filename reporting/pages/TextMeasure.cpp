#include "TextMeasure.h"

#include "PageUnits.h"

#include <QFontMetricsF>
#include <QHash>
#include <memory>

namespace {
QString fontKey(const PageFont& font)
{
    return QStringLiteral("%1|%2|%3%4%5").arg(font.Name).arg(font.Size).arg(font.Bold).arg(font.Italic).arg(font.Underline);
}

const QFontMetricsF& metrics(const PageFont& font)
{
    // One font of the previous call is the common case: a table measures many cells in a row.
    static PageFont lastFont;
    static const QFontMetricsF* last = nullptr;
    if (last && lastFont == font)
        return *last;
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    std::shared_ptr<QFontMetricsF>& entry = cache[fontKey(font)];
    if (!entry)
        entry = std::make_shared<QFontMetricsF>(PageQFont(font));
    lastFont = font;
    last = entry.get();
    return *entry;
}

// Breaks one line of text (no "\n") into pieces no wider than the widths; a word no wider than
// wordWidth is never cut, it takes a line of its own instead.
void wrapLine(const QString& text, const QFontMetricsF& fm, double firstWidth, double width, double wordWidth,
              QStringList& out)
{
    double limit = firstWidth;
    QString line;
    double lineWidth = 0;
    const double space = fm.horizontalAdvance(QLatin1Char(' '));
    const auto flush = [&]() {
        out.append(line);
        line.clear();
        lineWidth = 0;
        limit = width;
    };
    for (const QString& word : text.split(QLatin1Char(' '))) {
        double advance = fm.horizontalAdvance(word);
        const double needed = line.isEmpty() ? advance : lineWidth + space + advance;
        if (needed <= limit) {
            if (!line.isEmpty()) {
                line += QLatin1Char(' ');
                lineWidth += space;
            }
            line += word;
            lineWidth += advance;
            continue;
        }
        if (!line.isEmpty())
            flush();
        // A word wider than the line is cut where it fills the line.
        QString rest = word;
        while (advance > qMax(limit, wordWidth) && rest.size() > 1) {
            int cut = 1;
            while (cut < rest.size() && fm.horizontalAdvance(rest.left(cut + 1)) <= limit)
                ++cut;
            line = rest.left(cut);
            flush();
            rest = rest.mid(cut);
            advance = fm.horizontalAdvance(rest);
        }
        line = rest;
        lineWidth = advance;
    }
    out.append(line);
}

QStringList wrapText(const QString& text, const QFontMetricsF& fm, double firstWidth, double width, double wordWidth)
{
    QStringList lines;
    const QStringList pieces = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (int i = 0; i < pieces.size(); ++i) {
        const double first = lines.isEmpty() ? firstWidth : width;
        if (fm.horizontalAdvance(pieces[i]) <= first)
            lines.append(pieces[i]);
        else
            wrapLine(pieces[i], fm, first, width, wordWidth, lines);
    }
    return lines;
}
} // namespace

namespace TextMeasure {
double width(const QString& text, const PageFont& font)
{
    return text.isEmpty() ? 0 : metrics(font).horizontalAdvance(text);
}

double lineHeight(const PageFont& font)
{
    return metrics(font).lineSpacing();
}

QStringList wrap(const QString& text, const PageFont& font, double firstWidth, double width)
{
    return wrapText(text, metrics(font), firstWidth, width, 0);
}

QStringList wrapWords(const QString& text, const PageFont& font, double width, double wordWidth)
{
    return wrapText(text, metrics(font), width, width, wordWidth);
}

double widestWord(const QString& text, const PageFont& font)
{
    const QFontMetricsF& fm = metrics(font);
    double widest = 0;
    for (const QString& line : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
        if (fm.horizontalAdvance(line) <= widest)
            continue;
        for (const QString& word : line.split(QLatin1Char(' ')))
            widest = qMax(widest, fm.horizontalAdvance(word));
    }
    return widest;
}
} // namespace TextMeasure
