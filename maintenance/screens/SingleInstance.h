#pragma once
// One running copy of a program per user and program folder. The first start listens on a local
// socket named after the program, the user and the program folder; a later start connects to it,
// which asks the first to bring its window forward, and then ends.
#include <QObject>
#include <QString>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    SingleInstance(const QString& program, const QString& programFolder, QObject* parent = nullptr);

    // program, user and a hash of the folder: the same for every start of one installation.
    static QString ServerName(const QString& program, const QString& programFolder);
    QString serverName() const { return m_name; }

    // True when no other copy runs; this one then answers later starts. False when another copy
    // runs and has been asked to come forward.
    bool claim();

signals:
    // A later start asked for this copy's window; the visible windows have been raised already.
    void raiseRequested();

private:
    void answer();

    QString m_name;
    QLocalServer* m_server = nullptr;
};
