// SPDX-License-Identifier: MIT
// The yardstick for the game's start-up and memory: an empty Qt window of the
// game's client size and title, and nothing else.
#include <QApplication>
#include <QWidget>

namespace {

constexpr int ClientWidth = 579;
constexpr int ClientHeight = 622;

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral(".ヌビラコ"));
    window.resize(ClientWidth, ClientHeight);
    window.show();
    return app.exec();
}
