// The clipboard: open/owner protocol, registered formats, text and bitmap conversions,
// delayed rendering and the hand-over of text to and from the desktop's clipboard.
#include "platform/win/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/gbk.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/gdi.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace clipboard_test {

namespace {

// Windows whose messages of interest are recorded and may be answered by a test.
std::map<HWND, std::vector<UINT>> g_log;
// What a window does when asked to render, if anything. A window without an entry is only logged.
std::map<HWND, std::function<void(UINT, WPARAM)>> g_handlers;

// Logs the three clipboard messages before running the handler, so a message is recorded whatever
// the handler does. These messages end here with 0; all others get default handling.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_RENDERFORMAT || msg == WM_RENDERALLFORMATS || msg == WM_DESTROYCLIPBOARD) {
    g_log[hwnd].push_back(msg);
    auto it = g_handlers.find(hwnd);
    if (it != g_handlers.end()) it->second(msg, wParam);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The class is registered once per process and tried again only if that failed. The caller must
// destroy the window; ClipboardTest::Window does so through TearDown.
HWND MakeWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "ClipboardTestWindow";
    registered = RegisterClassA(&wc) != 0;
  }
  return CreateWindowExA(0, "ClipboardTestWindow", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
}

// Returns a movable block of the given size, which the caller owns until SetClipboardData accepts
// it. After that the clipboard frees it, except for private formats.
HGLOBAL Block(const void* data, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(h), data, size);
  GlobalUnlock(h);
  return h;
}
// The extra byte is the terminator; UnicodeBlock likewise adds one 16-bit unit. Tests that need
// unterminated text call Block directly.
HGLOBAL TextBlock(const std::string& s) { return Block(s.c_str(), s.size() + 1); }
HGLOBAL UnicodeBlock(const std::u16string& s) { return Block(s.c_str(), (s.size() + 1) * 2); }

// Copies the whole block, terminator included, so the result outlives the clipboard's handle. The
// length comes from GlobalSize, and RegisteredFormatRoundTrip needs that to be exactly the size
// asked for.
std::string Bytes(HANDLE h) {
  const char* p = static_cast<const char*>(GlobalLock(h));
  std::string out(p, GlobalSize(h));
  GlobalUnlock(h);
  return out;
}
// Cuts at the first NUL, or at the end of the block if there is none, because Bytes has already
// copied it into a terminated string.
std::string CText(HANDLE h) { return std::string(Bytes(h).c_str()); }
// Puts 16-bit units together low byte first: 0x2D 0x4E gives 0x4E2D. It stops at a zero unit or at
// the end of the block, and a single odd byte at the end is ignored.
std::u16string WText(HANDLE h) {
  std::string b = Bytes(h);
  std::u16string out;
  for (size_t i = 0; i + 1 < b.size(); i += 2) {
    // Without the casts to unsigned char, a byte of 0x80 or more would be sign-extended where char
    // is signed, and the OR would spoil the other half of the unit.
    char16_t c = static_cast<char16_t>(static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8));
    if (!c) break;
    out.push_back(c);
  }
  return out;
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    g_log.clear();
    // Handlers capture locals of the test that installed them by reference, so none may survive
    // into the next test, where a reused window handle could find it.
    g_handlers.clear();
    // The clipboard is shared by the whole process. Emptying it with no window leaves each test
    // without content or owner from the one before.
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
  }
  // Destroying an owner with unrendered formats makes it receive WM_RENDERALLFORMATS. Handlers are
  // still installed at this point but the test's locals are gone, so a handler must return on that
  // message before touching a captured variable.
  void TearDown() override {
    for (HWND w : windows_)
      if (IsWindow(w)) DestroyWindow(w);
  }
  HWND Window() {
    HWND w = MakeWindow();
    windows_.push_back(w);
    return w;
  }
  std::vector<HWND> windows_;
};

