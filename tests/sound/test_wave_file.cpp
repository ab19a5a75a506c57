// SPDX-License-Identifier: MIT
#include "runtime/sound/wave_file.h"
#include "support/wave_fixture.h"

#include <QTest>

#include <pulse/sample.h>
#include <sndfile.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

// Any wave encoding a sound editor might save must come out as the same
// 16-bit frames; anything else must be refused with a reason, not misread.
class WaveFilesAreReadWholeOrRefusedWithAReason : public QObject
{
    Q_OBJECT

private slots:
    void everyWaveEncodingReadsAsTheSameSixteenBitFrames_data();
    void everyWaveEncodingReadsAsTheSameSixteenBitFrames();
    void floatingPointBeyondFullScaleIsClippedNotWrapped();
    void filesThatAreNotWholeWaveSoundsAreRefusedWithAReason_data();
    void filesThatAreNotWholeWaveSoundsAreRefusedWithAReason();
    void soundsOfAMinuteAtMostAreReadLongerOnesRefused_data();
    void soundsOfAMinuteAtMostAreReadLongerOnesRefused();
    void oversizedOrLyingHeadersAreRefusedUnread_data();
    void oversizedOrLyingHeadersAreRefusedUnread();
    void aSoundTooLargeForMemoryIsAFailureNotACrash();

private:
    // Writes every file the tests read; the data functions and the test functions share it through
    // the test object.
    WaveFixture m_files;
    // Peak resident size before the first oversized file is written; each row of that test
    // measures its growth from this.
    long m_peakKiBBeforeOversized = 0;
};

namespace {

// Frames per channel; with two channels the reference holds 600 samples.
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
        // frame * 37 % 255 lies in 0..254, so value lies in -127*256..127*256; for frame 1 it is
        // (37 - 127) * 256 = -23040.
        const int value = ((frame * 37) % 255 - 127) * Step;
        sound.samples.push_back(static_cast<short>(value));
        // The right channel uses -value - 256, which stays a multiple of 256 and within a short:
        // -23040 gives 22784, and the largest value 32512 gives -32768.
        sound.samples.push_back(static_cast<short>(-value - Step));
    }
    return sound;
}

// Wave headers written byte by byte, for files no well-behaved writer makes.
// All hold 16-bit PCM.
QByteArray littleEndian(quint64 value, int bytes)
{
    // Least significant byte first: littleEndian(0x1234, 2) gives the bytes 0x34 then 0x12.
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

QByteArray formatChunk(int channels, int sampleRate)
{
    constexpr int PcmTag = 1;
    constexpr int SampleBytes = 2;
    // A 24-byte chunk: the 16 is the length of the fields after it, and the byte rate for 2
    // channels at 44100 Hz comes to 44100 * 2 * 2 = 176400.
    return QByteArray("fmt ") + littleEndian(16, 4) + littleEndian(PcmTag, 2) + littleEndian(channels, 2) + littleEndian(sampleRate, 4)
           + littleEndian(quint64(sampleRate) * channels * SampleBytes, 4) + littleEndian(channels * SampleBytes, 2)
           + littleEndian(8 * SampleBytes, 2);
}

// All ones in a 32-bit field: the RF64 marker, and the RIFF length of a stream written before its
// size was known.
constexpr quint32 UnknownLength = 0xFFFFFFFFu;
// 12 bytes of RIFF and WAVE, 24 of format chunk and 8 of data chunk header.
constexpr qint64 WaveHeaderBytes = 44;

// The RIFF length is that of the whole file unless given.
QByteArray waveHeader(quint32 soundBytes, int channels = 2, int sampleRate = 44100, std::optional<quint32> riffLength = {})
{
    // By default the RIFF length counts everything after its own 8 bytes: waveHeader(4096) writes
    // 36 + 4096 = 4132.
    return QByteArray("RIFF") + littleEndian(riffLength.value_or(WaveHeaderBytes - 8 + soundBytes), 4) + "WAVE"
           + formatChunk(channels, sampleRate) + "data" + littleEndian(soundBytes, 4);
}

// RF64 keeps its lengths in a 'ds64' chunk and all ones in the RIFF fields.
QByteArray rf64Header(quint64 soundBytes)
{
    constexpr int Channels = 2;
    constexpr int FrameBytes = 2 * Channels;
    constexpr qint64 Ds64Bytes = 28;
    // 12 for RIFF and WAVE, 8 plus 28 for ds64, 8 plus 16 for fmt and 8 for the data header: 80
    // bytes.
    constexpr qint64 HeaderBytes = 12 + 8 + Ds64Bytes + 8 + 16 + 8;
    // The 28 bytes of ds64 are the RIFF size, the data size and the frame count at 8 bytes each,
    // then an empty table count; 64 GiB at 4 bytes a frame gives 16 Gi frames.
    const QByteArray ds64 = QByteArray("ds64") + littleEndian(Ds64Bytes, 4) + littleEndian(HeaderBytes - 8 + soundBytes, 8)
                            + littleEndian(soundBytes, 8) + littleEndian(soundBytes / FrameBytes, 8) + littleEndian(0, 4);
    return QByteArray("RF64") + littleEndian(UnknownLength, 4) + "WAVE" + ds64 + formatChunk(Channels, 44100) + "data"
           + littleEndian(UnknownLength, 4);
}

// Frames libsndfile finds in a file, or -1 when it cannot open it.
sf_count_t framesLibsndfileFinds(const QString &file)
{
    SF_INFO info{};
    // The zeroed SF_INFO is what reading asks for; libsndfile fills in frames and format from the
    // file.
    SNDFILE *sound = sf_open(QFile::encodeName(file).constData(), SFM_READ, &info);
    if (!sound)
        return -1;
    sf_close(sound);
    return info.frames;
}

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is the peak over the process's whole life in kilobytes on Linux, so it never falls
    // between calls.
    return usage.ru_maxrss;
}

