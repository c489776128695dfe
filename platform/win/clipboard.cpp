// The process-wide clipboard: formats and their data, the open/owner protocol, delayed and
// synthesised rendering, registered format names and the link to the desktop's clipboard.
#include "platform/win/clipboard.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/core/gbk.h"
#include "platform/core/globalmem.h"
#include "platform/core/thread.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/win/backend.h"
#include "platform/win/winuser.h"

#if __has_include("platform/win/sdl_backend.h")
#include "platform/win/sdl_backend.h"
// Gates the SDL provider below. Where the header is absent, the desktop link exists only if
// SetSystemClipboardText supplies one.
#define TAVERIX_CLIPBOARD_HAS_SDL 1
#endif

namespace {

// Longest registered format name, as atom names are limited.
constexpr size_t kMaxFormatName = 255;
// Locale announced with text: Chinese (PRC).
constexpr DWORD kTextLocale = 0x0804;

// A plain pair that does not free its handle. Copies share the handle, so whoever removes an entry
// must call FreeData, unless the handle is still held elsewhere.
struct Entry {
  UINT format = 0;
  HANDLE data = nullptr;  // nullptr: announced, not rendered yet
};

// All state of the clipboard, shared by all threads and guarded by `mu`. The helpers taking a
// ClipboardState& expect the caller to hold the lock already.
struct ClipboardState {
  // Recursive because messages are sent while it is held: an owner window answers WM_RENDERFORMAT
  // by calling SetClipboardData, which locks again on the same thread.
  std::recursive_mutex mu;
  bool open = false;
  HWND openWindow = nullptr;
  // Access is decided by this thread and not by openWindow, which may be null while the clipboard
  // is open.
  DWORD openThread = 0;
  HWND owner = nullptr;
  std::vector<Entry> entries;      // set by the program, in the order they were set
  std::vector<Entry> synthesised;  // conversions made on demand (owned here)
  bool dirty = false;              // content changed during the current open
  // A counter, so that one rendering may trigger another. While it is above zero, SetClipboardData
  // accepts data without an open clipboard and does not count it as a change.
  int rendering = 0;               // inside WM_RENDERFORMAT / WM_RENDERALLFORMATS
  // Raised by emptying, by setting data outside rendering and by replacing the content from the
  // desktop. Delayed data arriving later leaves it alone.
  DWORD sequence = 1;
  ClipboardRenderer* renderer = nullptr;
  // Names are only appended, so a format number stays valid for the life of the process.
  std::vector<std::string> names;  // registered names; index = format - 0xC000
  // Desktop clipboard.
  bool providerChosen = false;  // set by SetSystemClipboardText; else chosen by the backend
  // Read only when providerChosen is set; null then means that there is no desktop link.
  const SystemClipboardText* provider = nullptr;
  bool haveSystemText = false;
  std::string systemText;  // the desktop text last seen or handed over
  bool systemTextUnavailable = false;  // the last look found text that could not be had
  HHOOK cbtHook = nullptr;
};

// Initialisation of a function-local static is thread-safe, so first calls from two threads still
// share one state. Locking `mu` is left to the caller.
ClipboardState& S() {
  static ClipboardState* state = new ClipboardState;  // lives for the whole process (used from static teardown)
  return *state;
}

// Tells whether the handle of a format must be a global memory block, which ValidData then checks.
// CF_METAFILEPICT counts as one, since its block merely contains the metafile handle. Private and
// GDI object ranges are excluded, so their handles pass unchecked.
bool IsGlobalFormat(UINT format) {
  switch (format) {
    case CF_BITMAP:
    case CF_DSPBITMAP:
    case CF_PALETTE:
    case CF_ENHMETAFILE:
    case CF_DSPENHMETAFILE:
    case CF_OWNERDISPLAY:
      return false;
    default:
      break;
  }
  if (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) return false;
  if (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST) return false;
  return true;
}

bool IsTextFormat(UINT f) { return f == CF_TEXT || f == CF_OEMTEXT || f == CF_UNICODETEXT; }
bool IsBitmapFormat(UINT f) { return f == CF_BITMAP || f == CF_DIB || f == CF_DIBV5; }

// Frees a handle in the way its format demands, so it must get the format the handle was stored
// under. The caller makes sure that no other entry still uses the handle.
void FreeData(UINT format, HANDLE h) {
  if (!h) return;
  switch (format) {
    case CF_BITMAP:
    case CF_DSPBITMAP:
    case CF_PALETTE:
      DeleteObject(h);
      return;
    case CF_ENHMETAFILE:
    case CF_DSPENHMETAFILE:
      DeleteEnhMetaFile(static_cast<HENHMETAFILE>(h));
      return;
    case CF_METAFILEPICT:
    case CF_DSPMETAFILEPICT: {
      // The metafile is reachable only through the block, so it goes first. A block too small for
      // the structure is freed without being read.
      if (GlobalSize(h) >= sizeof(METAFILEPICT)) {
        auto* mfp = static_cast<METAFILEPICT*>(GlobalLock(h));
        if (mfp) {
          if (mfp->hMF) DeleteMetaFile(mfp->hMF);
          GlobalUnlock(h);
        }
      }
      GlobalFree(h);
      return;
    }
    case CF_OWNERDISPLAY:
      return;
    default:
      break;
  }
  if (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) return;  // the owner frees it
  if (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST) {
    DeleteObject(h);
    return;
  }
  GlobalFree(h);
}

// Whether another stored item (other than the one at `skip`) holds the same handle, so that
// a handle given for two formats is freed once.
bool HandleShared(const ClipboardState& s, HANDLE h, const Entry* skip) {
  // `skip` is compared by address, not by handle, so an entry can ask about its own handle without
  // finding itself.
  for (const Entry& e : s.entries)
    if (&e != skip && e.data == h) return true;
  for (const Entry& e : s.synthesised)
    if (&e != skip && e.data == h) return true;
  return false;
}

// Conversions belong to a group of formats: text (with its locale) or bitmaps.
int FormatGroup(UINT f) {
  // CF_LOCALE belongs to text because it is offered only beside text. Setting CF_TEXT thus drops a
  // made CF_UNICODETEXT or CF_LOCALE, but keeps a CF_DIB made from a stored bitmap.
  if (IsTextFormat(f) || f == CF_LOCALE) return 1;
  if (IsBitmapFormat(f)) return 2;
  return 0;
}

// Drops the conversions made from the formats of one group (0: all of them), which are out of
// date once a format of the group changes. Conversions of other groups stay valid.
void FreeSynthesised(ClipboardState& s, int group = 0) {
  std::vector<Entry> old;
  std::vector<Entry> keep;
  for (Entry& e : s.synthesised) (group == 0 || FormatGroup(e.format) == group ? old : keep).push_back(e);
  // The list must be swapped before anything is freed. HandleShared searches s.synthesised, and
  // would otherwise find each old entry itself and keep its handle alive.
  s.synthesised.swap(keep);
  for (Entry& e : old)
    if (!HandleShared(s, e.data, nullptr)) FreeData(e.format, e.data);
}

void FreeAll(ClipboardState& s) {
  // Conversions go first, while s.entries is still filled: a handle present in both lists is then
  // left to the loop below and freed once.
  FreeSynthesised(s);
  std::vector<Entry> old;
  // Detaches the list, so the state already counts as empty while the handles are being freed.
  old.swap(s.entries);
  std::vector<HANDLE> freed;
  for (Entry& e : old) {
    if (!e.data || std::find(freed.begin(), freed.end(), e.data) != freed.end()) continue;
    freed.push_back(e.data);
    FreeData(e.format, e.data);
  }
}

// The pointer leads into the vector and is invalid once an entry is added or removed. Look it up
// again after anything that can send a message or call the renderer.
Entry* FindEntry(ClipboardState& s, UINT format) {
  for (Entry& e : s.entries)
    if (e.format == format) return &e;
  return nullptr;
}

Entry* FindSynth(ClipboardState& s, UINT format) {
  for (Entry& e : s.synthesised)
    if (e.format == format) return &e;
  return nullptr;
}

// The formats the clipboard can give besides the stored ones.
std::vector<UINT> SynthesisableFormats(ClipboardState& s) {
  // Announced entries without data count as well, so a mere promise of CF_TEXT already offers
  // CF_LOCALE, CF_OEMTEXT and CF_UNICODETEXT. A stored CF_LOCALE alone offers nothing, as
  // IsTextFormat excludes it.
  std::vector<UINT> out;
  bool text = false, bitmap = false;
  for (const Entry& e : s.entries) {
    text = text || IsTextFormat(e.format);
    bitmap = bitmap || IsBitmapFormat(e.format);
  }
  if (text) {
    for (UINT f : {(UINT)CF_LOCALE, (UINT)CF_TEXT, (UINT)CF_OEMTEXT, (UINT)CF_UNICODETEXT})
      if (!FindEntry(s, f)) out.push_back(f);
  }
  // Any one of the three bitmap formats is enough to offer the other two.
  if (bitmap) {
    for (UINT f : {(UINT)CF_BITMAP, (UINT)CF_DIB, (UINT)CF_DIBV5})
      if (!FindEntry(s, f)) out.push_back(f);
  }
  return out;
}

// Stored formats come first in the order they were set, then the conversions. No format appears
// twice, which EnumClipboardFormats needs to find its place again.
std::vector<UINT> AllFormats(ClipboardState& s) {
  std::vector<UINT> out;
  for (const Entry& e : s.entries) out.push_back(e.format);
  for (UINT f : SynthesisableFormats(s)) out.push_back(f);
  return out;
}

bool OpenedHere(const ClipboardState& s) { return s.open && s.openThread == GetCurrentThreadId(); }
// OpenedHere, setting ERROR_CLIPBOARD_NOT_OPEN when it is not.
bool CheckOpenedHere(const ClipboardState& s) {
  if (OpenedHere(s)) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}

// ---- Owner destruction ----------------------------------------------------------------------------

void OnWindowDestroyed(HWND hwnd);

LRESULT CALLBACK ClipboardCbtHook(int code, WPARAM wParam, LPARAM lParam) {
  // The hook is told before the window is destroyed, so the window can still answer
  // WM_RENDERALLFORMATS. The result of the next hook is passed on, so this one does not prevent
  // the destruction.
  if (code == HCBT_DESTROYWND) OnWindowDestroyed(reinterpret_cast<HWND>(wParam));
  return CallNextHookEx(S().cbtHook, code, wParam, lParam);
}

// Watches window destruction so that the owner can render its formats before it goes.
void WatchWindows(ClipboardState& s) {
  // Installed once, for the thread that first gets here. Owners that disappear without this hook
  // noticing are dealt with by CheckOwner.
  if (!s.cbtHook) s.cbtHook = SetWindowsHookExA(WH_CBT, ClipboardCbtHook, nullptr, GetCurrentThreadId());
}

// Removes promises nobody can keep any more. CF_OWNERDISPLAY stays, because it has no data by
// nature.
void DropUnrenderable(ClipboardState& s) {
  s.entries.erase(std::remove_if(s.entries.begin(), s.entries.end(),
                                 [](const Entry& e) { return e.data == nullptr && e.format != CF_OWNERDISPLAY; }),
                  s.entries.end());
}

void OnWindowDestroyed(HWND hwnd) {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  if (hwnd && hwnd == s.owner) {
    bool pending = false;
    // Looks for promises still open; without any, the window need not be asked.
    for (const Entry& e : s.entries) pending = pending || (e.data == nullptr && e.format != CF_OWNERDISPLAY);
    if (pending && !s.renderer) {
      // Lets the window's handler call SetClipboardData although the clipboard may not be open on
      // this thread.
      ++s.rendering;
      SendMessageA(hwnd, WM_RENDERALLFORMATS, 0, 0);
      --s.rendering;
    }
    // What the window did not deliver is dropped and what it delivered stays available without an
    // owner. A renderer can still supply its formats, so its promises are kept.
    if (!s.renderer) DropUnrenderable(s);
    s.owner = nullptr;
  }
  // A window that goes while holding the clipboard open would otherwise block it: later
  // OpenClipboard calls would get ERROR_ACCESS_DENIED.
  if (s.open && hwnd && s.openWindow == hwnd) {
    s.open = false;
    s.openWindow = nullptr;
    s.dirty = false;
  }
}

// An owner that disappeared without the hook seeing it can render nothing any more.
void CheckOwner(ClipboardState& s) {
  // With a renderer set, entries without data can still be filled, so only the owner is cleared.
  if (s.owner && !IsWindow(s.owner)) {
    s.owner = nullptr;
    if (!s.renderer) DropUnrenderable(s);
  }
}

// ---- The desktop's clipboard --------------------------------------------------------------------

#ifdef TAVERIX_CLIPBOARD_HAS_SDL
const SystemClipboardText kSdlProvider = {win::SdlSetClipboardUtf8, win::SdlReadClipboardUtf8};
#endif

const SystemClipboardText* Provider(ClipboardState& s) {
  // An explicit choice wins even when it is null. Otherwise the backend is asked on each call, so
  // one that becomes current later is noticed.
  if (s.providerChosen) return s.provider;
#ifdef TAVERIX_CLIPBOARD_HAS_SDL
  win::WinBackend* backend = win::CurrentBackend();
  if (backend && std::strcmp(backend->Name(), "sdl") == 0) return &kSdlProvider;
#endif
  return nullptr;
}

std::string LfToCrLf(const std::string& in) {
  std::string out;
  out.reserve(in.size() + 8);
  for (size_t i = 0; i < in.size(); ++i) {
    // Adds a carriage return only where none precedes: "a\nb" becomes "a\r\nb", while "a\r\nb"
    // stays as it is.
    if (in[i] == '\n' && (i == 0 || in[i - 1] != '\r')) out.push_back('\r');
    out.push_back(in[i]);
  }
  return out;
}

std::string CrLfToLf(const std::string& in) {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    // Drops a carriage return only directly before a line feed; a lone one is kept as text.
    if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') continue;
    out.push_back(in[i]);
  }
  return out;
}

