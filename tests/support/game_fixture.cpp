// SPDX-License-Identifier: MIT
#include "support/game_fixture.h"

#include "support/recording_wave_output.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

// Builds a playable game window for tests. makeTestPictures and writeTestWave supply small
// pictures and a short wave file. GameFixture wires them into Form1 together with a scripted
// random generator, a manually fired clock and a recording wave output, then loads the form
// through a runtime that logs end requests and error reports instead of acting on them. The
// helpers drive the form by ticks and clicks and read back which picture each card shows.
DesignPictures makeTestPictures()
{
    DesignPictures pictures;
    for (int card = 0; card < Form1Design::CardCount; ++card) {
        QImage image(8, 6, QImage::Format_RGB32);
        // Hue steps of 18 degrees keep twenty cards apart (0 to 342), and the value rises with the
        // card number (80 to 232), so neighbouring cards also differ in brightness.
        image.fill(QColor::fromHsv(card * 18, 200, 80 + card * 8));
        pictures.cards[static_cast<std::size_t>(card)] = std::make_shared<Picture>(image);
    }
    // This is a new Picture object with card 4's pixels, so matching by object identity never
    // mistakes card 4 for the target.
    pictures.target = std::make_shared<Picture>(pictures.cards[4]->image());
    return pictures;
}

void writeTestWave(const QString &path, int frames)
{
    constexpr int SampleRate = 8000;
    // The format is 16-bit mono, so each frame takes two bytes: 16 frames give 32 data bytes and a
    // RIFF size field of 68.
    const auto dataBytes = static_cast<quint32>(frames * 2);
    QByteArray bytes;
    auto put32 = [&bytes](quint32 v) { bytes.append(reinterpret_cast<const char *>(&(v = qToLittleEndian(v))), 4); };
    auto put16 = [&bytes](quint16 v) { bytes.append(reinterpret_cast<const char *>(&(v = qToLittleEndian(v))), 2); };
    bytes.append("RIFF");
    put32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(SampleRate);
    put32(SampleRate * 2);
    put16(2);
    put16(16);
    bytes.append("data");
    put32(dataBytes);
    for (int frame = 0; frame < frames; ++frame)
        put16(static_cast<quint16>(frame * 100));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

GameFixture::GameFixture(DesignPictures pictures)
    : m_pictures(std::move(pictures))
    , m_random(std::make_shared<ScriptedRandom::Record>())
    , m_soundLog(std::make_shared<QStringList>())
    , m_runtime([this](int status) { m_endRequests.push_back(status); }, [this](const QString &message) { m_errorReports.append(message); })
{
    // The file is written before the form is built, so the sound folder handed to the form already
    // holds it.
    writeTestWave(m_soundDir.filePath(QStringLiteral("seikaimusic3.wav")), 16);
    auto clock = std::make_unique<ManualTickSource>();
    // A raw pointer is kept before ownership moves into the form, so tick() can still fire the
    // clock.
    m_clock = clock.get();
    m_form = std::make_unique<Form1>(Form1Platform{
        .runtime = m_runtime,
        .pictures = m_pictures,
        .soundFolder = m_soundDir.path(),
        .waveOutput = std::make_unique<RecordingWaveOutput>(m_soundLog),
        .random = std::make_unique<ScriptedRandom>(m_random),
        .timerClock = std::move(clock),
    });
    m_runtime.load(*m_form, [this] { m_form->Form_Load(); });
}

GameFixture::~GameFixture() = default;

void GameFixture::tick(int count)
{
    for (int i = 0; i < count; ++i)
        m_clock->fire();
}

void GameFixture::tickToNextTurn()
{
    // The loop always ticks at least once, so calling this while TickCount is already 1 still
    // advances to the following turn.
    do
        tick();
    while (m_form->variables().TickCount != 1);
}

void GameFixture::pressStart()
{
    QTest::mouseClick(m_form->Command1, Qt::LeftButton);
}

void GameFixture::pressEnd()
{
    QTest::mouseClick(m_form->Command2, Qt::LeftButton);
}

void GameFixture::clickCard(int card)
{
    QTest::mouseClick(m_form->Image2.at(static_cast<std::size_t>(card)), Qt::LeftButton);
}

int GameFixture::cardHoldingTarget() const
{
    int holder = -1;
    for (int card = 0; card < Form1Design::CardCount; ++card) {
        if (m_form->Image2[static_cast<std::size_t>(card)]->picture() == m_form->Image1->picture()) {
            if (holder != -1)
                return -2; // more than one: never a valid state
            holder = card;
        }
    }
    return holder;
}

std::vector<int> GameFixture::cardPictureNumbers() const
{
    std::vector<int> numbers;
    for (const ImageControl *card : m_form->Image2) {
        const auto found = std::find(m_pictures.cards.cbegin(), m_pictures.cards.cend(), card->picture());
        numbers.push_back(found == m_pictures.cards.cend() ? -1 : static_cast<int>(found - m_pictures.cards.cbegin()));
    }
    return numbers;
}
