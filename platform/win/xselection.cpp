// Reading the X clipboard completely, incremental transfers included. Built apart from the
// library's other sources (see CMakeLists.txt): Xlib's headers define short macro names
// (None, Status, Bool, ...) that must not reach them.
#include "platform/win/xselection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <climits>

namespace win {

namespace {

// The connection the reader asks on, opened at the first read and kept for the next ones.
struct XReaderConnection {
  Display* display = nullptr;
  Window requestor = 0;
  Atom clipboard = 0;
  Atom utf8String = 0;
  Atom incr = 0;
  Atom property = 0;  // where the owner puts the text, on the requestor window
};

XReaderConnection g_xReader;

bool OpenReader() {
  if (g_xReader.display) return true;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  const Window w = XCreateWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                                 CopyFromParent, CWEventMask, &attributes);
  g_xReader.display = d;
  g_xReader.requestor = w;
  g_xReader.clipboard = XInternAtom(d, "CLIPBOARD", False);
  g_xReader.utf8String = XInternAtom(d, "UTF8_STRING", False);
  g_xReader.incr = XInternAtom(d, "INCR", False);
  g_xReader.property = XInternAtom(d, "TAVERIX_CLIPBOARD", False);
  return true;
}

long long NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Waits for the answer to the conversion (SelectionNotify) or for a new piece of an
// incremental transfer (the property written anew); false when none comes in time.
bool WaitForEvent(int type, XEvent* event, const std::function<void()>& pump) {
  Display* d = g_xReader.display;
  const long long deadline = NowMs() + kXSelectionStepTimeoutMs;
  // The caller's own events are pumped now and then, not at every wait for a piece: a large
  // text comes in thousands of pieces.
  long long nextPump = 0;
  for (;;) {
    while (XPending(d) > 0) {
      XNextEvent(d, event);
      if (event->xany.window != g_xReader.requestor || event->type != type) continue;
      if (type == SelectionNotify) return true;
      if (event->xproperty.atom == g_xReader.property && event->xproperty.state == PropertyNewValue) return true;
    }
    const long long left = deadline - NowMs();
    if (left <= 0) return false;
    if (pump && NowMs() >= nextPump) {
      pump();
      nextPump = NowMs() + 50;
    }
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::min<long long>(left, 10)));
  }
}

// Takes the property off the requestor window (deleting it, which asks an incremental owner
// for the next piece). False when it is not there.
bool TakeProperty(Atom* type, std::string* bytes) {
  Atom actualType = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(g_xReader.display, g_xReader.requestor, g_xReader.property, 0, LONG_MAX / 4, True,
                         AnyPropertyType, &actualType, &format, &items, &after, &data) != Success) {
    return false;
  }
  *type = actualType;
  bytes->clear();
  if (data) {
    if (format == 8) bytes->assign(reinterpret_cast<const char*>(data), items);
    XFree(data);
  }
  return actualType != 0;
}

std::string Latin1ToUtf8(const std::string& latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Asks the owner for the text as target; kNone when it refuses that form.
SystemTextRead Convert(Atom target, std::string* text, Atom* textType, const std::function<void()>& pump) {
  Display* d = g_xReader.display;
  XDeleteProperty(d, g_xReader.requestor, g_xReader.property);
  XConvertSelection(d, g_xReader.clipboard, target, g_xReader.property, g_xReader.requestor, CurrentTime);
  XFlush(d);
  XEvent event;
  if (!WaitForEvent(SelectionNotify, &event, pump)) return SystemTextRead::kUnavailable;
  if (event.xselection.property == 0) return SystemTextRead::kNone;
  Atom type = 0;
  std::string piece;
  if (!TakeProperty(&type, &piece)) return SystemTextRead::kUnavailable;
  const auto isText = [](Atom t) { return t == g_xReader.utf8String || t == XA_STRING; };
  if (type != g_xReader.incr) {
    if (!isText(type)) return SystemTextRead::kUnavailable;
    *textType = type;
    *text = std::move(piece);
    return SystemTextRead::kText;
  }
  *textType = target;
  // An incremental transfer: the INCR property has been deleted, which starts it; each piece
  // is taken the same way, until an empty one ends it.
  text->clear();
  for (;;) {
    if (!WaitForEvent(PropertyNotify, &event, pump)) return SystemTextRead::kUnavailable;
    if (!TakeProperty(&type, &piece)) return SystemTextRead::kUnavailable;
    if (piece.empty()) break;
    text->append(piece);
  }
  return SystemTextRead::kText;
}

}  // namespace

SystemTextRead ReadXClipboardUtf8(std::string* utf8, const std::function<void()>& pump) {
  utf8->clear();
  if (!OpenReader()) return SystemTextRead::kNone;
  // What the caller's own connection asked last (taking the clipboard, say) reaches the
  // server before the question who owns it.
  if (pump) pump();
  if (XGetSelectionOwner(g_xReader.display, g_xReader.clipboard) == 0) return SystemTextRead::kNone;
  std::string text;
  Atom type = 0;
  SystemTextRead read = Convert(g_xReader.utf8String, &text, &type, pump);
  if (read == SystemTextRead::kNone) read = Convert(XA_STRING, &text, &type, pump);
  if (read == SystemTextRead::kText) *utf8 = type == XA_STRING ? Latin1ToUtf8(text) : std::move(text);
  // What is left of a broken-off transfer goes with the property.
  if (read == SystemTextRead::kUnavailable) XDeleteProperty(g_xReader.display, g_xReader.requestor, g_xReader.property);
  return read;
}

void CloseXClipboardReader() {
  if (!g_xReader.display) return;
  XDestroyWindow(g_xReader.display, g_xReader.requestor);
  XCloseDisplay(g_xReader.display);
  g_xReader = XReaderConnection{};
}

}  // namespace win
