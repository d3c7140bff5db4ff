#include "PictureReader.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdlib>
#include <emf2svg.h>
#include <memory>

namespace {
constexpr quint32 EmrHeader = 1;
constexpr quint32 EmfSignature = 0x464D4520; // " EMF"
constexpr int HeaderSignatureOffset = 40;
constexpr int MinimumHeaderSize = 88;
// A metafile is read whole into memory; a picture larger than this is not a metafile to draw.
constexpr qint64 MaxMetafileBytes = 64 * 1024 * 1024;

quint32 word(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

QByteArray metafileAsSvg(const QByteArray& contents)
{
    QByteArray copy = contents; // the converter takes a writable buffer
    generatorOptions options{};
    char noNamespace[] = "";
    options.nameSpace = noNamespace;
    options.svgDelimiter = true;
    options.emfplus = true;
    char* out = nullptr;
    size_t length = 0;
    const int converted = emf2svg(copy.data(), size_t(copy.size()), &out, &length, &options);
    const std::unique_ptr<char, FreeDeleter> owned(out);
    if (converted == 0 || !out || length == 0)
        return {};
    return QByteArray(out, qsizetype(length));
}
} // namespace

bool IsEnhancedMetafile(const QByteArray& head)
{
    return head.size() >= MinimumHeaderSize && word(head, 0) == EmrHeader &&
           word(head, HeaderSignatureOffset) == EmfSignature;
}

QImage RenderEnhancedMetafile(const QByteArray& contents, const QSize& scaledSize)
{
    if (!IsEnhancedMetafile(contents))
        return {};
    QSvgRenderer renderer(metafileAsSvg(contents));
    if (!renderer.isValid())
        return {};
    const QSize natural = renderer.defaultSize();
    const QSize size = scaledSize.isValid() && !scaledSize.isEmpty() ? scaledSize : natural;
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    // Stretched to the size asked for, as the other pictures of the strip are.
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage ReadPicture(const QString& path, const QSize& scaledSize)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && IsEnhancedMetafile(file.peek(MinimumHeaderSize))) {
        if (file.size() > MaxMetafileBytes)
            return {};
        return RenderEnhancedMetafile(file.readAll(), scaledSize);
    }
    file.close();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    if (scaledSize.isValid() && natural.isValid() && !natural.isEmpty())
        reader.setScaledSize(scaledSize); // decode small, not the whole photograph
    return reader.read();
}