// Returns a new movable block that the caller owns, or nullptr when it cannot be allocated or
// locked. Nothing stays allocated on failure.
HGLOBAL BlockFromBytes(const void* data, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!h) return nullptr;
  void* p = GlobalLock(h);
  if (!p) {
    GlobalFree(h);
    return nullptr;
  }
  if (size) std::memcpy(p, data, size);
  GlobalUnlock(h);
  return h;
}

// Text of a CF_TEXT / CF_OEMTEXT block up to its NUL, never past the block.
bool ReadAnsiText(HANDLE h, std::string* out) {
  SIZE_T size = GlobalSize(h);
  const char* p = static_cast<const char*>(GlobalLock(h));
  if (!p) return false;
  const void* nul = std::memchr(p, 0, size);
  // Without a NUL the whole block is taken as text.
  out->assign(p, nul ? static_cast<const char*>(nul) - p : size);
  GlobalUnlock(h);
  return true;
}

bool ReadUnicodeText(HANDLE h, std::u16string* out) {
  // An odd last byte is ignored. Units are put together from bytes, low byte first, so 2D 4E reads
  // as U+4E2D whatever the alignment or the host's byte order.
  SIZE_T units = GlobalSize(h) / 2;
  const BYTE* p = static_cast<const BYTE*>(GlobalLock(h));
  if (!p) return false;
  out->clear();
  for (SIZE_T i = 0; i < units; ++i) {
    char16_t c = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
    if (c == 0) break;
    out->push_back(c);
  }
  GlobalUnlock(h);
  return true;
}