TEST_F(ClipboardTest, RegisteredFormatNamesAreSharedAndCaseBlindForAsciiOnly) {
  UINT fmt = RegisterClipboardFormatA("Sorvanta Exchange Format");
  // Registered formats take numbers from 0xC000 to 0xFFFF, apart from the predefined and private
  // ones.
  EXPECT_GE(fmt, 0xC000u);
  EXPECT_LE(fmt, 0xFFFFu);
  EXPECT_EQ(RegisterClipboardFormatA("SORVANTA exchange format"), fmt);
  EXPECT_NE(RegisterClipboardFormatA("KitPlannerManagerClpFmt"), fmt);

  // GBK trail bytes can look like ASCII letters (0x81 0x41 and 0x81 0x61 are two different
  // characters): they must not be folded.
  UINT a = RegisterClipboardFormatA("\x81\x41");
  UINT b = RegisterClipboardFormatA("\x81\x61");
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  // ASCII letters that follow double-byte characters are still folded, so the comparison has to
  // step through the name by characters and not by bytes.
  EXPECT_EQ(RegisterClipboardFormatA("格式Ab"), RegisterClipboardFormatA("格式aB"));

  EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
  EXPECT_EQ(RegisterClipboardFormatA(nullptr), 0u);
  EXPECT_EQ(RegisterClipboardFormatA(std::string(300, 'x').c_str()), 0u);

  char name[64];
  // The count leaves out the terminator: 8 + 1 + 8 + 1 + 6 = 24.
  EXPECT_EQ(GetClipboardFormatNameA(fmt, name, sizeof name), 24);
  EXPECT_STREQ(name, "Sorvanta Exchange Format");  // the spelling first registered
  // A predefined format has no registered name, and neither has an unused number from the
  // registered range; both give 0.
  EXPECT_EQ(GetClipboardFormatNameA(CF_TEXT, name, sizeof name), 0);
  EXPECT_EQ(GetClipboardFormatNameA(0xFFF0, name, sizeof name), 0);
  // Cut to the buffer, never inside a double-byte character.
  UINT cn = RegisterClipboardFormatA("格式");
  // A buffer of 4 leaves 3 bytes beside the terminator. The name takes 4 in GBK, and the third
  // byte would be half of the second character, so only 2 are copied.
  EXPECT_EQ(GetClipboardFormatNameA(cn, name, 4), 2);
  EXPECT_STREQ(name, "格");
}

TEST_F(ClipboardTest, RegisteredFormatRoundTrip) {
  HWND w = Window();
  UINT fmt = RegisterClipboardFormatA("Sorvanta Exchange Format");
  // The zero bytes inside would end a C string early, which is why the comparison below goes by
  // length.
  const unsigned char payload[] = {5, 0, 0, 0, 2, 0, 0xAB, 0, 0};
  ASSERT_TRUE(OpenClipboard(w));
  ASSERT_TRUE(EmptyClipboard());
  // Ownership comes from EmptyClipboard and goes to the window that opened the clipboard. Opening
  // alone does not change the owner.
  EXPECT_EQ(GetClipboardOwner(), w);
  HGLOBAL h = Block(payload, sizeof payload);
  // Returning the same handle means success. From here on the block is the clipboard's, and the
  // test must not free it.
  EXPECT_EQ(SetClipboardData(fmt, h), h);
  EXPECT_TRUE(CloseClipboard());

  EXPECT_TRUE(IsClipboardFormatAvailable(fmt));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE got = GetClipboardData(fmt);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(Bytes(got), std::string(reinterpret_cast<const char*>(payload), sizeof payload));
  // Enumeration starts with 0 and ends when 0 comes back, so this pair of calls proves that
  // exactly one format is present.
  EXPECT_EQ(EnumClipboardFormats(0), fmt);
  EXPECT_EQ(EnumClipboardFormats(fmt), 0u);
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_TRUE(CloseClipboard());

  // Replacing the data frees the block the clipboard held.
  ASSERT_TRUE(OpenClipboard(w));
  // No EmptyClipboard this time: setting a format that already has data replaces just that entry.
  HGLOBAL second = Block(payload, 3);
  SetClipboardData(fmt, second);
  EXPECT_EQ(GlobalFlags(h), GMEM_INVALID_HANDLE);
  EXPECT_EQ(GetClipboardData(fmt), second);
  CloseClipboard();
}

