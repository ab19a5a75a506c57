// SPDX-License-Identifier: MIT
#include "runtime/font_substitutes.h"

#include <QFont>

void installFontSubstitutes(const QStringList &families)
{
    // fonts-motoya-l-maruberi is the closest to a pop face among Debian's
    // Japanese fonts; the others are there in case it is missing.
    const QStringList substitutes{QStringLiteral("MotoyaLMaru"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic"),
                                  QStringLiteral("VL Gothic")};
    for (const QString &family : families)
        QFont::insertSubstitutions(family, substitutes);
}