// The extra byte is the NUL that c_str() guarantees.
HGLOBAL AnsiBlock(const std::string& text) { return BlockFromBytes(text.c_str(), text.size() + 1); }

// Writes low byte first and ends with a two-byte NUL, the form ReadUnicodeText expects.
HGLOBAL UnicodeBlock(const std::u16string& text) {
  std::vector<BYTE> bytes;
  bytes.reserve(text.size() * 2 + 2);
  for (char16_t c : text) {
    bytes.push_back(static_cast<BYTE>(c & 0xFF));
    bytes.push_back(static_cast<BYTE>(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return BlockFromBytes(bytes.data(), bytes.size());
}

// Declared early because conversions fetch their source through it, and it in turn starts
// conversions.
HANDLE GetDataLocked(ClipboardState& s, UINT format);

// The clipboard's text as UTF-8, from whichever text format is stored.
bool CurrentTextUtf8(ClipboardState& s, std::string* utf8) {
  // UTF-16 is tried first because the GBK formats may already have lost characters. FindEntry sees
  // stored formats only, and data merely announced is rendered now.
  if (Entry* e = FindEntry(s, CF_UNICODETEXT)) {
    HANDLE h = e->data ? e->data : GetDataLocked(s, CF_UNICODETEXT);
    std::u16string w;
    if (h && ReadUnicodeText(h, &w)) {
      // Straight from UTF-16, so that characters GBK cannot hold reach the desktop too.
      int n = WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<LPCWSTR>(w.c_str()), static_cast<int>(w.size()), nullptr,
                                  0, nullptr, nullptr);
      // The length passed excludes the NUL, so n does too. Zero is also the answer for empty text,
      // which counts as success; with text present it means that the conversion failed.
      if (n > 0) {
        utf8->assign(static_cast<size_t>(n), '\0');
        WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<LPCWSTR>(w.c_str()), static_cast<int>(w.size()), utf8->data(),
                            n, nullptr, nullptr);
      } else if (!w.empty()) {
        return false;
      }
      return true;
    }
  }
  for (UINT f : {(UINT)CF_TEXT, (UINT)CF_OEMTEXT}) {
    if (Entry* e = FindEntry(s, f)) {
      HANDLE h = e->data ? e->data : GetDataLocked(s, f);
      std::string gbk;
      if (h && ReadAnsiText(h, &gbk)) {
        *utf8 = GbkToUtf8(gbk);
        return true;
      }
    }
  }
  return false;
}

// Hands the clipboard's text to the desktop. Content without text leaves the desktop's text
// as it is; that text is remembered as seen, so that only text the desktop gets later counts
// as newer than this content.
void PushToSystem(ClipboardState& s) {
  const SystemClipboardText* p = Provider(s);
  if (!p) return;
  std::string utf8;
  if (p->setText && CurrentTextUtf8(s, &utf8)) {
    // The line-feed form is what gets handed over and also what is remembered. The next pull then
    // recognises this text as our own and keeps the richer formats stored with it.
    utf8 = CrLfToLf(utf8);
    if (p->setText(utf8)) {
      s.haveSystemText = true;
      s.systemText = utf8;
      return;
    }
  }
  // Reached when there is no text or the desktop refused it.
  std::string current;
  s.haveSystemText = p->getText && p->getText(&current) == SystemTextRead::kText;
  s.systemText = s.haveSystemText ? current : std::string();
}

// Frees the content; its owner (WM_DESTROYCLIPBOARD) and renderer hear that it went.
void DropContent(ClipboardState& s) {
  // The owner is told before anything is freed, so it can still use what it put there. s.owner is
  // left as it is; callers set it afterwards.
  HWND previous = s.owner;
  if (previous && IsWindow(previous)) SendMessageA(previous, WM_DESTROYCLIPBOARD, 0, 0);
  if (s.renderer) {
    ClipboardRenderer* r = s.renderer;
    // Cleared before the call, so that a renderer calling back into the clipboard no longer finds
    // itself attached.
    s.renderer = nullptr;
    r->OnClipboardEmptied();
  }
  FreeAll(s);
}

// Replaces the clipboard's content by the desktop's text (block), or empties it (nullptr).
void ReplaceBySystemContent(ClipboardState& s, HGLOBAL block) {
  DropContent(s);
  // Only now, since DropContent needs the old owner to notify it.
  s.owner = nullptr;
  // The clipboard takes over the block. `dirty` stays as it is, so closing does not push the
  // desktop's own text back to it.
  if (block) s.entries.push_back(Entry{CF_UNICODETEXT, block});
  ++s.sequence;
}

// Takes the desktop's text when another program put newer text there. Text another program
// offers but that cannot be had empties the clipboard: what it held before is not what the
// user copied last, and must not be pasted in its place.
void PullFromSystem(ClipboardState& s) {
  // Runs when the clipboard is opened and, while it is closed, before format queries. It is not
  // run while a program has the clipboard open, so the content cannot be exchanged under that
  // program.
  const SystemClipboardText* p = Provider(s);
  if (!p || !p->getText) return;
  std::string utf8;
  const SystemTextRead read = p->getText(&utf8);
  s.systemTextUnavailable = read == SystemTextRead::kUnavailable;
  if (read == SystemTextRead::kUnavailable) {
    // With nothing stored there is nothing to drop, and the sequence number stays.
    if (!s.entries.empty()) ReplaceBySystemContent(s, nullptr);
    // Forgetting the last text makes whatever can be read next count as new, even if it equals the
    // earlier text.
    s.haveSystemText = false;
    s.systemText.clear();
    return;
  }
  // No text on the desktop is no reason to give up what this process holds.
  if (read != SystemTextRead::kText) return;
  // Unchanged text keeps the present entries, including formats the desktop never saw.
  if (s.haveSystemText && utf8 == s.systemText) return;
  s.haveSystemText = true;
  s.systemText = utf8;
  std::u16string w;
  {
    std::string crlf = LfToCrLf(utf8);
    // The length is explicit, so no NUL is converted; UnicodeBlock adds it.
    int n = MultiByteToWideChar(CP_UTF8, 0, crlf.c_str(), static_cast<int>(crlf.size()), nullptr, 0);
    if (n > 0) {
      w.assign(static_cast<size_t>(n), u'\0');
      MultiByteToWideChar(CP_UTF8, 0, crlf.c_str(), static_cast<int>(crlf.size()), reinterpret_cast<LPWSTR>(w.data()),
                          n);
    }
  }
  HGLOBAL block = UnicodeBlock(w);
  if (!block) return;
  ReplaceBySystemContent(s, block);
}

// ---- Synthesised formats ---------------------------------------------------------------------------

HANDLE SynthText(ClipboardState& s, UINT format) {
  if (format == CF_LOCALE) {
    // A locale is a four-byte value with the low byte first: 0x0804 becomes 04 08 00 00.
    BYTE lcid[4] = {static_cast<BYTE>(kTextLocale & 0xFF), static_cast<BYTE>((kTextLocale >> 8) & 0xFF), 0, 0};
    return BlockFromBytes(lcid, sizeof lcid);
  }
  if (format == CF_UNICODETEXT) {
    for (UINT f : {(UINT)CF_TEXT, (UINT)CF_OEMTEXT}) {
      // Only stored formats serve as the source, so a text conversion is never built on another
      // conversion.
      if (!FindEntry(s, f)) continue;
      HANDLE h = GetDataLocked(s, f);
      std::string gbk;
      if (h && ReadAnsiText(h, &gbk)) return UnicodeBlock(GbkToUtf16(gbk));
    }
    return nullptr;
  }
  // CF_TEXT or CF_OEMTEXT: both are GBK here, so the other one is copied as it is.
  UINT sibling = format == CF_TEXT ? CF_OEMTEXT : CF_TEXT;
  // The sibling is preferred because copying loses nothing, while going from UTF-16 to GBK cannot
  // keep characters that GBK lacks.
  if (FindEntry(s, sibling)) {
    HANDLE h = GetDataLocked(s, sibling);
    std::string gbk;
    if (h && ReadAnsiText(h, &gbk)) return AnsiBlock(gbk);
  }
  if (FindEntry(s, CF_UNICODETEXT)) {
    HANDLE h = GetDataLocked(s, CF_UNICODETEXT);
    std::u16string w;
    if (h && ReadUnicodeText(h, &w)) return AnsiBlock(Utf16ToGbk(w));
  }
  return nullptr;
}

// Size of a BITMAPV5HEADER, the header a CF_DIBV5 block starts with.
constexpr DWORD kV5HeaderSize = 124;
constexpr DWORD kLcsSRGB = 0x73524742;  // 'sRGB'
constexpr DWORD kLcsGmImages = 4;

// Reads byte by byte, so it needs no alignment. The cast keeps the top byte from being shifted
// into the sign bit of an int.
DWORD RdU32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }
WORD RdU16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
void WrU32(BYTE* p, DWORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
  p[2] = static_cast<BYTE>(v >> 16);
  p[3] = static_cast<BYTE>(v >> 24);
}

