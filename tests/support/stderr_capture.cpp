// SPDX-License-Identifier: MIT
#include "support/stderr_capture.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

StderrCapture::StderrCapture()
{
    // If the file cannot be opened, m_savedStderr stays -1, stderr is left as it was, and the
    // destructor restores nothing.
    if (!m_file.open())
        return;
    // The flush sends text already buffered in stdio to the real stderr before the descriptor is
    // redirected.
    std::fflush(stderr);
    // The duplicate keeps the original terminal descriptor so the destructor can put it back.
    m_savedStderr = dup(STDERR_FILENO);
    dup2(m_file.handle(), STDERR_FILENO);
}

StderrCapture::~StderrCapture()
{
    if (m_savedStderr < 0)
        return;
    // The flush lets buffered text land in the capture file before the descriptor is restored.
    std::fflush(stderr);
    dup2(m_savedStderr, STDERR_FILENO);
    close(m_savedStderr);
}

QStringList StderrCapture::lines()
{
    std::fflush(stderr);
    // A separate reader starts at the beginning of the file, whatever the write position.
    QFile reader(m_file.fileName());
    if (!reader.open(QIODevice::ReadOnly))
        return {};
    // Empty lines are dropped.
    return QString::fromUtf8(reader.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList StderrCapture::linesStartingWith(const QString &prefix)
{
    QStringList matching;
    for (const QString &line : lines()) {
        if (line.startsWith(prefix))
            matching.append(line);
    }
    return matching;
}

QString noRewardSoundPrefix()
{
    return QCoreApplication::applicationName() + QStringLiteral(": no reward sound: ");
}
