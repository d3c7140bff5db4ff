#pragma once
// Files the suite writes into folders a user may share (the backup folder, the database folder)
// are opened without following a symbolic link placed at their name, so a link can never send a
// write, a truncation or a change of permissions to a file elsewhere.
#include <QFile>
#include <QString>

enum class NoFollowOpen {
    ReadOnly,
    ReadWrite,       // an existing file
    CreateReadWrite, // made when missing (owner-only), else opened as it is
    CreateExclusive, // made new (owner-only); fails when anything, a link included, has the name
};

// A file opened at path without following a link there; False (errorString() says why) when the
// name is a symbolic link or the open fails.
class NoFollowFile : public QFile {
public:
    bool openAt(const QString& path, NoFollowOpen how);
};
// Whether anything has the name: a file, a folder, or a symbolic link, dangling or not.
bool NameTaken(const QString& path);
// Removes a file, or a symbolic link itself (never its target, whose permissions stay as they
// are); False when neither could be removed.
bool RemoveFileOrLink(const QString& path);
