#pragma once

namespace velorim {

// Lets the program end as its user would end it when it is asked to by SIGTERM, as the desktop
// does at logout: the first request asks the application to quit (QCoreApplication::quit(), which
// closes the windows as the user would, so that what closing does is done), a second one leaves
// every event loop at once, a dialog's included. Called once the application is made; on systems
// without SIGTERM it does nothing.
void QuitOnTerminate();

} // namespace velorim
