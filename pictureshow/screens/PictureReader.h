#pragma once
// Reads the picture files the show draws: the image formats Qt decodes (bitmaps, JPEG, GIF,
// icons ...) and enhanced metafiles (EMF), which are converted to SVG and drawn from that.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// True when the bytes begin like an enhanced metafile (its header record and signature).
bool IsEnhancedMetafile(const QByteArray& head);

// The picture of the file, at its natural size, or scaled to scaledSize when that is valid;
// photographs taken on their side stand upright. A null image when the file holds no picture
// that can be drawn.
QImage ReadPicture(const QString& path, const QSize& scaledSize = QSize());

// An enhanced metafile's picture, drawn on a transparent ground; null when it cannot be drawn.
QImage RenderEnhancedMetafile(const QByteArray& contents, const QSize& scaledSize = QSize());