// A file as large as apparentBytes that holds only the header and
// bodyBytes of zeros; the rest is a hole. False where the file system
// keeps no such file.
bool writeWithHole(const QString &path, const QByteArray &header, qint64 bodyBytes, qint64 apparentBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = header + QByteArray(bodyBytes, '\0');
    // With apparentBytes 0 the file is exactly header and body; otherwise resize lengthens it past
    // what was written, and the length beyond the body is never written.
    return file.write(bytes) == bytes.size() && (apparentBytes == 0 || file.resize(apparentBytes));
}

constexpr qint64 GiB = qint64(1) << 30;

} // namespace

void WaveFilesAreReadWholeOrRefusedWithAReason::everyWaveEncodingReadsAsTheSameSixteenBitFrames_data()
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
    // WAVEX is the extensible wave header; the sound must read the same as with the plain one.
    QTest::newRow("extensible 24-bit") << (SF_FORMAT_WAVEX | SF_FORMAT_PCM_24) << 0;
}

void WaveFilesAreReadWholeOrRefusedWithAReason::everyWaveEncodingReadsAsTheSameSixteenBitFrames()
{
    QFETCH(int, format);
    QFETCH(int, tolerance);
    const WaveSound original = coarseSound();
    // Each row writes its own file, named after the row.
    const QString file = m_files.writeSound(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".wav"), original, format);
    QVERIFY(!file.isEmpty());

    QString failure;
    const auto sound = readWaveFile(file, failure);
    QVERIFY2(sound, qPrintable(failure));
    QCOMPARE(sound->sampleRate, original.sampleRate);
    QCOMPARE(sound->channels, original.channels);
    QCOMPARE(sound->samples.size(), original.samples.size());
    for (std::size_t i = 0; i < original.samples.size(); ++i) {
        // Stops at the first sample off by more than the row's tolerance and names its index and
        // both values.
        if (std::abs(sound->samples[i] - original.samples[i]) > tolerance)
            QFAIL(qPrintable(QStringLiteral("sample %1 reads %2, was %3").arg(i).arg(sound->samples[i]).arg(original.samples[i])));
    }
}

