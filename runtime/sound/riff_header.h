// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// What a RIFF or RF64 header promises, read by hand: libsndfile quietly cuts
// both lengths to what is on disk and plays a cut or lying file up to where
// it stops. Writers that stream leave lengths unknown (0 or all ones); an
// unknown length is 0 here.
struct HeaderClaim
{
    qint64 fileBytes = 0;
    qint64 soundOffset = 0;
    qint64 soundBytes = 0;
};

HeaderClaim readHeaderClaim(const QString &path);
// The file is shorter than its header says it is.
bool endsBeforeClaim(const HeaderClaim &claim, qint64 fileBytes);
