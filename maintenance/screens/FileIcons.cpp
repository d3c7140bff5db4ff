#include "FileIcons.h"

#include <QFileIconProvider>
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
    if (icon.isNull())
        icon = QIcon::fromTheme(mime.genericIconName());
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileIconProvider::File);
    if (icon.isNull())
        return DefaultIndex;
    return Icons.add(icon, e);
}