TEST_F(ClipboardTest, OpenClipboardRefusesASecondWindow) {
  HWND a = Window(), b = Window();
  ASSERT_TRUE(OpenClipboard(a));
  EXPECT_EQ(GetOpenClipboardWindow(), a);
  EXPECT_FALSE(OpenClipboard(b));
  // A null window is a different opener from a, so it is refused like b.
  EXPECT_FALSE(OpenClipboard(nullptr));
  EXPECT_TRUE(OpenClipboard(a));  // the holder may open it again
  // One close is enough although a opened twice: opening again is not counted.
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  EXPECT_FALSE(CloseClipboard());
  EXPECT_TRUE(OpenClipboard(b));
  EXPECT_EQ(GetOpenClipboardWindow(), b);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(OpenClipboard(reinterpret_cast<HWND>(0x5151)));  // no such window
}

TEST_F(ClipboardTest, CallsOnAClosedClipboardFailAndLeaveTheDataWithTheCaller) {
  HGLOBAL h = TextBlock("abc");
  EXPECT_EQ(SetClipboardData(CF_TEXT, h), nullptr);
  // Read straight after the failed call, before another call can change the last error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  EXPECT_NE(GlobalFlags(h), GMEM_INVALID_HANDLE);  // still the caller's
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_EQ(EnumClipboardFormats(0), 0u);
  // The refused call never took the block over, so it is freed here.
  GlobalFree(h);

  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(0x1234)), nullptr);  // no global block
  EXPECT_EQ(SetClipboardData(0, TextBlock("x")), nullptr) << "format 0 is refused";
  CloseClipboard();
}

TEST_F(ClipboardTest, EmptyingNotifiesThePreviousOwner) {
  HWND a = Window(), b = Window();
  ASSERT_TRUE(OpenClipboard(a));
  // Makes a the owner. Nobody is notified, because SetUp left no owner behind, and so the log of a
  // later holds a single message.
  EmptyClipboard();
  // Private formats are the owner's to free when told.
  HGLOBAL priv = TextBlock("private");
  SetClipboardData(CF_PRIVATEFIRST, priv);
  CloseClipboard();

  ASSERT_TRUE(OpenClipboard(b));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(g_log[a], std::vector<UINT>{WM_DESTROYCLIPBOARD});
  EXPECT_TRUE(g_log[b].empty());
  EXPECT_EQ(GetClipboardOwner(), b);
  // Emptying removed the private format from the clipboard but left its block alone, so the test
  // frees it.
  EXPECT_NE(GlobalFlags(priv), GMEM_INVALID_HANDLE);
  GlobalFree(priv);
}

struct TextCase {
  const char* name;
  UINT setFormat;
  std::string gbk;       // the text as CF_TEXT
  std::u16string utf16;  // the same text as CF_UNICODETEXT
};

