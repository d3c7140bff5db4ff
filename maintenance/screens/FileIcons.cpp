#include "FileIcons.h"

#include <QImage>
#include <QMimeDatabase>

int ImageList::add(const QIcon& icon, const QString& key)
{
    m_icons << icon;
    m_keys << key;
    return int(m_icons.size());
}

int ImageList::indexOf(const QString& key) const
{
    const int i = int(m_keys.indexOf(key));
    return i < 0 ? 0 : i + 1;
}

QIcon ImageList::icon(int index) const
{
    return m_icons.value(index - 1);
}

QString ImageList::key(int index) const
{
    return m_keys.value(index - 1);
}

namespace {
// A theme without the icon (or no theme at all) can give an icon that draws nothing.
bool DrawsSomething(const QIcon& icon)
{
    if (icon.isNull())
        return false;
    const QImage image = icon.pixmap(16, 16).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}
} // namespace

bool IconDrawsSomething(const QIcon& icon)
{
    return DrawsSomething(icon);
}

int GetExtensionIcon(const QString& Extension, ImageList& Icons, int DefaultIndex)
{
    const QString e = Extension.trimmed().toUpper();
    if (e.isEmpty())
        return DefaultIndex;
    if (const int found = Icons.indexOf(e))
        return found;
    if (Icons.looked.contains(e))
        return DefaultIndex;
    Icons.looked.insert(e, DefaultIndex);
    const QMimeType mime =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + e.toLower(), QMimeDatabase::MatchExtension);
    if (!mime.isValid() || mime.isDefault())
        return DefaultIndex;
    QIcon icon = QIcon::fromTheme(mime.iconName());
    if (!DrawsSomething(icon))
        icon = QIcon::fromTheme(mime.genericIconName());
    if (!DrawsSomething(icon))
        return DefaultIndex; // the list's own file image, from the style
    return Icons.add(icon, e);
}
