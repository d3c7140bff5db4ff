#pragma once
// The images of the restore screen's tree and list, by index from 1 and by key, and the image of
// a file type by its extension from the desktop's icon theme and the MIME database (no probe
// file is written). Each extension is looked up once per list.
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>

class ImageList {
public:
    // Appends an image and returns its index (from 1).
    int add(const QIcon& icon, const QString& key = QString());
    // The index of the first image with that key (exact comparison), 0 when none has it.
    int indexOf(const QString& key) const;
    QIcon icon(int index) const;
    QString key(int index) const;
    int count() const { return int(m_icons.size()); }

    // Extensions already looked up, found or not.
    QHash<QString, int> looked;

private:
    QList<QIcon> m_icons;
    QStringList m_keys;
};

// The index in Icons of the image for files with that extension, added (keyed by the extension in
// upper case) when missing; DefaultIndex for an empty extension or when the desktop's theme has no
// image that draws (no theme installed, say).
int GetExtensionIcon(const QString& Extension, ImageList& Icons, int DefaultIndex);

// True when the icon draws at least one pixel at 16 x 16.
bool IconDrawsSomething(const QIcon& icon);