// Whichever text format is stored, the others are made from it on request. Each case stores one
// form and reads back all of them, including an empty text, which still counts as text.
TEST_F(ClipboardTest, TextIsOfferedInEveryTextFormat) {
  const TextCase cases[] = {
      {"GBK in", CF_TEXT, "中文 abc\r\n第二行", u"中文 abc\r\n第二行"},
      {"UTF-16 in", CF_UNICODETEXT, "汉字\xA8\xBF", u"汉字\u01F9"},
      {"OEM in", CF_OEMTEXT, "丂", u"丂"},
      {"empty", CF_TEXT, "", u""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Only CF_UNICODETEXT takes UTF-16. CF_OEMTEXT is given the same GBK bytes as CF_TEXT, and the
    // checks expect both to read alike.
    SetClipboardData(c.setFormat, c.setFormat == CF_UNICODETEXT ? UnicodeBlock(c.utf16) : TextBlock(c.gbk));
    CloseClipboard();

    // Asked while the clipboard is closed and before anything was converted: derived formats are
    // announced as soon as their source is there.
    for (UINT f : {(UINT)CF_TEXT, (UINT)CF_OEMTEXT, (UINT)CF_UNICODETEXT, (UINT)CF_LOCALE})
      EXPECT_TRUE(IsClipboardFormatAvailable(f)) << f;
    // One stored format and three derived ones.
    EXPECT_EQ(CountClipboardFormats(), 4);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(EnumClipboardFormats(0), c.setFormat) << "the stored format comes first";
    EXPECT_EQ(CText(GetClipboardData(CF_TEXT)), c.gbk);
    EXPECT_EQ(CText(GetClipboardData(CF_OEMTEXT)), c.gbk);
    EXPECT_EQ(WText(GetClipboardData(CF_UNICODETEXT)), c.utf16);
    HANDLE locale = GetClipboardData(CF_LOCALE);
    ASSERT_NE(locale, nullptr);
    // Low byte first this is 0x0804. The length is given because the literal contains NULs, and
    // without it the string would end after two bytes.
    EXPECT_EQ(Bytes(locale).substr(0, 4), std::string("\x04\x08\0\0", 4));
    CloseClipboard();
  }
}

TEST_F(ClipboardTest, TextWithoutTerminatorIsReadOnlyWithinItsBlock) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Block and not TextBlock, so that nothing marks the end: the conversion has to stop at the size
  // of the block, after 4 characters.
  SetClipboardData(CF_TEXT, Block("abcd", 4));  // no NUL
  EXPECT_EQ(WText(GetClipboardData(CF_UNICODETEXT)), u"abcd");
  CloseClipboard();
}

TEST_F(ClipboardTest, DelayedFormatIsRenderedByTheOwnerOnDemand) {
  HWND owner = Window(), reader = Window();
  UINT fmt = RegisterClipboardFormatA("KitPlannerManagerClpFmt");
  // Runs inside the reader's GetClipboardData, while the reader holds the clipboard open. The
  // owner therefore supplies the data without opening it, and SetClipboardData has to accept that.
  g_handlers[owner] = [&](UINT msg, WPARAM wParam) {
    if (msg != WM_RENDERFORMAT) return;
    if (wParam == fmt) SetClipboardData(fmt, TextBlock("rendered"));
    if (wParam == CF_TEXT) SetClipboardData(CF_TEXT, TextBlock("中文"));
    if (wParam == CF_DIF) SetClipboardData(CF_DIF, TextBlock("dif"));
  };
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  // A null handle promises the format for later. The return value is null here too, so it does not
  // tell success from failure; the availability checks below do.
  EXPECT_EQ(SetClipboardData(fmt, nullptr), nullptr);
  SetClipboardData(CF_TEXT, nullptr);
  SetClipboardData(CF_OWNERDISPLAY, nullptr);
  SetClipboardData(CF_DIF, nullptr);
  CloseClipboard();
  EXPECT_TRUE(g_log[owner].empty()) << "nothing is rendered before it is asked for";
  EXPECT_TRUE(IsClipboardFormatAvailable(fmt));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_OWNERDISPLAY));

  ASSERT_TRUE(OpenClipboard(reader));
  EXPECT_EQ(CText(GetClipboardData(fmt)), "rendered");
  // The second read is served from the block stored by the first, so no second message reaches the
  // owner.
  EXPECT_EQ(CText(GetClipboardData(fmt)), "rendered");
  EXPECT_EQ(g_log[owner], std::vector<UINT>{WM_RENDERFORMAT}) << "rendered once";
  // A synthesised format renders its delayed source first.
  HANDLE unicode = GetClipboardData(CF_UNICODETEXT);
  // CF_UNICODETEXT was never promised. It is derived from CF_TEXT, so the owner is asked for
  // CF_TEXT, and its answer is then converted.
  EXPECT_EQ(WText(unicode), u"中文");
  EXPECT_EQ(GetClipboardData(CF_OWNERDISPLAY), nullptr);
  // Rendering another format keeps the handles already given out valid.
  EXPECT_EQ(CText(GetClipboardData(CF_DIF)), "dif");
  // The same handle again: the conversion is kept and not repeated, even though CF_DIF was stored
  // in between.
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), unicode);
  EXPECT_NE(GlobalFlags(unicode), GMEM_INVALID_HANDLE);
  CloseClipboard();
  // One message each for the registered format, CF_TEXT and CF_DIF. Reading CF_OWNERDISPLAY sent
  // none.
  EXPECT_EQ(g_log[owner].size(), 3u);
}