// Sizes inside a packed DIB, checked against the block. False for a damaged DIB.
struct DibLayout {
  DWORD headerSize = 0;
  // A negative height means that the rows run from top to bottom.
  LONG width = 0, height = 0;
  WORD bitCount = 0;
  DWORD compression = 0;
  DWORD masksSize = 0;  // BI_BITFIELDS masks after a 40-byte header
  // Bytes of the colour table, four per entry.
  DWORD colorsSize = 0;
  DWORD bitsSize = 0;
};

bool ParseDib(const BYTE* p, SIZE_T size, DibLayout* d) {
  // The fields read below all lie in the first 40 bytes.
  if (size < 40) return false;
  d->headerSize = RdU32(p);
  if (d->headerSize < 40 || d->headerSize > size) return false;
  d->width = static_cast<LONG>(RdU32(p + 4));
  d->height = static_cast<LONG>(RdU32(p + 8));
  d->bitCount = RdU16(p + 14);
  d->compression = RdU32(p + 16);
  DWORD sizeImage = RdU32(p + 20);
  DWORD clrUsed = RdU32(p + 32);
  // Besides refusing absurd sizes, the bounds keep the negation of the height and the 64-bit
  // products below from overflowing.
  if (d->width <= 0 || d->height == 0 || d->width > 65536 || d->height > 65536 || d->height < -65536) return false;
  switch (d->bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return false;
  }
  // Larger headers hold the masks themselves; only after a 40-byte header do they take 12 bytes of
  // their own.
  d->masksSize = (d->compression == BI_BITFIELDS && d->headerSize == 40) ? 12 : 0;
  DWORD colors = clrUsed;
  // Zero means a full table at these depths: 4 bits per pixel give 16 colours and 64 bytes.
  if (colors == 0 && d->bitCount <= 8) colors = 1u << d->bitCount;
  if (colors > 256 && d->bitCount <= 8) return false;
  if (colors > 65536) return false;
  d->colorsSize = colors * 4;
  // Rows are padded to four bytes. 5 pixels at 24 bits are 120 bits; (120 + 31) / 32 is 4, so a
  // row takes 16 bytes.
  ULONGLONG stride = ((static_cast<ULONGLONG>(d->width) * d->bitCount + 31) / 32) * 4;
  ULONGLONG rows = d->height < 0 ? -static_cast<LONGLONG>(d->height) : d->height;
  // Compressed pixels have no size that follows from the dimensions, so the header's own figure is
  // used.
  ULONGLONG bits = (d->compression == BI_RGB || d->compression == BI_BITFIELDS) ? stride * rows : sizeImage;
  // Added up in 64 bits, so that large header values cannot wrap round and pass the test.
  ULONGLONG need = static_cast<ULONGLONG>(d->headerSize) + d->masksSize + d->colorsSize + bits;
  if (need > size) return false;
  d->bitsSize = static_cast<DWORD>(bits);
  return true;
}

