#pragma once
// One running copy of a program per user and program folder. The first start listens on a local
// socket named after the program, the user and the folder; a later start connects to it, which
// asks the first to bring its window forward, and then ends.
#include <QObject>
#include <QString>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket name: the program (without regard to case), the user and a hash of the program
    // folder, so copies installed in two folders run side by side.
    static QString NameFor(const QString& program, const QString& programFolder);

    SingleInstance(const QString& program, const QString& programFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only copy (it now listens). False when another copy runs: it has been
    // asked to come forward, and this process should end without doing anything else.
    bool Claim();
    bool IsClaimed() const { return m_server != nullptr; }
    QString Name() const { return m_name; }

signals:
    // A later start asked this copy to bring its window forward.
    void raiseRequested();

private:
    bool askRunningInstance();

    QString m_name;
    QLocalServer* m_server = nullptr;
};
