#pragma once
// Files linked to records (rows of FileObject) and the picture list the picture show reads. The
// file itself is never copied, moved or read; a link holds its owner and its full path.
#include <QString>
#include <functional>

// True for the extensions the picture show and the preview take: jpeg, jpg, gif, bmp (any case).
bool IsPictureFile(const QString& path);

// Asks the user for a file to link ("Select File", all files); "" when cancelled. The widget part
// installs the common dialog; without one nothing is chosen.
using FileObjectChooser = std::function<QString()>;
FileObjectChooser SetFileObjectChooser(FileObjectChooser chooser);

// Links the file to the owner record and sends the File Object notice (26, 1, 0). An empty path
// asks for a file first and receives the choice. A path over 255 characters is refused with a
// message unless bNoLengthCheck; a database failure is told, adds no row and sends no notice.
// True when the row was written.
bool AttachFileObject(int dbType, int IdOwner, QString& sFilePath, bool bNoLengthCheck);

// The text of the picture list for a title and the (description, path) pairs: one line each,
// ended by CR LF, UTF-8.
QByteArray PictureListText(const QString& title, const QList<std::pair<QString, QString>>& pictures);

// Writes the record's pictures to "vg.ini" in the program folder and starts the picture show on
// it. An empty Caption receives the default title. Each failure is told to the user.
void RunPictureShow(int dbType, int Id, QString& Caption);
