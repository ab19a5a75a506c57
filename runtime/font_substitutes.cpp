// SPDX-License-Identifier: MIT
#include "runtime/font_substitutes.h"

#include <QFont>
#include <QStringList>

void installFontSubstitutes()
{
    // fonts-motoya-l-maruberi is the closest to a pop face among Debian's
    // Japanese fonts; the others are there in case it is missing.
    const QStringList substitutes{QStringLiteral("MotoyaLMaru"), QStringLiteral("Noto Sans CJK JP"),
                                  QStringLiteral("IPAGothic"), QStringLiteral("VL Gothic")};
    for (const char *face : {"HG創英角ﾎﾟｯﾌﾟ体", "HGP創英角ﾎﾟｯﾌﾟ体", "HGS創英角ﾎﾟｯﾌﾟ体"})
        QFont::insertSubstitutions(QString::fromUtf8(face), substitutes);
}