TEST_F(ClipboardTest, OwnerRendersEverythingBeforeItIsDestroyed) {
  // MakeWindow is used directly because the test destroys this window itself, while the locals its
  // handler captures are still alive.
  HWND owner = MakeWindow();
  UINT fmt = RegisterClipboardFormatA("Sorvanta Exchange Format");
  g_handlers[owner] = [&](UINT msg, WPARAM) {
    if (msg != WM_RENDERALLFORMATS) return;
    // Unlike on WM_RENDERFORMAT, nobody holds the clipboard now, so the owner opens it itself. It
    // must not empty it, since that would drop the promised formats.
    OpenClipboard(owner);
    SetClipboardData(fmt, TextBlock("all"));
    CloseClipboard();
  };
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  SetClipboardData(fmt, nullptr);
  SetClipboardData(CF_DIF, nullptr);  // never rendered: gone with the owner
  CloseClipboard();
  DestroyWindow(owner);
  EXPECT_EQ(g_log[owner], std::vector<UINT>{WM_RENDERALLFORMATS});
  // The clipboard loses its owner but keeps the rendered data, which is read back below.
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIF));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(CText(GetClipboardData(fmt)), "all");
  CloseClipboard();
}

// A packed 24-bit DIB of 2 x 2 pixels (bottom-up): blue, green / red, white.
std::vector<BYTE> SmallDib() {
  // A header of 40 bytes and 16 bytes of pixels: a row of 2 pixels takes 6 bytes and is padded to
  // 8, and there are 2 rows.
  std::vector<BYTE> d(40 + 16, 0);
  // Writes 32 bits low byte first, whatever the byte order of the host.
  auto put = [&](size_t off, DWORD v) {
    for (int i = 0; i < 4; ++i) d[off + i] = static_cast<BYTE>(v >> (8 * i));
  };
  put(0, 40);
  put(4, 2);
  put(8, 2);
  // Planes and bits per pixel are 16-bit fields, so one byte each is enough; their high bytes stay
  // 0 from the initial fill.
  d[12] = 1;
  d[14] = 24;
  put(20, 16);
  // Each pixel is stored as blue, green, red, so FF 00 00 is blue.
  const BYTE rows[16] = {0xFF, 0, 0,    0,    0xFF, 0,    0, 0,   // bottom row: blue, green (+ pad)
                         0,    0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};  // top row: red, white
  std::memcpy(d.data() + 40, rows, 16);
  return d;
}

// The bitmap still belongs to the clipboard and is not deleted here. The old object is selected
// back first, so that the bitmap is free of the context when that is deleted.
COLORREF PixelOf(HBITMAP bm, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bm);
  COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