// A packed DIB (40-byte header) of a bitmap object, in its own depth up to 8 bits per pixel
// (with a colour table), else 24 or 32 bits.
HGLOBAL DibFromBitmap(HBITMAP hbm) {
  BITMAP bm{};
  if (!hbm || GetObjectA(hbm, sizeof bm, &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
  // Planes times bits gives the real depth, which is then rounded up to one a DIB can have: 16
  // becomes 24.
  WORD bpp = bm.bmBitsPixel * bm.bmPlanes;
  if (bpp <= 1)
    bpp = 1;
  else if (bpp <= 4)
    bpp = 4;
  else if (bpp <= 8)
    bpp = 8;
  else if (bpp <= 24)
    bpp = 24;
  else
    bpp = 32;
  DWORD colors = bpp <= 8 ? (1u << bpp) : 0;
  DWORD stride = ((static_cast<DWORD>(bm.bmWidth) * bpp + 31) / 32) * 4;
  DWORD bitsSize = stride * static_cast<DWORD>(bm.bmHeight);
  // The four spare bytes make room for the one colour entry BITMAPINFO declares, even when there
  // is no table.
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + colors * 4 + 4, 0);
  auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
  bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // The positive height asks for rows from bottom to top.
  bmi->bmiHeader.biWidth = bm.bmWidth;
  bmi->bmiHeader.biHeight = bm.bmHeight;
  bmi->bmiHeader.biPlanes = 1;
  bmi->bmiHeader.biBitCount = bpp;
  bmi->bmiHeader.biCompression = BI_RGB;
  bmi->bmiHeader.biSizeImage = bitsSize;
  bmi->bmiHeader.biClrUsed = colors;
  std::vector<BYTE> bits(bitsSize);
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return nullptr;
  // Fills the pixels and, up to 8 bits per pixel, also the colour table behind the header in
  // `info`.
  int lines = GetDIBits(dc, hbm, 0, static_cast<UINT>(bm.bmHeight), bits.data(), bmi, DIB_RGB_COLORS);
  DeleteDC(dc);
  if (lines <= 0) return nullptr;
  // A 10 by 10 bitmap at 8 bits has rows of 12 bytes, so the block takes 40 + 1024 + 120 = 1184
  // bytes.
  SIZE_T total = 40 + colors * 4 + bitsSize;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, total);
  BYTE* p = h ? static_cast<BYTE*>(GlobalLock(h)) : nullptr;
  // Covers both a failed allocation and a failed lock; only the latter leaves a block to free.
  if (!p) {
    if (h) GlobalFree(h);
    return nullptr;
  }
  const BITMAPINFOHEADER& bih = bmi->bmiHeader;
  WrU32(p, 40);
  WrU32(p + 4, static_cast<DWORD>(bih.biWidth));
  WrU32(p + 8, static_cast<DWORD>(bih.biHeight));
  p[12] = 1;
  p[13] = 0;
  p[14] = static_cast<BYTE>(bpp);
  p[15] = 0;
  WrU32(p + 16, BI_RGB);
  WrU32(p + 20, bitsSize);
  WrU32(p + 24, 0);
  WrU32(p + 28, 0);
  WrU32(p + 32, colors);
  WrU32(p + 36, 0);
  // The colour table follows the header in `info` as blue, green, red, reserved bytes (the
  // structure declares one entry; the table runs past it).
  const BYTE* table = info.data() + sizeof(BITMAPINFOHEADER);
  for (DWORD i = 0; i < colors; ++i) {
    p[40 + i * 4] = table[i * 4];
    p[41 + i * 4] = table[i * 4 + 1];
    p[42 + i * 4] = table[i * 4 + 2];
    p[43 + i * 4] = 0;
  }
  std::memcpy(p + 40 + colors * 4, bits.data(), bitsSize);
  GlobalUnlock(h);
  return h;
}

