#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace {
constexpr int kWaitMs = 1000;
}

QString SingleInstance::NameFor(const QString& program, const QString& programFolder)
{
    const QByteArray folder = QDir::cleanPath(QDir(programFolder).absolutePath()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    return program.toLower() + QLatin1Char('-') + QString::number(::getuid()) + QLatin1Char('-') +
           QString::fromLatin1(hash);
}

SingleInstance::SingleInstance(const QString& program, const QString& programFolder, QObject* parent)
    : QObject(parent), m_name(NameFor(program, programFolder))
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

bool SingleInstance::askRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kWaitMs))
        return false;
    // The connection itself is the request.
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Claim()
{
    if (m_server)
        return true;
    if (askRunningInstance())
        return false;
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        // Nobody answered, so the name is left over from a copy that did not end cleanly.
        QLocalServer::removeServer(m_name);
        if (!server->listen(m_name)) {
            delete server;
            return true; // runs without the guard rather than not at all
        }
    }
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket* client = server->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            client->disconnectFromServer();
        }
        emit raiseRequested();
    });
    m_server = server;
    return true;
}