TEST_F(ClipboardTest, DibAndBitmapAreOfferedInEachOthersForm) {
  std::vector<BYTE> dib = SmallDib();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_DIB, Block(dib.data(), dib.size()));
  HBITMAP bm = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(bm, nullptr);
  BITMAP info{};
  ASSERT_NE(GetObjectA(bm, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 2);
  EXPECT_EQ(info.bmHeight, 2);
  // y counts from the top while the DIB stores its bottom row first, so red at 0,0 comes from the
  // second stored row and blue at 0,1 from the first. A conversion that forgot to flip would swap
  // them.
  EXPECT_EQ(PixelOf(bm, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(bm, 1, 0), RGB(255, 255, 255));
  EXPECT_EQ(PixelOf(bm, 0, 1), RGB(0, 0, 255));
  HANDLE v5 = GetClipboardData(CF_DIBV5);
  ASSERT_NE(v5, nullptr);
  std::string v5bytes = Bytes(v5);
  // The first field is the size of the header, 124 for the V5 form. It fits in the low byte, and
  // the pixels follow directly after the header.
  EXPECT_EQ(static_cast<unsigned char>(v5bytes[0]), 124);
  EXPECT_EQ(v5bytes.substr(124, 16), std::string(reinterpret_cast<const char*>(dib.data() + 40), 16));
  CloseClipboard();

  // The other way: a bitmap object gives a packed DIB with the same pixels.
  HBITMAP copy = static_cast<HBITMAP>(CopyImage(bm, IMAGE_BITMAP, 0, 0, 0));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Set from a copy, since bm belonged to the clipboard and went when it was emptied.
  SetClipboardData(CF_BITMAP, copy);
  HANDLE out = GetClipboardData(CF_DIB);
  ASSERT_NE(out, nullptr);
  std::string b = Bytes(out);
  // Stops the test before the header fields are read from a block too short to hold them.
  ASSERT_GE(b.size(), 40u);
  const BYTE* p = reinterpret_cast<const BYTE*>(b.data());
  EXPECT_EQ(p[0], 40);
  EXPECT_EQ(p[4], 2);
  EXPECT_EQ(p[8], 2);
  // Re-read through the DIB -> bitmap conversion of a fresh clipboard: the pixels survive.
  std::vector<BYTE> again(b.begin(), b.end());
  // Drops the stored bitmap as well, so the next CF_BITMAP can come only from the DIB. The bytes
  // were copied out beforehand.
  EmptyClipboard();
  SetClipboardData(CF_DIB, Block(again.data(), again.size()));
  HBITMAP back = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(PixelOf(back, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(back, 1, 1), RGB(0, 255, 0));
  CloseClipboard();
}

TEST_F(ClipboardTest, DamagedDibGivesNoBitmap) {
  std::vector<BYTE> dib = SmallDib();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The header still describes 2 by 2 pixels at 24 bits, which need 16 bytes, but only 4 follow.
  // The conversions must check against the size of the block and give nothing.
  SetClipboardData(CF_DIB, Block(dib.data(), 40 + 4));  // pixels cut off
  EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
  EXPECT_EQ(GetClipboardData(CF_DIBV5), nullptr);
  CloseClipboard();
}

// A stand-in for the desktop's clipboard.
std::string g_desktopText;
bool g_desktopHasText = false;
// Counts the hand-overs, which shows when text is written out and that reading does not write it
// back.
int g_desktopSets = 0;
bool DesktopSet(const std::string& utf8) {
  g_desktopText = utf8;
  g_desktopHasText = true;
  ++g_desktopSets;
  return true;
}
bool g_desktopUnavailable = false;  // another program offers text that cannot be had
// The unavailable state wins over any text that is set. The output string is written only together
// with kText.
SystemTextRead DesktopGet(std::string* utf8) {
  if (g_desktopUnavailable) return SystemTextRead::kUnavailable;
  if (!g_desktopHasText) return SystemTextRead::kNone;
  *utf8 = g_desktopText;
  return SystemTextRead::kText;
}
const SystemClipboardText kDesktop = {DesktopSet, DesktopGet};

TEST_F(ClipboardTest, TextTravelsToAndFromTheDesktopAsUtf8) {
  // Set before the connection is made, so that it counts as older than whatever the test copies
  // afterwards.
  g_desktopText = "old text from before";
  g_desktopHasText = true;
  g_desktopSets = 0;
  SetSystemClipboardText(&kDesktop);
  HWND w = Window();
  UINT fmt = RegisterClipboardFormatA("Sorvanta Exchange Format");

  // Content without text leaves the desktop's text, and that older text does not replace it.
  ASSERT_TRUE(OpenClipboard(w));
  EmptyClipboard();
  SetClipboardData(fmt, TextBlock("own"));
  CloseClipboard();
  EXPECT_EQ(g_desktopSets, 0);
  EXPECT_TRUE(IsClipboardFormatAvailable(fmt));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));

  // Text goes to the desktop as UTF-8 with the desktop's line ends.
  ASSERT_TRUE(OpenClipboard(w));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, TextBlock("中文\r\nx"));
  g_log.clear();  // w was told it lost its own earlier content
  EXPECT_EQ(g_desktopSets, 0) << "handed over when the clipboard is closed";
  CloseClipboard();
  EXPECT_EQ(g_desktopSets, 1);
  // The clipboard's CR LF becomes a single LF on the way out; the reverse happens below when text
  // comes in.
  EXPECT_EQ(g_desktopText, std::string(reinterpret_cast<const char*>(u8"中文\nx")));

  // Our own text coming back from the desktop changes nothing.
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Opening looks at the desktop, which now holds what was just handed over. It must be recognised
  // as our own, or w would lose its ownership.
  EXPECT_EQ(GetClipboardOwner(), w);
  CloseClipboard();
  EXPECT_TRUE(g_log[w].empty());

  // Another program's newer text replaces the content.
  g_desktopText = reinterpret_cast<const char*>(u8"外部\n文本 \U0001F600");
  // The clipboard is not opened first: this query alone notices the new text, drops the old
  // content and notifies w.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(g_log[w], std::vector<UINT>{WM_DESTROYCLIPBOARD});
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  // The last character does not exist in GBK and becomes a question mark in CF_TEXT.
  // CF_UNICODETEXT keeps it as a surrogate pair, so it cannot have been derived from the GBK form.
  EXPECT_EQ(CText(GetClipboardData(CF_TEXT)), "外部\r\n文本 ?");
  const std::u16string outside = u"外部\r\n文本 \U0001F600";  // kept whole in UTF-16
  EXPECT_EQ(WText(GetClipboardData(CF_UNICODETEXT)), outside);
  CloseClipboard();
  EXPECT_EQ(g_desktopSets, 1) << "reading does not write back";
}