HBITMAP BitmapFromDib(HANDLE dib) {
  SIZE_T size = GlobalSize(dib);
  const BYTE* p = static_cast<const BYTE*>(GlobalLock(dib));
  if (!p) return nullptr;
  HBITMAP result = nullptr;
  DibLayout d;
  if (ParseDib(p, size, &d)) {
    // A plain BITMAPINFO copy (40-byte header, masks, colours) for the conversion call.
    std::vector<BYTE> info(p, p + 40);
    info.resize(40 + d.masksSize + d.colorsSize + 4, 0);
    WrU32(info.data(), 40);
    if (d.headerSize > 40 && d.compression == BI_BITFIELDS && d.headerSize >= 52) {
      std::memcpy(info.data() + 40, p + 40, 12);  // masks inside a larger header
    } else {
      std::memcpy(info.data() + 40, p + d.headerSize, d.masksSize);
    }
    std::memcpy(info.data() + 40 + d.masksSize, p + d.headerSize + d.masksSize, d.colorsSize);
    // In a packed DIB the pixels follow directly after header, masks and colour table.
    const BYTE* bits = p + d.headerSize + d.masksSize + d.colorsSize;
    const auto* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
    HDC screen = GdiGetScreenDC();
    // CBM_INIT copies the pixels into the new bitmap, so the block can be unlocked afterwards.
    result = CreateDIBitmap(screen, &bmi->bmiHeader, CBM_INIT, bits, bmi, DIB_RGB_COLORS);
    if (screen) GdiReleaseDC(screen);
  }
  GlobalUnlock(dib);
  return result;
}

// CF_DIB <-> CF_DIBV5: the same colours and pixels under a 40- or 124-byte header.
HGLOBAL ConvertDibHeader(HANDLE src, bool toV5) {
  // The source stays untouched; the result is a new block owned by the caller, or nullptr for a
  // damaged DIB.
  SIZE_T size = GlobalSize(src);
  const BYTE* p = static_cast<const BYTE*>(GlobalLock(src));
  if (!p) return nullptr;
  HGLOBAL out = nullptr;
  DibLayout d;
  if (ParseDib(p, size, &d)) {
    std::vector<BYTE> bytes;
    // Both lie next to each other and are equal in both forms, so one copy moves them.
    const BYTE* tail = p + d.headerSize + d.masksSize;  // colours and pixels
    SIZE_T tailSize = d.colorsSize + d.bitsSize;
    BYTE masks[12] = {};
    bool bitfields = d.compression == BI_BITFIELDS;
    // The masks stand at offset 40 either way: behind a 40-byte header, or inside one of at least
    // 52 bytes.
    if (bitfields) {
      if (d.masksSize)
        std::memcpy(masks, p + d.headerSize, 12);
      else if (d.headerSize >= 52)
        std::memcpy(masks, p + 40, 12);
    }
    if (toV5) {
      bytes.assign(kV5HeaderSize, 0);
      // The first 40 bytes mean the same in both headers, apart from the size field rewritten
      // next.
      std::memcpy(bytes.data(), p, 40);
      WrU32(bytes.data(), kV5HeaderSize);
      if (bitfields) std::memcpy(bytes.data() + 40, masks, 12);
      // The field at offset 52 exists only in headers of 56 bytes or more; for smaller ones the
      // mask stays zero.
      if (d.headerSize >= 56) std::memcpy(bytes.data() + 52, p + 52, 4);  // alpha mask
      WrU32(bytes.data() + 56, kLcsSRGB);
      WrU32(bytes.data() + 108, kLcsGmImages);
    } else {
      bytes.assign(40, 0);
      std::memcpy(bytes.data(), p, 40);
      WrU32(bytes.data(), 40);
      // The masks move out behind the short header, where ParseDib looks for them.
      if (bitfields) bytes.insert(bytes.end(), masks, masks + 12);
    }
    bytes.insert(bytes.end(), tail, tail + tailSize);
    out = BlockFromBytes(bytes.data(), bytes.size());
  }
  GlobalUnlock(src);
  return out;
}

// CF_DIB is the hub. It is made only from stored formats, whereas the other two ask for CF_DIB;
// without the FindEntry tests the requests would call each other endlessly. For a stored
// CF_BITMAP, a request for CF_DIBV5 first makes and keeps a CF_DIB, then changes its header.
HANDLE SynthBitmap(ClipboardState& s, UINT format) {
  switch (format) {
    case CF_DIB:
      // Preferred over the bitmap because only the header changes and GDI is not needed.
      if (FindEntry(s, CF_DIBV5)) {
        HANDLE v5 = GetDataLocked(s, CF_DIBV5);
        if (v5) return ConvertDibHeader(v5, false);
      }
      if (FindEntry(s, CF_BITMAP)) {
        HANDLE bm = GetDataLocked(s, CF_BITMAP);
        if (bm) return DibFromBitmap(static_cast<HBITMAP>(bm));
      }
      return nullptr;
    case CF_DIBV5: {
      HANDLE dib = GetDataLocked(s, CF_DIB);  // stored, or made from the bitmap
      return dib ? ConvertDibHeader(dib, true) : nullptr;
    }
    case CF_BITMAP: {
      HANDLE dib = GetDataLocked(s, CF_DIB);  // stored, or made from the CF_DIBV5 block
      return dib ? BitmapFromDib(dib) : nullptr;
    }
    default:
      return nullptr;
  }
}

