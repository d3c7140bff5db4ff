#include "SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <unistd.h>

namespace {
constexpr int kConnectWaitMs = 1000;

void raiseVisibleWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
    }
}
} // namespace

SingleInstance::SingleInstance(const QString& program, const QString& programFolder, QObject* parent)
    : QObject(parent), m_name(ServerName(program, programFolder))
{
}

QString SingleInstance::ServerName(const QString& program, const QString& programFolder)
{
    const QByteArray folder = QDir::cleanPath(QDir(programFolder).absolutePath()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    return program + '-' + QString::number(::getuid()) + '-' + QString::fromLatin1(hash);
}

bool SingleInstance::claim()
{
    {
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(kConnectWaitMs)) {
            // The connection itself is the request.
            probe.disconnectFromServer();
            return false;
        }
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
    if (!m_server->listen(m_name)) {
        // Left behind by a copy that did not end cleanly: nobody answered on it above.
        QLocalServer::removeServer(m_name);
        m_server->listen(m_name);
    }
    // Without the socket the program still runs; it just cannot be found by a later start.
    return true;
}

void SingleInstance::answer()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromServer();
    }
    raiseVisibleWindows();
    emit raiseRequested();
}
