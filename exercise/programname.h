#pragma once

#include <QStringView>

namespace velorim {

// The program's name as both programs show it to a person: the title of their message boxes.
// The application's own name stays the program file's, which names where its data is kept.
inline constexpr QStringView ProgramName = u"Velorim";

} // namespace velorim
