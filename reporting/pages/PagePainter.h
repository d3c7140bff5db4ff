#pragma once
// Draws the pages of a laid-out document with QPainter: on the preview, a printer or a PDF file.
#include "PageDocument.h"

class QPainter;
class QPagedPaintDevice;

// Draws the page into the painter, whose coordinates are scaled so that one unit is one twip of
// the page (see ScalePainterToTwips). The page's top-left corner is at the painter's origin.
void PaintPage(QPainter& painter, const Page& page);
// Scales the painter for a device of the given resolution, with the page's top-left corner at
// (offsetX, offsetY) device pixels.
void ScalePainterToTwips(QPainter& painter, double dotsPerInch, double offsetX = 0, double offsetY = 0);
// Draws pages first to last (numbered from 1) onto a paged device (a printer or a PDF writer),
// one device page each; the device's page layout is set by the caller. False when painting cannot
// begin on the device.
bool PaintDocument(QPagedPaintDevice& device, const PageDocument& document, int firstPage, int lastPage);
