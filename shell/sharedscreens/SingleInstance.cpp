#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

namespace {
const QByteArray kRaise = QByteArrayLiteral("raise\n");
constexpr int kWaitMs = 1000;

QString userName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return user.isEmpty() ? QStringLiteral("user") : user;
}
} // namespace

QString SingleInstance::NameFor(const QString& program, const QString& programFolder)
{
    const QByteArray folder = QDir::cleanPath(programFolder).toUtf8();
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16));
    QString safeUser = userName();
    safeUser.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return program.toLower() + QLatin1Char('-') + safeUser + QLatin1Char('-') + hash;
}

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), m_name(name) {}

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
    socket.write(kRaise);
    socket.waitForBytesWritten(kWaitMs);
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
        // Nobody answered, so the name is left over from an instance that crashed.
        QLocalServer::removeServer(m_name);
        if (!server->listen(m_name)) {
            delete server;
            return true; // runs without the guard rather than not at all
        }
    }
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket* client = server->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (client->readAll().contains(kRaise.trimmed()))
                    emit raiseRequested();
            });
            if (client->bytesAvailable() > 0 && client->readAll().contains(kRaise.trimmed()))
                emit raiseRequested();
        }
    });
    m_server = server;
    return true;
}
