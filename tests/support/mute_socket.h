// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// A Unix socket that accepts connections (the kernel queues them) and never
// says a word: a sound server that hangs.
class MuteSocket
{
public:
    explicit MuteSocket(const QString &path);
    ~MuteSocket();
    MuteSocket(const MuteSocket &) = delete;
    MuteSocket &operator=(const MuteSocket &) = delete;

    bool listening() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    QString m_path;
};