void WaveFilesAreReadWholeOrRefusedWithAReason::floatingPointBeyondFullScaleIsClippedNotWrapped()
{
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    const QString file = m_files.path(QStringLiteral("loud.wav"));
    {
        SNDFILE *out = sf_open(QFile::encodeName(file).constData(), SFM_WRITE, &info);
        QVERIFY(out);
        // Two samples beyond full scale and two exactly at it, written straight through libsndfile
        // so nothing clips them on the way out.
        const float loud[] = {1.5f, -1.5f, 1.0f, -1.0f};
        sf_writef_float(out, loud, 4);
        sf_close(out);
    }
    QString failure;
    const auto sound = readWaveFile(file, failure);
    QVERIFY2(sound, qPrintable(failure));
    // Both ±1.5 and ±1.0 must land on ±32767; a wrapped value would have the wrong sign or size.
    const std::vector<short> expected{32767, -32767, 32767, -32767};
    QCOMPARE(sound->samples, expected);
}

void WaveFilesAreReadWholeOrRefusedWithAReason::filesThatAreNotWholeWaveSoundsAreRefusedWithAReason_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");

    const WaveSound sound = WaveFixture::distinctSamples(4000);
    const QString whole = m_files.writeSound(QStringLiteral("whole.wav"), sound, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // Size of the intact file, so the cut copies can end inside the sound.
    const qint64 wholeBytes = QFileInfo(whole).size();

    QTest::newRow("missing") << m_files.path(QStringLiteral("nowhere.wav")) << QStringLiteral("there is no file");
    QTest::newRow("text") << m_files.writeText(QStringLiteral("notes.wav"), "These are not the sounds you are looking for.\n")
                          << QStringLiteral("cannot read");
    // Half the file and all but one byte both end inside the sound data, and both must be reported
    // as cut short.
    QTest::newRow("cut in the sound") << m_files.writeCutCopy(QStringLiteral("cut.wav"), whole, wholeBytes / 2)
                                      << QStringLiteral("cut short");
    QTest::newRow("cut by one byte") << m_files.writeCutCopy(QStringLiteral("cut1.wav"), whole, wholeBytes - 1)
                                     << QStringLiteral("cut short");
    // Twenty bytes end within the format chunk, before any sound data, so the file cannot be read
    // at all.
    QTest::newRow("cut in the header") << m_files.writeCutCopy(QStringLiteral("stub.wav"), whole, 20) << QStringLiteral("cannot read");
    // An AIFF file under a .wav name must be refused by what it holds, not by its name.
    QTest::newRow("AIFF") << m_files.writeSound(QStringLiteral("aiff.wav"), sound, SF_FORMAT_AIFF | SF_FORMAT_PCM_16)
                          << QStringLiteral("is not a wave file");
    QTest::newRow("no frames") << m_files.writeSound(QStringLiteral("empty.wav"), WaveSound{8000, 1, {}}, SF_FORMAT_WAV | SF_FORMAT_PCM_16)
                               << QStringLiteral("holds no sound");
}

void WaveFilesAreReadWholeOrRefusedWithAReason::filesThatAreNotWholeWaveSoundsAreRefusedWithAReason()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QVERIFY(!file.isEmpty());
    QString failure;
    QVERIFY(!readWaveFile(file, failure));
    QVERIFY2(failure.contains(reason), qPrintable(failure));
    // Every reason must also name the file it is about.
    QVERIFY2(failure.contains(file), qPrintable(failure));
}

// Past the first 64 Ki frames too, as libsndfile hands them over a part at a time.
void WaveFilesAreReadWholeOrRefusedWithAReason::soundsOfAMinuteAtMostAreReadLongerOnesRefused_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("read");
    const int pcm = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const int floats = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    // A minute at 8000 Hz is 480000 frames, so the three rows sit one frame below, at and one
    // frame above the limit.
    QTest::newRow("a frame short of a minute") << pcm << 8000 << 1 << 8000 * 60 - 1 << true;
    QTest::newRow("a minute") << pcm << 8000 << 1 << 8000 * 60 << true;
    QTest::newRow("a frame over a minute") << pcm << 8000 << 1 << 8000 * 60 + 1 << false;
    // 11025 * 60 = 661500 stereo frames, past the 65536 frames of the first part.
    QTest::newRow("a minute in floats") << floats << 11025 << 2 << 11025 * 60 << true;
    QTest::newRow("a frame over a minute in floats") << floats << 11025 << 2 << 11025 * 60 + 1 << false;
}

