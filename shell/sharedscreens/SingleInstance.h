#pragma once
// One running instance per program and program folder: the first start listens on a local
// socket; a later start finds it, asks it to bring its window forward and ends.
#include <QObject>
#include <QString>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket name of a program: the program, the user and a hash of the program folder, so
    // copies installed in two folders run side by side.
    static QString NameFor(const QString& program, const QString& programFolder);

    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only instance (it now listens). False when another instance runs:
    // it has been asked to come forward, and this process should end without doing anything else.
    bool Claim();
    bool IsClaimed() const { return m_server != nullptr; }
    QString Name() const { return m_name; }

signals:
    // A later start asked this instance to bring its window forward.
    void raiseRequested();

private:
    bool askRunningInstance();

    QString m_name;
    QLocalServer* m_server = nullptr;
};
