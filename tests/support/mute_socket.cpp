// SPDX-License-Identifier: MIT
#include "support/mute_socket.h"

#include <QFile>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Binds and listens on a Unix stream socket at the given path but never accepts, so clients
// connect through the kernel backlog yet get no reply. Any failure, including a path too long for
// sun_path, leaves the descriptor at -1, and the destructor then neither closes the socket nor
// removes the file.
MuteSocket::MuteSocket(const QString &path)
    : m_path(path)
{
    constexpr int Backlog = 4;
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(name.size()) >= sizeof(address.sun_path))
        return;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return;
    if (bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) < 0 || listen(m_fd, Backlog) < 0) {
        close(m_fd);
        m_fd = -1;
    }
}

MuteSocket::~MuteSocket()
{
    if (m_fd < 0)
        return;
    close(m_fd);
    QFile::remove(m_path);
}