void WaveFilesAreReadWholeOrRefusedWithAReason::soundsOfAMinuteAtMostAreReadLongerOnesRefused()
{
    QFETCH(int, format);
    QFETCH(int, sampleRate);
    QFETCH(int, channels);
    QFETCH(int, frames);
    QFETCH(bool, read);
    // Within half of full scale, floats come back as the very same shorts.
    constexpr int Span = 32001;
    WaveSound original{sampleRate, channels, std::vector<short>(static_cast<std::size_t>(frames) * channels)};
    // i * 37 % 32001 lies in 0..32000, so each sample lies in -16000..16000; sample 1 is 37 -
    // 16000 = -15963.
    for (std::size_t i = 0; i < original.samples.size(); ++i)
        original.samples[i] = static_cast<short>(static_cast<int>(i * 37 % Span) - Span / 2);
    const QString file = m_files.writeSound(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".wav"), original, format);
    QVERIFY(!file.isEmpty());

    QString failure;
    const auto sound = readWaveFile(file, failure);
    if (read) {
        QVERIFY2(sound, qPrintable(failure));
        // Kept rows must match sample for sample, floats included.
        QCOMPARE(sound->samples, original.samples);
        return;
    }
    QVERIFY(!sound);
    // One frame past a minute at 8000 Hz is 60.000125 s, yet the expected text says 1 min 1 s: the
    // duration shown is rounded up.
    QVERIFY2(failure.contains(file + QStringLiteral(" is too long for a reward sound: 1 min 1 s, the limit is 1 min")),
             qPrintable(failure));
}

// Each file claims more than it holds or more than the sound server plays.
// decoderFrames is what libsndfile makes of it: where it trusts the header
// the bound must refuse the file; where it quietly cuts the claim to what is
// on disk, the reader's own look at the header must.
void WaveFilesAreReadWholeOrRefusedWithAReason::oversizedOrLyingHeadersAreRefusedUnread_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<qint64>("bodyBytes");
    QTest::addColumn<qint64>("apparentBytes");
    QTest::addColumn<qint64>("decoderFrames");
    QTest::addColumn<QString>("reason");
    // Data functions run before any row of their test function, so this is measured before any
    // oversized file is read.
    m_peakKiBBeforeOversized = peakKiB();

    const QByteArray claims64GiB = rf64Header(64 * GiB);
    // The file really has 64 GiB of length but no data on disk; libsndfile takes the ds64 claim
    // and finds 16 Gi frames.
    QTest::newRow("RF64 of 64 GiB, sparse") << claims64GiB << qint64(0) << claims64GiB.size() + 64 * GiB << 16 * GiB
                                            << QStringLiteral("is too long for a reward sound: 108 h 13 min, the limit is 1 min");
    // The same claim over 4 KiB: libsndfile cuts it to the 1024 frames on disk, so only the
    // reader's own look at the header sees 108 h.
    QTest::newRow("RF64 claiming 64 GiB in 4 KiB")
        << claims64GiB << qint64(4096) << qint64(0) << qint64(1024) << QStringLiteral("is too long for a reward sound: 108 h 13 min");
    // 1 GiB is 256 Mi frames at 4 bytes each, about 6087 s at 44100 Hz or 1 h 41.4 min, which the
    // expected text shows rounded up to 1 h 42 min.
    QTest::newRow("WAVE of 1 GiB, sparse") << waveHeader(GiB) << qint64(0) << WaveHeaderBytes + GiB << GiB / 4
                                           << QStringLiteral("is too long for a reward sound: 1 h 42 min");
    // The RIFF length is all ones and the data chunk claims 8192 bytes over 4096, so libsndfile
    // finds 1024 frames and the reader must find the shortfall itself.
    QTest::newRow("streamed WAVE claiming more than it holds")
        << waveHeader(8192, 2, 44100, UnknownLength) << qint64(4096) << qint64(0) << qint64(1024) << QStringLiteral("is cut short");
    // A complete 100-frame body, refused only for its channel count, one over PA_CHANNELS_MAX.
    QTest::newRow("33 channels") << waveHeader(33 * 2 * 100, 33, 44100) << qint64(33 * 2 * 100) << qint64(0) << qint64(100)
                                 << QStringLiteral("has 33 channels at 44100 Hz: the sound server plays at most 32 channels");
    // One hertz over PA_RATE_MAX; only the start of the reason is checked.
    QTest::newRow("over the sound server's rate") << waveHeader(4096, 2, PA_RATE_MAX + 1) << qint64(4096) << qint64(0) << qint64(1024)
                                                  << QStringLiteral("at %1 Hz: ").arg(PA_RATE_MAX + 1);
}

