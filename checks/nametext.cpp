/*
 * Finds the first character of a text that is hidden or only looks like an ordinary space, joining
 * surrogate pairs so that both tests see whole code points, and puts the fault found into French.
 */
#include "nametext.h"

#include <QChar>

namespace velorim {

bool IsHiddenCharacter(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format ||
           category == QChar::Other_Surrogate || category == QChar::Other_NotAssigned ||
           category == QChar::Other_PrivateUse || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

bool IsLookAlikeSpace(char32_t c)
{
    // The Hangul fillers are letters that show as a blank.
    return (QChar::isSpace(c) && c != U' ') || c == U'\u115F' || c == U'\u1160' || c == U'\u3164' ||
           c == U'\uFFA0';
}

NameFault NameTextFault(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone surrogate is read as itself, which is hidden.
        char32_t c = text[i].unicode();
        // An emoji takes two units; reading them as one code point and skipping the second keeps
        // its halves from being judged Hidden as surrogates.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // Tested before the spaces, so a tab, which is both a control and a space, gives Hidden
        // and not OddSpace.
        if (IsHiddenCharacter(c))
            return NameFault::Hidden;
        if (IsLookAlikeSpace(c))
            return NameFault::OddSpace;
    }
    return NameFault::None;
}

QString NameFaultText(NameFault fault)
{
    switch (fault) {
    case NameFault::None:
        break;
    case NameFault::Hidden:
        return QStringLiteral("contient un caractère invisible ou de contrôle");
    case NameFault::OddSpace:
        return QStringLiteral("contient une espace qui n'est pas l'espace ordinaire");
    }
    return {};
}

} // namespace velorim
