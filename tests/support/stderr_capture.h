// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QTemporaryFile>

// Sends everything written to file descriptor 2 into a temporary file while
// it lives, so a test can read what a user would have seen on the terminal.
class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Everything captured so far, line by line; the capture goes on.
    QStringList lines();
    // The captured lines that start with this prefix.
    QStringList linesStartingWith(const QString &prefix);

private:
    QTemporaryFile m_file;
    int m_savedStderr = -1;
};

// What the sound control writes before each reason it gives for silence.
QString noRewardSoundPrefix();
