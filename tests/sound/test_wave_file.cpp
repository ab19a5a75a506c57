// SPDX-License-Identifier: MIT
#include "runtime/sound/wave_file.h"
#include "wave_fixture.h"

#include <QTest>

#include <sndfile.h>

#include <cstdlib>

// Any wave encoding a sound editor might save must come out as the same
// 16-bit frames; anything else must be refused with a reason, not misread.
class TestWaveFile : public QObject
{
    Q_OBJECT

private slots:
    void everyWaveEncodingReadsAsTheSameSixteenBitFrames_data();
    void everyWaveEncodingReadsAsTheSameSixteenBitFrames();
    void floatingPointBeyondFullScaleIsClippedNotWrapped();
    void filesThatAreNotWholeWaveSoundsAreRefusedWithAReason_data();
    void filesThatAreNotWholeWaveSoundsAreRefusedWithAReason();

private:
    WaveFixture m_files;
};

namespace {

constexpr int Frames = 300;

// 8-bit files keep only the top byte, so the reference sound is made of
// samples whose low byte is zero: every encoding can hold it exactly.
WaveSound coarseSound()
{
    constexpr int Step = 256;
    WaveSound sound;
    sound.sampleRate = 22050;
    sound.channels = 2;
    for (int frame = 0; frame < Frames; ++frame) {
        const int value = ((frame * 37) % 255 - 127) * Step;
        sound.samples.push_back(static_cast<short>(value));
        sound.samples.push_back(static_cast<short>(-value - Step));
    }
    return sound;
}

} // namespace

void TestWaveFile::everyWaveEncodingReadsAsTheSameSixteenBitFrames_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("tolerance");
    // Floats are written as s / 32768 and read back as f * 32767: one step apart at most.
    QTest::newRow("8-bit unsigned") << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 0;
    QTest::newRow("16-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 0;
    QTest::newRow("24-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 0;
    QTest::newRow("32-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_32) << 0;
    QTest::newRow("32-bit float") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 1;
    QTest::newRow("64-bit float") << (SF_FORMAT_WAV | SF_FORMAT_DOUBLE) << 1;
    QTest::newRow("extensible 24-bit") << (SF_FORMAT_WAVEX | SF_FORMAT_PCM_24) << 0;
}

void TestWaveFile::everyWaveEncodingReadsAsTheSameSixteenBitFrames()
{
    QFETCH(int, format);
    QFETCH(int, tolerance);
    const WaveSound original = coarseSound();
    const QString file = m_files.writeSound(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".wav"), original, format);
    QVERIFY(!file.isEmpty());

    QString failure;
    const auto sound = readWaveFile(file, failure);
    QVERIFY2(sound, qPrintable(failure));
    QCOMPARE(sound->sampleRate, original.sampleRate);
    QCOMPARE(sound->channels, original.channels);
    QCOMPARE(sound->samples.size(), original.samples.size());
    for (std::size_t i = 0; i < original.samples.size(); ++i) {
        if (std::abs(sound->samples[i] - original.samples[i]) > tolerance)
            QFAIL(qPrintable(QStringLiteral("sample %1 reads %2, was %3").arg(i).arg(sound->samples[i]).arg(original.samples[i])));
    }
}

void TestWaveFile::floatingPointBeyondFullScaleIsClippedNotWrapped()
{
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    const QString file = m_files.path(QStringLiteral("loud.wav"));
    {
        SNDFILE *out = sf_open(QFile::encodeName(file).constData(), SFM_WRITE, &info);
        QVERIFY(out);
        const float loud[] = {1.5f, -1.5f, 1.0f, -1.0f};
        sf_writef_float(out, loud, 4);
        sf_close(out);
    }
    QString failure;
    const auto sound = readWaveFile(file, failure);
    QVERIFY2(sound, qPrintable(failure));
    const std::vector<short> expected{32767, -32767, 32767, -32767};
    QCOMPARE(sound->samples, expected);
}

void TestWaveFile::filesThatAreNotWholeWaveSoundsAreRefusedWithAReason_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");

    const WaveSound sound = WaveFixture::distinctSamples(4000);
    const QString whole = m_files.writeSound(QStringLiteral("whole.wav"), sound, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const qint64 wholeBytes = QFileInfo(whole).size();

    QTest::newRow("missing") << m_files.path(QStringLiteral("nowhere.wav")) << QStringLiteral("there is no file");
    QTest::newRow("text") << m_files.writeText(QStringLiteral("notes.wav"), "These are not the sounds you are looking for.\n")
                          << QStringLiteral("cannot read");
    QTest::newRow("cut in the sound") << m_files.writeCutCopy(QStringLiteral("cut.wav"), whole, wholeBytes / 2)
                                      << QStringLiteral("cut short");
    QTest::newRow("cut by one byte") << m_files.writeCutCopy(QStringLiteral("cut1.wav"), whole, wholeBytes - 1)
                                     << QStringLiteral("cut short");
    QTest::newRow("cut in the header") << m_files.writeCutCopy(QStringLiteral("stub.wav"), whole, 20)
                                       << QStringLiteral("cannot read");
    QTest::newRow("AIFF") << m_files.writeSound(QStringLiteral("aiff.wav"), sound, SF_FORMAT_AIFF | SF_FORMAT_PCM_16)
                          << QStringLiteral("is not a wave file");
    QTest::newRow("no frames") << m_files.writeSound(QStringLiteral("empty.wav"), WaveSound{8000, 1, {}}, SF_FORMAT_WAV | SF_FORMAT_PCM_16)
                               << QStringLiteral("holds no sound");
}

void TestWaveFile::filesThatAreNotWholeWaveSoundsAreRefusedWithAReason()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QVERIFY(!file.isEmpty());
    QString failure;
    QVERIFY(!readWaveFile(file, failure));
    QVERIFY2(failure.contains(reason), qPrintable(failure));
    QVERIFY2(failure.contains(file), qPrintable(failure));
}

QTEST_GUILESS_MAIN(TestWaveFile)
#include "test_wave_file.moc"
