#include "FileLinks.h"

#include "Broadcast.h"
#include "Database.h"
#include "Descriptions.h"
#include "Globals.h"
#include "Processes.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "Shell.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {
FileObjectChooser& chooser()
{
    static FileObjectChooser c;
    return c;
}

const QString kTooLong = QStringLiteral(
    "The file path for the selected item is too long. There can be a maximum of 260 characters\r\n"
    "in the path and filename. Please move the file to a different directory or shorten the file\r\n"
    "name and try saving again.\r\n\r\nPress OK to continue.");
} // namespace

bool IsPictureFile(const QString& path)
{
    const QString ext = DOS_GetExtension(path).toLower();
    return ext == QLatin1String("jpeg") || ext == QLatin1String("jpg") || ext == QLatin1String("gif") ||
           ext == QLatin1String("bmp");
}

FileObjectChooser SetFileObjectChooser(FileObjectChooser c)
{
    return std::exchange(chooser(), std::move(c));
}

bool AttachFileObject(int ownerType, int IdOwner, QString& sFilePath, bool bNoLengthCheck)
{
    if (sFilePath.isEmpty() && chooser())
        sFilePath = chooser()();
    if (!bNoLengthCheck && sFilePath.size() > 255) {
        ShowMessage(kTooLong, QStringLiteral("Error"), PromptKind::Information);
        return false;
    }
    if (sFilePath.isEmpty())
        return false;
    const int id = db_NextId();
    RecordsetPtr rs = db_OpenForAppend(QStringLiteral("FileObject"));
    const bool written = id > 0 && rs && rs->AddNew() && rs->setField("IdFileObject", id) &&
                         rs->setField("dbType", ownerType) && rs->setField("IdOwner", IdOwner) &&
                         rs->setField("IsPic", IsPictureFile(sFilePath)) &&
                         rs->setField("Description", DOS_GetBaseName(sFilePath, false).left(50)) &&
                         rs->setField("FilePath", sFilePath) && rs->Update();
    if (!written) {
        const QString reason = rs && !rs->lastError().isEmpty() ? rs->lastError() : db_LastError();
        if (rs)
            rs->CancelUpdate();
        ShowMessage(QStringLiteral("The file could not be linked, and nothing was added.\n\n") + reason,
                    QStringLiteral("Error"), PromptKind::Critical);
        return false;
    }
    db_CloseRecordset(rs);
    BroadcastNotifyUpdate(dbType::FileObject, 1, 0);
    return true;
}

QByteArray PictureListText(const QString& title, const QList<std::pair<QString, QString>>& pictures)
{
    QString text = title + QStringLiteral("\r\n");
    for (const auto& [description, path] : pictures)
        text += description + QLatin1Char('|') + path + QStringLiteral("\r\n");
    return text.toUtf8();
}

void RunPictureShow(int ownerType, int Id, QString& Caption)
{
    const QString folder = DOS_AddBackslash(AppPath);
    const QString listFile = folder + QStringLiteral("vg.ini");
    const QString program = folder + QStringLiteral("vistaglen");
    if (Caption.isEmpty()) {
        Caption = QStringLiteral("Moravex Vistaglen");
        const QString description = db_GetDescription(ownerType, Id);
        if (!description.isEmpty())
            Caption += QStringLiteral(" - ") + description;
    }
    RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT * FROM FileObject WHERE (DBType = ?) AND (IdOwner = ?) AND (IsPic = 1)"),
        {ownerType, Id}, true);
    if (!rs || rs->RecordCount() == 0) {
        ShowMessage(QStringLiteral("No pictures avaliable for this item for Vistaglen."), QStringLiteral("Sorry"),
                    PromptKind::Information);
        return;
    }
    QList<std::pair<QString, QString>> pictures;
    for (; !rs->IsEOF(); rs->MoveNext())
        pictures.append({rs->field("Description").toString(), rs->field("FilePath").toString()});
    db_CloseRecordset(rs);
    QSaveFile file(listFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(PictureListText(Caption, pictures)) < 0 || !file.commit()) {
        ShowMessage(QStringLiteral("The picture list could not be written to %1, so Vistaglen was not started.\n\n%2")
                        .arg(listFile, file.errorString()),
                    QStringLiteral("Sorry"), PromptKind::Warning);
        return;
    }
    if (!QFileInfo(program).isFile()) {
        ShowMessage(QStringLiteral("Vistaglen application not found."), QStringLiteral("Sorry"),
                    PromptKind::Warning);
        return;
    }
    StartProcess(program, {QStringLiteral("/loadfile=") + listFile});
}