void RenderDelayed(ClipboardState& s, UINT format) {
  // A renderer takes precedence over the owner window and hands the data back as its result.
  if (s.renderer) {
    HANDLE h = s.renderer->RenderFormat(format);
    if (!h) return;
    // Looked up only after the call, since the renderer may have changed the list meanwhile.
    Entry* e = FindEntry(s, format);
    // Data goes only into an entry still waiting for it. Otherwise the handle has no place on the
    // clipboard and is freed here.
    if (e && !e->data)
      e->data = h;
    else
      FreeData(format, h);
    return;
  }
  CheckOwner(s);
  if (!s.owner) return;
  ++s.rendering;
  // SendMessage returns after the window has handled the request, so data it set through
  // SetClipboardData is in the entry by then.
  SendMessageA(s.owner, WM_RENDERFORMAT, format, 0);
  --s.rendering;
}

// The single way to the data: a stored entry, rendered first if need be, then a conversion made
// earlier, then a new one. The returned handle remains the clipboard's, and nullptr means that the
// format cannot be had.
HANDLE GetDataLocked(ClipboardState& s, UINT format) {
  if (Entry* e = FindEntry(s, format)) {
    if (!e->data && format != CF_OWNERDISPLAY) {
      RenderDelayed(s, format);
      e = FindEntry(s, format);  // the owner's answer may have changed the list
    }
    return e ? e->data : nullptr;
  }
  std::vector<UINT> synth = SynthesisableFormats(s);
  if (std::find(synth.begin(), synth.end(), format) == synth.end()) return nullptr;
  // Repeated requests get the same handle until a format of the group is set or the content goes.
  if (Entry* e = FindSynth(s, format)) return e->data;
  HANDLE h = (format == CF_LOCALE || IsTextFormat(format)) ? SynthText(s, format) : SynthBitmap(s, format);
  // A failed conversion is not recorded, so the next request tries again.
  if (h) s.synthesised.push_back(Entry{format, h});
  return h;
}

bool ValidData(UINT format, HANDLE h) {
  // Null is valid: it announces a format to be rendered later.
  if (!h) return true;
  switch (format) {
    case CF_BITMAP:
    case CF_DSPBITMAP:
      return GetObjectType(h) == OBJ_BITMAP;
    case CF_PALETTE:
      return GetObjectType(h) != 0;
    case CF_ENHMETAFILE:
    case CF_DSPENHMETAFILE:
      // Asks only for the size of the metafile's bits; zero means that the handle is no enhanced
      // metafile.
      return GetEnhMetaFileBits(static_cast<HENHMETAFILE>(h), 0, nullptr) != 0;
    default:
      break;
  }
  if (!IsGlobalFormat(format)) return true;
  return GlobalFlags(h) != GMEM_INVALID_HANDLE;
}

// GBK-aware folding of ASCII letters: trail bytes of double-byte characters stay as they are.
std::string FoldName(const std::string& name) {
  // A trail byte can have the value of a letter: in 81 41 the second byte looks like 'A' but is
  // half of a character, and lowering it would yield another one. A lead byte at the very end has
  // no partner and stays unchanged.
  std::string out = name;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 < out.size()) {
      ++i;
      continue;
    }
    if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

// ---- Public functions ------------------------------------------------------------------------------