void WaveFilesAreReadWholeOrRefusedWithAReason::oversizedOrLyingHeadersAreRefusedUnread()
{
    QFETCH(QByteArray, header);
    QFETCH(qint64, bodyBytes);
    QFETCH(qint64, apparentBytes);
    QFETCH(qint64, decoderFrames);
    QFETCH(QString, reason);
    const QString file = m_files.path(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".wav"));
    if (!writeWithHole(file, header, bodyBytes, apparentBytes))
        QSKIP("the file system keeps no file this large with a hole in it");
    // Confirms libsndfile reads the header as the row expects, so each row tests the case its name
    // gives.
    QCOMPARE(framesLibsndfileFinds(file), decoderFrames);

    QString failure;
    QVERIFY(!readWaveFile(file, failure));
    // The reason must begin with the path and a space, not merely mention it.
    QVERIFY2(failure.startsWith(file + QLatin1Char(' ')) && failure.contains(reason), qPrintable(failure));
    constexpr long MostGrowthKiB = 64 * 1024;
    // Because ru_maxrss only rises, staying within 64 MiB of the earlier peak shows the claimed
    // sound was never decoded into memory.
    QVERIFY2(peakKiB() - m_peakKiBBeforeOversized <= MostGrowthKiB,
             qPrintable(QStringLiteral("the peak memory grew by %1 KiB").arg(peakKiB() - m_peakKiBBeforeOversized)));
}

namespace {

// Lowers the address space the process may take while it lives.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(rlim_t bytes)
    {
        // Only the soft limit is lowered; the hard limit stays as it was, so the saved limits can
        // be set back.
        getrlimit(RLIMIT_AS, &m_previous);
        rlimit lowered = m_previous;
        lowered.rlim_cur = bytes;
        // When setrlimit fails nothing changed, and the destructor leaves the limits alone.
        m_set = setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    ~AddressSpaceLimit()
    {
        if (m_set)
            setrlimit(RLIMIT_AS, &m_previous);
    }
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;
    bool isSet() const { return m_set; }

private:
    rlimit m_previous{};
    bool m_set = false;
};

rlim_t addressSpaceBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The first field of statm is the program's total size in pages; times the page size it is
    // bytes, and 0 means statm could not be read.
    return statm.readAll().split(' ').value(0).toULongLong() * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

} // namespace

// A minute at the most the server plays is within every bound and still
// about 1.4 GiB decoded; where memory runs out first, the game must go on.
void WaveFilesAreReadWholeOrRefusedWithAReason::aSoundTooLargeForMemoryIsAFailureNotACrash()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer keeps more address space than any limit could leave it");
#endif
    // A minute of 16-bit samples at the highest rate and channel count the server accepts.
    constexpr qint64 SoundBytes = qint64(PA_RATE_MAX) * PA_CHANNELS_MAX * 2 * 60;
    const QString file = m_files.path(QStringLiteral("most.wav"));
    // A header with no body and a hole the full length of the sound.
    if (!writeWithHole(file, waveHeader(SoundBytes, PA_CHANNELS_MAX, PA_RATE_MAX), 0, WaveHeaderBytes + SoundBytes))
        QSKIP("the file system keeps no file this large with a hole in it");
    QString failure;
    std::shared_ptr<const WaveSound> sound;
    {
        // 64 MiB above what the process holds now: enough to go on running, far too little for the
        // decoded sound.
        constexpr rlim_t Headroom = 64 << 20;
        // The limit lives only in this block, so it is lifted before the checks after it run.
        const AddressSpaceLimit limit(addressSpaceBytes() + Headroom);
        QVERIFY(limit.isSet());
        sound = readWaveFile(file, failure);
    }
    QVERIFY(!sound);
    // Running out of memory must give exactly this failure, not end the process.
    QVERIFY2(failure == QStringLiteral("cannot read %1: there is not enough memory for its sound").arg(file), qPrintable(failure));
}

// Runs the tests with a core application, without a GUI.
QTEST_GUILESS_MAIN(WaveFilesAreReadWholeOrRefusedWithAReason)
#include "test_wave_file.moc"
