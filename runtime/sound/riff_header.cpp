// SPDX-License-Identifier: MIT
#include "runtime/sound/riff_header.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr quint32 UnknownLength = 0xFFFFFFFFu;
constexpr qint64 ChunkHeaderBytes = 8;

qint64 knownLength(quint32 length)
{
    return length == UnknownLength ? 0 : length;
}

// RF64 lengths are 64-bit; far beyond any disk, they are only ever compared.
qint64 knownLength(quint64 length)
{
    constexpr quint64 Beyond = quint64(1) << 62;
    return static_cast<qint64>(std::min(length, Beyond));
}

// The 'ds64' chunk of RF64 holds the lengths that do not fit its RIFF fields.
void readDs64(QFile &file, HeaderClaim &claim, qint64 &ds64SoundBytes)
{
    const QByteArray lengths = file.read(16);
    if (lengths.size() != 16)
        return;
    const qint64 riffBytes = knownLength(qFromLittleEndian<quint64>(lengths.constData()));
    claim.fileBytes = riffBytes == 0 ? 0 : ChunkHeaderBytes + riffBytes;
    ds64SoundBytes = knownLength(qFromLittleEndian<quint64>(lengths.constData() + 8));
}

// Real files put a handful of chunks (format, facts, lists) before the sound;
// a file of zeros would otherwise be walked in 8-byte steps to its end.
constexpr int MostChunksBeforeSound = 64;

void readChunks(QFile &file, bool rf64, HeaderClaim &claim)
{
    qint64 ds64SoundBytes = 0;
    for (int chunks = 0; chunks < MostChunksBeforeSound; ++chunks) {
        const qint64 offset = file.pos();
        const QByteArray chunk = file.read(ChunkHeaderBytes);
        if (chunk.size() != ChunkHeaderBytes)
            return;
        const quint32 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("data")) {
            claim.soundOffset = offset + ChunkHeaderBytes;
            claim.soundBytes = rf64 && length == UnknownLength ? ds64SoundBytes : knownLength(length);
            return;
        }
        if (rf64 && chunk.startsWith("ds64"))
            readDs64(file, claim, ds64SoundBytes);
        // Chunks are padded to an even length.
        if (!file.seek(offset + ChunkHeaderBytes + length + (length & 1)))
            return;
    }
}

} // namespace

HeaderClaim readHeaderClaim(const QString &path)
{
    constexpr qint64 RiffHeaderBytes = 12;
    HeaderClaim claim;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return claim;
    const QByteArray header = file.read(RiffHeaderBytes);
    if (header.size() != RiffHeaderBytes)
        return claim;
    const bool rf64 = header.startsWith("RF64");
    if (!rf64 && !header.startsWith("RIFF"))
        return claim;
    const qint64 riffBytes = knownLength(qFromLittleEndian<quint32>(header.constData() + 4));
    if (!rf64 && riffBytes != 0)
        claim.fileBytes = ChunkHeaderBytes + riffBytes;
    readChunks(file, rf64, claim);
    return claim;
}

bool endsBeforeClaim(const HeaderClaim &claim, qint64 fileBytes)
{
    return claim.fileBytes > fileBytes || claim.soundOffset + claim.soundBytes > fileBytes;
}