BOOL OpenClipboard(HWND hWndNewOwner) {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  if (hWndNewOwner && !IsWindow(hWndNewOwner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (s.open) {
    // Opening again with the same window and thread succeeds but is not counted; one
    // CloseClipboard ends it.
    if (s.openWindow == hWndNewOwner && s.openThread == GetCurrentThreadId()) return TRUE;
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  s.open = true;
  s.openWindow = hWndNewOwner;
  s.openThread = GetCurrentThreadId();
  s.dirty = false;
  // The window may become the owner, and must also release the clipboard if it is destroyed while
  // it has it open.
  if (hWndNewOwner) WatchWindows(s);
  // Comes once the open state is set. If newer text replaces the content, the old owner gets
  // WM_DESTROYCLIPBOARD during this call.
  PullFromSystem(s);
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  if (!CheckOpenedHere(s)) return FALSE;
  // Must happen while the clipboard is still open. Text only announced is rendered here, so the
  // owner can get WM_RENDERFORMAT during the close. Mere reading leaves `dirty` unset and pushes
  // nothing.
  if (s.dirty) PushToSystem(s);
  s.open = false;
  s.openWindow = nullptr;
  s.openThread = 0;
  s.dirty = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  if (!CheckOpenedHere(s)) return FALSE;
  DropContent(s);
  // Ownership goes to the window given to OpenClipboard, after DropContent has told the previous
  // owner. If that was null, there is no window to render announced formats.
  s.owner = s.openWindow;
  if (s.owner) WatchWindows(s);
  s.dirty = true;
  ++s.sequence;
  return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  // Besides the thread that opened the clipboard, a window answering a render message may set
  // data.
  if (!OpenedHere(s) && s.rendering == 0) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  if (uFormat == 0 || uFormat > 0xFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!ValidData(uFormat, hMem)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Group 0 must not be passed on, as FreeSynthesised takes it to mean all conversions.
  if (int group = FormatGroup(uFormat)) FreeSynthesised(s, group);
  if (Entry* e = FindEntry(s, uFormat)) {
    // The old handle is freed unless it is the one being set again or another entry holds it too.
    if (e->data && e->data != hMem && !HandleShared(s, e->data, e)) FreeData(uFormat, e->data);
    e->data = hMem;
  } else {
    s.entries.push_back(Entry{uFormat, hMem});
  }
  // Rendered data fulfils an earlier announcement, so neither the sequence number nor the desktop
  // needs to hear of it.
  if (s.rendering == 0) {
    s.dirty = true;
    ++s.sequence;
  }
  // Announcing a format returns nullptr even on success, so the cleared error is what tells it
  // from a failure.
  SetLastError(NO_ERROR);
  return hMem;
}

HANDLE GetClipboardData(UINT uFormat) {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  if (!CheckOpenedHere(s)) return nullptr;
  // May send WM_RENDERFORMAT or build a conversion. The caller must not free the handle.
  return GetDataLocked(s, uFormat);
}

BOOL IsClipboardFormatAvailable(UINT format) {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  if (!s.open) PullFromSystem(s);
  CheckOwner(s);
  // Announced formats and possible conversions count as available, and nothing is rendered to find
  // out.
  std::vector<UINT> all = AllFormats(s);
  return std::find(all.begin(), all.end(), format) != all.end();
}

UINT EnumClipboardFormats(UINT format) {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  if (!CheckOpenedHere(s)) return 0;
  CheckOwner(s);
  std::vector<UINT> all = AllFormats(s);
  // Zero ends the enumeration and also reports failure; the cleared error tells the two apart.
  SetLastError(NO_ERROR);
  if (format == 0) return all.empty() ? 0 : all.front();
  // Continues after the format given. With only CF_TEXT stored, starting from 0 yields CF_TEXT,
  // CF_LOCALE, CF_OEMTEXT, CF_UNICODETEXT and then 0. An unknown format ends it too.
  auto it = std::find(all.begin(), all.end(), format);
  if (it == all.end() || ++it == all.end()) return 0;
  return *it;
}

int CountClipboardFormats() {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  if (!s.open) PullFromSystem(s);
  CheckOwner(s);
  // Conversions are included, so a single stored CF_BITMAP counts as three.
  return static_cast<int>(AllFormats(s).size());
}

int GetPriorityClipboardFormat(UINT* paFormatPriorityList, int cFormats) {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  if (!s.open) PullFromSystem(s);
  CheckOwner(s);
  std::vector<UINT> all = AllFormats(s);
  // An empty clipboard gives 0, while content that matches nothing in the list gives -1. The order
  // of the caller's list decides, not that of the clipboard.
  if (all.empty()) return 0;
  for (int i = 0; paFormatPriorityList && i < cFormats; ++i)
    if (std::find(all.begin(), all.end(), paFormatPriorityList[i]) != all.end())
      return static_cast<int>(paFormatPriorityList[i]);
  return -1;
}

HWND GetClipboardOwner() {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  // Keeps a window that no longer exists from being returned.
  CheckOwner(s);
  return s.owner;
}

HWND GetOpenClipboardWindow() {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  // Null can also mean that the clipboard was opened without a window.
  return s.open ? s.openWindow : nullptr;
}

DWORD GetClipboardSequenceNumber() {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  // Does not look at the desktop itself; newer text there raises the number once another call has
  // taken it over.
  return s.sequence;
}

UINT RegisterClipboardFormatA(LPCSTR lpszFormat) {
  if (!lpszFormat || !*lpszFormat) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string name(lpszFormat);
  // The limit counts bytes, so a GBK character uses two of the 255.
  if (name.size() > kMaxFormatName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  std::string folded = FoldName(name);
  // Names differing only in ASCII case share a number, and the first spelling is the one kept. The
  // number is the index added to CF_REGISTERED_FIRST, so the third name gets CF_REGISTERED_FIRST +
  // 2.
  for (size_t i = 0; i < s.names.size(); ++i)
    if (FoldName(s.names[i]) == folded) return static_cast<UINT>(CF_REGISTERED_FIRST + i);
  // True once every number up to CF_REGISTERED_LAST is taken.
  if (s.names.size() > CF_REGISTERED_LAST - CF_REGISTERED_FIRST) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  s.names.push_back(name);
  return static_cast<UINT>(CF_REGISTERED_FIRST + s.names.size() - 1);
}

int GetClipboardFormatNameA(UINT format, LPSTR lpszFormatName, int cchMaxCount) {
  if (!lpszFormatName || cchMaxCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  // The lower bound is tested first because the unsigned subtraction would wrap below it.
  if (format < CF_REGISTERED_FIRST || format - CF_REGISTERED_FIRST >= s.names.size()) {
    lpszFormatName[0] = '\0';
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string& name = s.names[format - CF_REGISTERED_FIRST];
  return static_cast<int>(CopyGbkFitting(name, lpszFormatName, static_cast<size_t>(cchMaxCount)));
}

void SetSystemClipboardText(const SystemClipboardText* provider) {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  // From now on the backend is no longer consulted, so passing null switches the desktop link off.
  s.providerChosen = true;
  s.provider = provider;
  // What the former provider showed says nothing about the new one, so its first text counts as
  // newer.
  s.haveSystemText = false;
  s.systemText.clear();
  s.systemTextUnavailable = false;
}

bool ClipboardDesktopTextUnavailable() {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  // Reports the outcome of the last pull and does not look at the desktop anew.
  return s.systemTextUnavailable;
}

// ---- Rendering without an owner window (the OLE clipboard) --------------------------------------------

BOOL SetClipboardRenderer(ClipboardRenderer* renderer) {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  if (!CheckOpenedHere(s)) return FALSE;
  // Only the pointer is kept, so the renderer must live until it is released or told that the
  // content went. Emptying detaches it, so it has to be set after EmptyClipboard.
  s.renderer = renderer;
  return TRUE;
}

ClipboardRenderer* GetClipboardRenderer() {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  return s.renderer;
}

BOOL ClipboardReleaseRenderer(ClipboardRenderer* renderer) {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  // Only the renderer currently attached can be released; one already replaced or detached gets
  // FALSE and changes nothing.
  if (!renderer || s.renderer != renderer) return FALSE;
  // Formats already rendered stay on the clipboard; those still waiting lose their only source and
  // go.
  DropUnrenderable(s);
  s.renderer = nullptr;
  return TRUE;
}

bool ClipboardOpenedOnThisThread() {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  return OpenedHere(s);
}

std::vector<UINT> ClipboardFormatList() {
  ClipboardState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  // Newer desktop text is taken over first, as in the other queries, so the list matches what
  // opening the clipboard would find.
  if (!s.open) PullFromSystem(s);
  CheckOwner(s);
  return AllFormats(s);
}
