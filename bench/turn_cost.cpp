// SPDX-License-Identifier: MIT
// Prints what a turn's start costs: the time of the tick that draws a target
// and shuffles the cards, and whether it made any picture.
#include "game/form1.h"
#include "stand_ins.h"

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

    FormRuntime runtime([](int) {}, [](const QString &message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
    auto clock = std::make_unique<CalledClock>();
    CalledClock *ticks = clock.get();
    Form1 form({.runtime = runtime,
                .pictures = picturesOfCardSize(),
                .soundFolder = QStringLiteral(MATCHING_GAME_SOUND_DIR),
                .waveOutput = std::make_unique<SilentOutput>(),
                .timerClock = std::move(clock)});
    runtime.load(form, [&form] { form.Form_Load(); });
    // Handles are issued in sequence, so two probes bracket every picture made between them.
    const std::uint32_t probeBefore = Picture(QImage()).handle();

    std::vector<double> turnMicros;
    QElapsedTimer timer;
    for (int turn = 0; turn < Turns; ++turn) {
        for (int tick = 1; tick < 6; ++tick)
            ticks->fire();
        timer.start();
        ticks->fire();
        turnMicros.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e3);
    }
    std::sort(turnMicros.begin(), turnMicros.end());
    std::printf("turn starts                %d\n", Turns);
    std::printf("median                     %.2f us\n", turnMicros[Turns / 2]);
    std::printf("99th percentile            %.2f us\n", turnMicros[Turns * 99 / 100]);
    const std::uint32_t probeAfter = Picture(QImage()).handle();
    std::printf("pictures made meanwhile    %u\n", probeAfter - probeBefore - 1);
    return 0;
}
