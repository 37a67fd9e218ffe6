#include "commands.h"

namespace velorim {

void Button2Click(Window &window)
{
    window.message(QStringLiteral("S O H C A H T O A"));
}

void Button3Click(Window &window)
{
    window.close();
}

} // namespace velorim