TEST_F(ClipboardTest, DesktopTextThatCannotBeHadLeavesNothingToPaste) {
  g_desktopHasText = false;
  g_desktopUnavailable = false;
  SetSystemClipboardText(&kDesktop);
  HWND w = Window();
  ASSERT_TRUE(OpenClipboard(w));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, TextBlock("earlier copy"));
  CloseClipboard();
  EXPECT_FALSE(ClipboardDesktopTextUnavailable());
  // Kept to show that losing the content counts as a change, even though nothing new was stored.
  const DWORD sequence = GetClipboardSequenceNumber();

  // Another program offers newer text that does not come: the earlier copy goes, the owner
  // hears it, and the failure stays known until a look finds the desktop readable again.
  g_desktopUnavailable = true;
  g_log.clear();
  // Opening succeeds although the desktop's text cannot be read; the failure shows only through
  // ClipboardDesktopTextUnavailable and the empty clipboard.
  ASSERT_TRUE(OpenClipboard(w));
  EXPECT_TRUE(ClipboardDesktopTextUnavailable());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_EQ(CountClipboardFormats(), 0);
  CloseClipboard();
  EXPECT_EQ(g_log[w], std::vector<UINT>{WM_DESTROYCLIPBOARD});
  EXPECT_NE(GetClipboardSequenceNumber(), sequence);

  // The text arrives at the next look.
  g_desktopUnavailable = false;
  g_desktopHasText = true;
  g_desktopText = "later";
  // The next opening asks the desktop again, which both clears the failure and brings in the text.
  ASSERT_TRUE(OpenClipboard(w));
  EXPECT_FALSE(ClipboardDesktopTextUnavailable());
  EXPECT_EQ(CText(GetClipboardData(CF_TEXT)), "later");
  CloseClipboard();
  // The flag is global, so it is set back for whichever test runs next.
  g_desktopHasText = false;
}

}  // namespace

}  // namespace clipboard_test
