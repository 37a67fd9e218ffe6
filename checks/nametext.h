#pragma once

#include <QString>
#include <QStringView>

namespace velorim {

// \return whether the character \a c shows nothing or changes how the text around it shows:
// controls, format characters (the zero-width space and joiners, the direction marks and
// overrides such as U+202E), surrogates, private and unassigned characters, line and paragraph
// separators.
bool IsHiddenCharacter(char32_t c);

// \return whether \a c is a blank that looks like the ordinary space but is not it: the
// no-break spaces, the typographic spaces, the ideographic space and the fillers that show
// as a blank.
bool IsLookAlikeSpace(char32_t c);

// What is wrong with a pupil's name, class or identifier, as NameTextFault tells it.
enum class NameFault
{
    None,
    Hidden,   // a character that IsHiddenCharacter
    OddSpace, // a space that IsLookAlikeSpace
};

// \return what is wrong in \a text, taken character by character (a pair of surrogates is one
// character): the first hidden character or look-alike space, or nothing. A text that shows as
// another one ("Martin" U+202E "eoZ" shows as "MartinZoe") or that looks the same as another
// one (an identifier with a zero-width space) could pass for another pupil.
NameFault NameTextFault(QStringView text);

// \return what a fault says in French, after the text's name: "contient un caractère invisible
// ou de contrôle", "contient une espace qui n'est pas l'espace ordinaire"; empty for none.
QString NameFaultText(NameFault fault);

} // namespace velorim
