// SPDX-License-Identifier: MIT
// Prints what a turn's start costs: the time of the tick that draws a target
// and shuffles the cards, and whether it made any picture.
#include "support/game_fixture.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

DesignPictures picturesOfCardSize()
{
    DesignPictures pictures;
    for (int card = 0; card < Form1Design::CardCount; ++card) {
        QImage image(240, 240, QImage::Format_RGB888);
        image.fill(QColor::fromHsv(card * 18, 200, 200));
        pictures.cards[static_cast<std::size_t>(card)] = std::make_shared<Picture>(image);
    }
    pictures.target = std::make_shared<Picture>(pictures.cards[4]->image());
    return pictures;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int Turns = 10000;

    GameFixture game(picturesOfCardSize());
    // A prime count keeps the turns unalike.
    game.random().script = drawsSpreadOverTheCards(997);
    // Handles are issued in sequence, so two probes bracket every picture made between them.
    const std::uint32_t probeBefore = Picture(QImage()).handle();

    std::vector<double> turnMicros;
    QElapsedTimer timer;
    for (int turn = 0; turn < Turns; ++turn) {
        game.tick(5);
        timer.start();
        game.tick();
        turnMicros.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e3);
    }
    std::sort(turnMicros.begin(), turnMicros.end());
    std::printf("turn starts                %d\n", Turns);
    std::printf("median                     %.2f us\n", turnMicros[Turns / 2]);
    std::printf("99th percentile            %.2f us\n", turnMicros[Turns * 99 / 100]);
    const std::uint32_t probeAfter = Picture(QImage()).handle();
    std::printf("pictures made meanwhile    %u\n", probeAfter - probeBefore - 1);
    for (const QString &report : game.errorReports())
        std::fprintf(stderr, "%s\n", qPrintable(report));
    return 0;
}
