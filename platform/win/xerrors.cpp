// Built apart from the library's other sources (see platform/CMakeLists.txt): Xlib's headers
// define short macro names that must not reach them.
#include "platform/win/xerrors.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace win {

namespace {

std::atomic<unsigned> g_xErrorsNoted{0};

int NoteXError(Display* display, XErrorEvent* error) {
  char text[160] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error noted and passed over: %s (request %u.%u, resource 0x%lx, serial %lu)\n", text,
               error->request_code, error->minor_code, error->resourceid, error->serial);
  g_xErrorsNoted++;
  return 0;
}

}  // namespace

void InstallXErrorLog() { XSetErrorHandler(NoteXError); }

unsigned XErrorsNoted() { return g_xErrorsNoted.load(); }

}  // namespace win
