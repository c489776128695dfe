// Errors the X server reports about requests that came too late: a window that was gone by the
// time a request named it (another program's clipboard window that closed before the answer
// to its request was sent, one of our own windows destroyed while an event for it was on its
// way). Xlib's own handler ends the program at any such error; these are noted on standard
// error and the program goes on.
#pragma once

namespace win {

// Puts the handler in place for every connection of the process. Called once the desktop's
// window system is running (SDL puts in a handler of its own as it starts).
void InstallXErrorLog();
// How many errors the handler has noted since the program started.
unsigned XErrorsNoted();

}  // namespace win
