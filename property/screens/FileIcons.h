#pragma once
// The small pictures of linked files and templates: the desktop's icon of a file, the missing-file
// mark, and the placeholder of the picture preview.
#include <QIcon>
#include <QPixmap>
#include <QString>

// The file's 16 x 16 icon from the desktop (by its type), or the missing-file mark when the file
// is not there or the desktop gives none, so each entry always has its own image.
QIcon LoadFileIcon(const QString& path);
// A red disc with a white cross.
QPixmap MissingFileMark();
// A camera on grey, 379 x 314.
QPixmap PicPreviewPlaceholder();
