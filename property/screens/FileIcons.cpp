#include "FileIcons.h"

#include "Shell.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPainter>
#include <QStyle>

QPixmap MissingFileMark()
{
    QPixmap mark(16, 16);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 0, 0));
    p.drawEllipse(1, 1, 14, 14);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(5, 5, 11, 11);
    p.drawLine(11, 5, 5, 11);
    return mark;
}

QPixmap PicPreviewPlaceholder()
{
    QPixmap picture(379, 314);
    picture.fill(QColor(192, 192, 192));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 4));
    p.setBrush(QColor(96, 96, 96));
    p.drawRoundedRect(110, 110, 160, 100, 12, 12);
    p.drawRect(150, 92, 40, 18);
    p.setBrush(QColor(160, 160, 160));
    p.drawEllipse(QPoint(190, 160), 34, 34);
    return picture;
}

QIcon LoadFileIcon(const QString& path)
{
    if (!DOS_FileExists(path))
        return QIcon(MissingFileMark());
    const QFileIconProvider provider;
    QIcon icon = provider.icon(QFileInfo(path));
    if (icon.isNull() || icon.pixmap(16, 16).isNull()) {
        // Without a desktop icon theme the file's type still names a themed icon.
        const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
        icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    }
    if (icon.isNull() || icon.pixmap(16, 16).isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return QIcon(icon.pixmap(16, 16));
}
