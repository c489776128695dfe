// Data sources and data objects, the OLE clipboard, drag and drop between two windows of the
// program (driven by injected mouse input), and files dropped from the desktop.
#include "platform/win/oledrag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/gdi.h"
#include "platform/win/backend.h"
#include "platform/win/clipboard.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace oledrag_test {

namespace {

// Copies the bytes into a new movable global block with no terminator added. The caller has to
// free the handle or hand it on. An empty string skips the copy, since there is nothing to lock
// and write.
HGLOBAL Block(const std::string& bytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!bytes.empty()) std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

// Takes the length from GlobalSize, so embedded zero bytes are kept and a terminator in the block
// would be part of the result. The block stays with its owner; only the lock is given back.
std::string Bytes(HGLOBAL h) {
  const char* p = static_cast<const char*>(GlobalLock(h));
  std::string out(p, GlobalSize(h));
  GlobalUnlock(h);
  return out;
}

// Reads in pieces of up to 64 bytes until Read returns 0. A short piece does not end the loop, so
// the text "from a file" takes one read of 11 bytes and one of 0.
std::string ReadAll(CFile* f) {
  std::string out;
  char buf[64];
  for (UINT n; (n = f->Read(buf, sizeof buf)) > 0;) out.append(buf, n);
  return out;
}

// ---- Windows for the drag tests ------------------------------------------------------------------
std::map<HWND, std::function<LRESULT(UINT, WPARAM, LPARAM)>> g_handlers;

// Gives the window's handler the first chance and falls back to default processing when there is
// none or when it returns the marker value. A drag runs its own message loop inside a handler, so
// this can be re-entered for the same window; the handler must not be replaced or erased while it
// runs.
LRESULT CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = g_handlers.find(hwnd);
  if (it != g_handlers.end() && it->second) {
    LRESULT r = it->second(msg, wParam, lParam);
    if (r != -12345) return r;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}
// What a handler returns to ask for default processing. TestProc above compares against the
// literal, so the two values must change together. It is chosen as a result that no handler here
// returns for a message it has processed.
constexpr LRESULT kDefault = -12345;

HWND MakeWindow(int x, int y, int cx, int cy, DWORD style = WS_POPUP | WS_VISIBLE, HWND parent = nullptr,
                DWORD exStyle = 0) {
  // The class is registered once per process, on the first call. If that fails the flag stays
  // false and the next call tries again.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TestProc;
    wc.lpszClassName = "OleDragTestWindow";
    registered = RegisterClassA(&wc) != 0;
  }
  return CreateWindowExA(exStyle, "OleDragTestWindow", "", style, x, y, cx, cy, parent, nullptr, nullptr, nullptr);
}

// A target that records what it is told and answers move (copy with Ctrl) for data in its format.
class RecordingTarget : public COleDropTarget {
 public:
  explicit RecordingTarget(CLIPFORMAT format) : format_(format) {}
  // Each callback except OnDragLeave records an event together with its point, so points holds no
  // entry for a leave. The returned effect is only a proposal, which the drag limits to what the
  // source allows.
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keys, CPoint pt) override {
    events.push_back("enter");
    points.push_back(pt);
    return Answer(data, keys);
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keys, CPoint pt) override {
    events.push_back("over");
    points.push_back(pt);
    return Answer(data, keys);
  }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint pt) override {
    events.push_back("drop");
    points.push_back(pt);
    // The effect arrives after it has been matched with the source's allowed effects, so it can
    // differ from what Answer returned.
    droppedEffect = effect;
    // GetGlobalData hands over a copy that belongs to the caller, so it is freed once its bytes
    // are stored. Returning FALSE reports that nothing was taken.
    HGLOBAL h = data->GetGlobalData(format_);
    if (!h) return FALSE;
    received = Bytes(h);
    GlobalFree(h);
    return TRUE;
  }
  void OnDragLeave(CWnd*) override { events.push_back("leave"); }

  std::vector<std::string> events;
  std::vector<CPoint> points;
  std::string received;
  DROPEFFECT droppedEffect = 0;

 private:
  // Decides afresh on each call, so pressing or releasing Ctrl during the drag changes the effect.
  // A source without the target's format is refused whatever the keys are.
  DROPEFFECT Answer(COleDataObject* data, DWORD keys) {
    if (!data->IsDataAvailable(format_)) return DROPEFFECT_NONE;
    return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
  }
  CLIPFORMAT format_;
};

// Presses at the first point, moves through the others and releases at the last one.
void DragAlong(std::vector<POINT> path, std::function<void()> beforeRelease = nullptr) {
  std::vector<std::function<void()>> steps;
  POINT first = path.front(), last = path.back();
  steps.push_back([first] { HeadlessMouseDown(first.x, first.y); });
  for (size_t i = 1; i < path.size(); ++i) {
    POINT p = path[i];
    steps.push_back([p] { HeadlessMouseMove(p.x, p.y); });
  }
  if (beforeRelease) steps.push_back(beforeRelease);
  steps.push_back([last] { HeadlessMouseUp(last.x, last.y); });
  HeadlessRunSteps(steps);
}

// Events without the repeated "over" entries, to compare the order of what happened.
std::vector<std::string> Collapse(const std::vector<std::string>& events) {
  std::vector<std::string> out;
  for (const std::string& e : events)
    if (out.empty() || out.back() != e) out.push_back(e);
  return out;
}

class OleDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    HeadlessClearQueue();
    g_handlers.clear();
    // The same name gives the same number in the whole program, so the source and the target agree
    // on the format simply by sharing this value.
    format_ = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("ZADToolbarButton400000"));
    // On the screen the source covers x from 100 to 300 and the target 400 to 600, both with y
    // from 100 to 300. The paths in the tests depend on these positions and on the gap between the
    // windows.
    source_ = MakeWindow(100, 100, 200, 200);
    target_ = MakeWindow(400, 100, 200, 200);
    ASSERT_NE(source_, nullptr);
    ASSERT_NE(target_, nullptr);
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    // Releases the button in case a test stopped in the middle of a drag, and does so while the
    // windows still exist. Otherwise the next test would start with the button down.
    HeadlessMouseUp(0, 0);
    HeadlessRunUntilIdle();
    for (HWND w : {source_, target_})
      if (IsWindow(w)) DestroyWindow(w);
  }

  // The source starts a drag of "payload" in format_ when pressed; the result lands in *result.
  void StartDragOnPress(DROPEFFECT* result, DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE) {
    // The source object lives on the handler's stack, which is enough because DoDragDrop returns
    // only when the drag is over. result must stay valid until then. It is written only at that
    // moment, so a test that presets 0xFF can tell a drag that never ran from one that ended with
    // DROPEFFECT_NONE.
    g_handlers[source_] = [=, this](UINT msg, WPARAM, LPARAM) -> LRESULT {
      if (msg != WM_LBUTTONDOWN) return kDefault;
      COleDataSource source;
      source.CacheGlobalData(format_, Block("payload"));
      *result = source.DoDragDrop(effects);
      return 0;
    };
  }

  CLIPFORMAT format_ = 0;
  HWND source_ = nullptr;
  HWND target_ = nullptr;
};

TEST_F(OleDragTest, DragsARegisteredFormatToAnotherWindow) {
  RecordingTarget target(format_);
  ASSERT_TRUE(target.Register(target_));
  DROPEFFECT result = 0xFF;
  StartDragOnPress(&result);

  // Out of the start rectangle (the drag starts), over the target window, on within it.
  DragAlong({{150, 150}, {160, 150}, {450, 150}, {460, 170}});

  EXPECT_EQ(result, DROPEFFECT_MOVE);
  EXPECT_EQ(Collapse(target.events), (std::vector<std::string>{"enter", "over", "drop"}));
  EXPECT_EQ(target.received, "payload");
  EXPECT_EQ(target.droppedEffect, DROPEFFECT_MOVE);
  ASSERT_FALSE(target.points.empty());
  // The target's client area starts at (400, 100), so the screen point (450, 150) arrives as (50,
  // 50) and the release at (460, 170) as (60, 70).
  EXPECT_EQ(target.points.front(), CPoint(50, 50)) << "client coordinates";
  EXPECT_EQ(target.points.back(), CPoint(60, 70));
  EXPECT_EQ(GetCapture(), nullptr) << "the drag released the mouse";
}

TEST_F(OleDragTest, CtrlCopiesAndOnlyAllowedEffectsAreReported) {
  RecordingTarget target(format_);
  ASSERT_TRUE(target.Register(target_));
  DROPEFFECT result = 0xFF;
  StartDragOnPress(&result, DROPEFFECT_COPY);  // the source allows copying only

  DragAlong({{150, 150}, {170, 150}, {450, 150}});
  // The target answered move; with only copy allowed the drop happens as a copy.
  EXPECT_EQ(result, DROPEFFECT_COPY);
  EXPECT_EQ(target.droppedEffect, DROPEFFECT_COPY);

  target.events.clear();
  // Allows both effects this time, so the copy can only come from the Ctrl key and not from a
  // limit set by the source.
  StartDragOnPress(&result);
  HeadlessKeyDown(VK_CONTROL);
  // The key is processed before the press, so the drag begins with Ctrl already down.
  HeadlessRunUntilIdle();
  DragAlong({{150, 150}, {170, 150}, {450, 150}});
  HeadlessKeyUp(VK_CONTROL);
  HeadlessRunUntilIdle();
  EXPECT_EQ(result, DROPEFFECT_COPY);
}

TEST_F(OleDragTest, EscapeCancelsAndTheTargetHearsLeave) {
  RecordingTarget target(format_);
  ASSERT_TRUE(target.Register(target_));
  DROPEFFECT result = 0xFF;
  StartDragOnPress(&result);

  // The path has a single move over the target, which gives the enter. Escape then ends the drag,
  // and the release that follows must not cause a drop.
  DragAlong({{150, 150}, {170, 150}, {450, 150}}, [] { HeadlessKeyDown(VK_ESCAPE); });
  HeadlessKeyUp(VK_ESCAPE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(result, DROPEFFECT_NONE);
  EXPECT_EQ(Collapse(target.events), (std::vector<std::string>{"enter", "leave"}));
  EXPECT_TRUE(target.received.empty());
}

TEST_F(OleDragTest, RefusedDataAndPlainClicksDropNothing) {
  // A different format from the one that StartDragOnPress offers, so Answer returns none for the
  // whole drag.
  RecordingTarget target(static_cast<CLIPFORMAT>(RegisterClipboardFormatA("KitPlannerManagerClpFmt")));
  ASSERT_TRUE(target.Register(target_));
  DROPEFFECT result = 0xFF;
  StartDragOnPress(&result);

  // Data in a format the target does not take: enter/over answer none, the release leaves.
  DragAlong({{150, 150}, {170, 150}, {450, 150}});
  EXPECT_EQ(result, DROPEFFECT_NONE);
  EXPECT_EQ(Collapse(target.events), (std::vector<std::string>{"enter", "leave"}));

  // A press released inside the start rectangle never starts a drag.
  target.events.clear();
  result = 0xFF;
  // One pixel of movement is not enough to start a drag. DoDragDrop still returns and writes
  // DROPEFFECT_NONE, which shows that the press did reach the source.
  DragAlong({{150, 150}, {151, 150}});
  EXPECT_EQ(result, DROPEFFECT_NONE);
  EXPECT_TRUE(target.events.empty());

  // Dropping where no target is registered.
  result = 0xFF;
  // The point (800, 600) lies outside both windows.
  DragAlong({{150, 150}, {170, 150}, {800, 600}});
  EXPECT_EQ(result, DROPEFFECT_NONE);
}

// A target that scrolls (and offers a move) while the pointer is near its left edge.
class ScrollingTarget : public RecordingTarget {
 public:
  using RecordingTarget::RecordingTarget;
  // Asked before enter and over. DROPEFFECT_NONE means no scrolling here and lets the normal
  // callback run; any other answer is used instead of it. With the target at x = 400, the pointer
  // at 405 gives pt.x = 5 and scrolls, while 450 gives 50 and does not.
  DROPEFFECT OnDragScroll(CWnd*, DWORD, CPoint pt) override {
    if (pt.x >= 10) return DROPEFFECT_NONE;
    ++scrollSteps;
    return DROPEFFECT_SCROLL | DROPEFFECT_MOVE;
  }
  int scrollSteps = 0;
};

TEST_F(OleDragTest, ScrollingTargetIsAskedAgainWhileThePointerRests) {
  ScrollingTarget target(format_);
  ASSERT_TRUE(target.Register(target_));
  DROPEFFECT result = 0xFF;
  StartDragOnPress(&result);
  HeadlessRunSteps({[] { HeadlessMouseDown(150, 150); }, [] { HeadlessMouseMove(170, 150); },
         [] { HeadlessMouseMove(405, 150); },  // in the scrolling band
         [] { HeadlessAdvanceClock(60); }, [] { HeadlessAdvanceClock(60); }, [] { HeadlessMouseMove(450, 150); },
         [] { HeadlessMouseUp(450, 150); }});
  // One step for entering the band and one for each of the two clock advances of 60 ms, during
  // which the pointer does not move.
  EXPECT_GE(target.scrollSteps, 3) << "on entering and again while the pointer rests";
  // While scrolling, the scroll answer stands for enter and over.
  EXPECT_EQ(Collapse(target.events), (std::vector<std::string>{"over", "drop"}));
  EXPECT_EQ(result, DROPEFFECT_MOVE);
}

TEST_F(OleDragTest, HoldingStillStartsTheDragAfterTheDelay) {
  RecordingTarget target(format_);
  ASSERT_TRUE(target.Register(target_));
  DROPEFFECT result = 0xFF;
  StartDragOnPress(&result);
  // The pointer stays where it was pressed, so only the elapsed time can start the drag. Advancing
  // 50 ms beyond the delay leaves no doubt that it has passed.
  HeadlessRunSteps({[] { HeadlessMouseDown(150, 150); }, [] { HeadlessAdvanceClock(COleDropSource::nDragDelay + 50); },
         [] { HeadlessMouseMove(450, 150); }, [] { HeadlessMouseUp(450, 150); }});
  EXPECT_EQ(result, DROPEFFECT_MOVE);
  EXPECT_EQ(target.received, "payload");
}

TEST_F(OleDragTest, TargetsAreFoundThroughParentsAndRevoked) {
  HWND child = MakeWindow(10, 10, 50, 50, WS_CHILD | WS_VISIBLE, target_);
  RecordingTarget target(format_);
  ASSERT_TRUE(target.Register(target_));
  // Both refusals leave the first registration in place, which the drag below depends on.
  EXPECT_FALSE(target.Register(source_)) << "one window per target";
  RecordingTarget second(format_);
  EXPECT_FALSE(second.Register(target_)) << "one target per window";
  EXPECT_EQ(RegisterDragDrop(reinterpret_cast<HWND>(0x7777), second.GetDropTarget()), DRAGDROP_E_INVALIDHWND);

  DROPEFFECT result = 0xFF;
  StartDragOnPress(&result);
  // The child covers 410 to 460 by 110 to 160 on the screen and has no target of its own, so the
  // search climbs to its parent. The point is relative to that parent: (420, 120) becomes (20,
  // 20), where the child's own coordinates would be (10, 10).
  DragAlong({{150, 150}, {170, 150}, {420, 120}});  // released over the child
  EXPECT_EQ(result, DROPEFFECT_MOVE);
  EXPECT_EQ(target.points.back(), CPoint(20, 20)) << "client coordinates of the registered window";

  target.Revoke();
  // Revoke has already removed the registration, so removing it again through the plain call
  // reports that there is none.
  EXPECT_EQ(RevokeDragDrop(target_), DRAGDROP_E_NOTREGISTERED);
  target.events.clear();
  DragAlong({{150, 150}, {170, 150}, {420, 120}});
  EXPECT_EQ(result, DROPEFFECT_NONE);
  EXPECT_TRUE(target.events.empty());
  DestroyWindow(child);
}

// ---- Data sources and data objects -----------------------------------------------------------------

class RenderingSource : public COleDataSource {
 public:
  BOOL OnRenderGlobalData(LPFORMATETC fe, HGLOBAL* ph) override {
    ++globalRenders;
    if (fe->cfFormat != CF_TEXT) return FALSE;
    *ph = Block(std::string("rendered\0", 9));
    return TRUE;
  }
  BOOL OnRenderFileData(LPFORMATETC fe, CFile* file) override {
    ++fileRenders;
    if (fe->cfFormat == CF_TEXT) return FALSE;
    if (failFile) AfxThrowArchiveException(CArchiveException::endOfFile);
    file->Write("from a file", 11);
    return TRUE;
  }
  // Reports the deletion through a flag owned by the test, because the object itself can no longer
  // be asked. The flag must outlive the source.
  ~RenderingSource() override {
    if (destroyed) *destroyed = true;
  }
  int globalRenders = 0;
  int fileRenders = 0;
  bool failFile = false;
  bool* destroyed = nullptr;
};

TEST(OleDataTest, CachedAndDelayedDataReachTheDataObject) {
  CLIPFORMAT fmt = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("KitPlannerManagerClpFmt"));
  CLIPFORMAT fileFmt = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Delayed File Format"));
  RenderingSource source;
  // The source is given the block and keeps it; the test does not free it. The two calls below
  // only announce formats, and their data is rendered on request.
  source.CacheGlobalData(fmt, Block("cached"));
  source.DelayRenderData(CF_TEXT);
  source.DelayRenderFileData(fileFmt);

  COleDataObject data;
  // FALSE leaves the source's interface unreleased when data goes away, which fits a source that
  // lives on this stack.
  data.Attach(source.GetDataObject(), FALSE);
  EXPECT_TRUE(data.IsDataAvailable(fmt));
  EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
  EXPECT_FALSE(data.IsDataAvailable(CF_BITMAP));

  HGLOBAL h = data.GetGlobalData(fmt);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Bytes(h), "cached");
  GlobalFree(h);  // a copy: the source keeps its own
  // Asking a second time shows that freeing the first result did not touch the block held by the
  // source.
  h = data.GetGlobalData(fmt);
  ASSERT_NE(h, nullptr);
  GlobalFree(h);

  h = data.GetGlobalData(CF_TEXT);
  ASSERT_NE(h, nullptr);
  // Read as a C string because the rendered block has 9 bytes, eight letters and the terminator.
  // Bytes would include that last zero and compare unequal.
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(h))), "rendered");
  GlobalUnlock(h);
  GlobalFree(h);
  // The cached format was served without a call to the renderer, so the request for CF_TEXT is the
  // only one counted.
  EXPECT_EQ(source.globalRenders, 1);

  // GetFileData returns a new file object that the caller must delete, which the unique_ptr does,
  // also when it is reset to the next one.
  std::unique_ptr<CFile> file(data.GetFileData(fileFmt));
  ASSERT_TRUE(file);
  EXPECT_EQ(ReadAll(file.get()), "from a file");
  file.reset(data.GetFileData(fmt));  // cached global memory read as a file
  ASSERT_TRUE(file);
  EXPECT_EQ(ReadAll(file.get()), "cached");
  EXPECT_EQ(data.GetFileData(CF_BITMAP), nullptr);

  // A rendering that throws gives no data instead of an escaping exception.
  source.failFile = true;
  EXPECT_EQ(data.GetFileData(fileFmt), nullptr);

  std::vector<CLIPFORMAT> formats;
  // Starts the enumeration that GetNextFormat continues. The formats must come back in the order
  // in which they were added.
  data.BeginEnumFormats();
  FORMATETC fe;
  while (data.GetNextFormat(&fe)) formats.push_back(fe.cfFormat);
  EXPECT_EQ(formats, (std::vector<CLIPFORMAT>{fmt, CF_TEXT, fileFmt}));

  // data is still attached to the same source, so emptying the source shows at once in what data
  // reports.
  source.Empty();
  EXPECT_FALSE(data.IsDataAvailable(fmt));
}

TEST(OleDataTest, DataSourceOnTheClipboard) {
  ASSERT_TRUE(HeadlessInit());
  CLIPFORMAT fmt = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Sorvanta Exchange Format"));
  bool destroyed = false;
  // Created with new because the clipboard takes over its lifetime: once the clipboard lets go,
  // the source deletes itself, and destroyed records it.
  auto* source = new RenderingSource;
  source->destroyed = &destroyed;
  source->CacheGlobalData(fmt, Block("exchange"));
  source->DelayRenderData(CF_TEXT);
  source->SetClipboard();
  EXPECT_EQ(COleDataSource::GetClipboardOwner(), source);
  // Putting the source on the clipboard must not render anything yet; that is the purpose of
  // delayed data.
  EXPECT_EQ(source->globalRenders, 0);

  // Plain clipboard calls see the source's formats (and the text conversions).
  EXPECT_TRUE(IsClipboardFormatAvailable(fmt));
  // The source offers only CF_TEXT. The clipboard derives the Unicode form from it, as Windows
  // does.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE h = GetClipboardData(fmt);
  ASSERT_NE(h, nullptr);
  // A handle from GetClipboardData belongs to the clipboard, so it is read here but not freed,
  // unlike the copies that a COleDataObject returns.
  EXPECT_EQ(Bytes(h), "exchange");
  CloseClipboard();

  // So does a data object attached to the clipboard.
  COleDataObject data;
  ASSERT_TRUE(data.AttachClipboard());
  EXPECT_TRUE(data.IsDataAvailable(fmt));
  HGLOBAL text = data.GetGlobalData(CF_TEXT);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(text))), "rendered");
  GlobalUnlock(text);
  GlobalFree(text);
  std::unique_ptr<CFile> file(data.GetFileData(fmt));
  ASSERT_TRUE(file);
  EXPECT_EQ(ReadAll(file.get()), "exchange");
  // Detaches before the flush, so no attached data object is left when the destruction of the
  // source is checked.
  data.Release();

  // Flushing renders what is left and lets go of the source, which goes away.
  COleDataSource::FlushClipboard();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
  // The source no longer exists, so finding the same bytes proves that the flush left the data
  // itself on the clipboard.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(Bytes(GetClipboardData(fmt)), "exchange");
  EmptyClipboard();
  CloseClipboard();

  // Emptying the clipboard releases a source that is still on it.
  destroyed = false;
  source = new RenderingSource;
  source->destroyed = &destroyed;
  source->CacheGlobalData(fmt, Block("x"));
  source->SetClipboard();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_TRUE(destroyed);

  // A source deleted while on the clipboard is no longer asked for its data.
  source = new RenderingSource;
  source->CacheGlobalData(fmt, Block("gone"));
  source->SetClipboard();
  // Nothing was fetched before the delete, so the clipboard has no data of its own to fall back on
  // and the format has to disappear.
  delete source;
  EXPECT_FALSE(IsClipboardFormatAvailable(fmt));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(fmt), nullptr);
  CloseClipboard();
}

TEST(OleDataTest, ClipboardBitmapThroughADataObjectIsTheCallersCopy) {
  ASSERT_TRUE(HeadlessInit());
  HBITMAP bm = CreateBitmap(7, 5, 1, 32, nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // On success the clipboard owns the bitmap, so the test must not delete bm itself.
  ASSERT_EQ(SetClipboardData(CF_BITMAP, bm), bm);
  CloseClipboard();

  COleDataObject data;
  ASSERT_TRUE(data.AttachClipboard());
  EXPECT_TRUE(data.IsDataAvailable(CF_BITMAP));
  // Only CF_BITMAP was placed; the DIB form is derived from it.
  EXPECT_TRUE(data.IsDataAvailable(CF_DIB));
  EXPECT_FALSE(data.IsDataAvailable(CF_TEXT));
  STGMEDIUM medium{};
  ASSERT_TRUE(data.GetData(CF_BITMAP, &medium));
  EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_GDI));
  // A different handle shows that the caller got a copy. Releasing the medium deletes that copy,
  // and the check on bm afterwards shows that the original was not touched.
  EXPECT_NE(medium.hBitmap, bm);
  BITMAP info{};
  ASSERT_NE(GetObjectA(medium.hBitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 7);
  EXPECT_EQ(info.bmHeight, 5);
  ReleaseStgMedium(&medium);
  EXPECT_EQ(GetObjectType(bm), static_cast<DWORD>(OBJ_BITMAP)) << "the clipboard's bitmap stays";
  EXPECT_EQ(data.GetGlobalData(CF_BITMAP), nullptr) << "a bitmap is no global block";
}

// ---- Dropped files --------------------------------------------------------------------------------------

TEST_F(OleDragTest, DroppedFilesReachTheNearestAcceptingWindow) {
  HWND child = MakeWindow(20, 20, 100, 100, WS_CHILD | WS_VISIBLE, target_);
  // Only the parent accepts files. It sets the WS_EX_ACCEPTFILES style, which the search for a
  // receiver goes by.
  DragAcceptFiles(target_, TRUE);
  EXPECT_TRUE(GetWindowLongA(target_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  std::vector<std::string> names;
  POINT dropPoint{-1, -1};
  BOOL inClient = FALSE;
  UINT count = 0;
  g_handlers[target_] = [&](UINT msg, WPARAM wParam, LPARAM) -> LRESULT {
    if (msg != WM_DROPFILES) return kDefault;
    HDROP drop = reinterpret_cast<HDROP>(wParam);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      // Without a buffer the call returns the length without the terminator. The buffer therefore
      // has one more byte, and the resize below cuts the terminator off again.
      UINT len = DragQueryFileA(drop, i, nullptr, 0);
      std::string name(len + 1, '\0');
      EXPECT_EQ(DragQueryFileA(drop, i, name.data(), len + 1), len);
      name.resize(len);
      names.push_back(name);
    }
    char small[4];
    // Four bytes hold three characters and the terminator, which is just the drive prefix of the
    // first path. The double-byte character that follows must not be split.
    EXPECT_EQ(DragQueryFileA(drop, 0, small, sizeof small), 3u) << "cut before a double-byte character";
    // Valid indices end at count - 1, so this one is just past the list.
    EXPECT_EQ(DragQueryFileA(drop, count, small, sizeof small), 0u);
    inClient = DragQueryPoint(drop, &dropPoint);
    // The window that gets the message owns the handle and has to release it after its last query.
    DragFinish(drop);
    return 0;
  };

  // The backend's entry point: a drop over the child, which does not accept files.
  win::InjectFilesDropped(target_, POINT{450, 150}, {"C:\\文档\\甲.txt", "/home/用户/乙丙.doc"});
  HeadlessRunUntilIdle();
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(names, (std::vector<std::string>{"C:\\文档\\甲.txt", "/home/用户/乙丙.doc"}));
  EXPECT_TRUE(inClient);
  // The drop at (450, 150) is over the child, yet the point is given in the client area of the
  // window that receives the message: 450 - 400 and 150 - 100.
  EXPECT_EQ(dropPoint.x, 50);
  EXPECT_EQ(dropPoint.y, 50);

  // Nobody accepts files: nothing is posted.
  DragAcceptFiles(target_, FALSE);
  EXPECT_FALSE(GetWindowLongA(target_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  count = 0;
  EXPECT_FALSE(AfxDropFilesAt(target_, POINT{450, 150}, {"a.txt"}));
  HeadlessRunUntilIdle();
  EXPECT_EQ(count, 0u);
  DestroyWindow(child);
}

TEST(DropFilesTest, DamagedBlocksAreReadSafely) {
  // TRUE marks the point as lying outside the client area. DragQueryPoint reports that by
  // returning FALSE but still fills in the coordinates.
  HDROP ok = AfxCreateHDrop({"一", "b"}, POINT{3, 4}, TRUE);
  POINT pt{};
  EXPECT_FALSE(DragQueryPoint(ok, &pt)) << "non-client point";
  EXPECT_EQ(pt.x, 3);
  EXPECT_EQ(pt.y, 4);
  EXPECT_EQ(DragQueryFileA(ok, 0xFFFFFFFF, nullptr, 0), 2u);
  DragFinish(ok);

  struct Case {
    const char* name;
    std::string bytes;
    UINT count;
  };
  // Builds a 20-byte DROPFILES header by hand. Byte 0 is the low byte of the offset to the names
  // and byte 16 that of the wide-character flag; the rest stays zero. Only one byte is written, so
  // the offset must be below 256.
  auto header = [](DWORD offset, DWORD wide) {
    std::string h(20, '\0');
    h[0] = static_cast<char>(offset);
    h[16] = static_cast<char>(wide);
    return h;
  };
  // The two bad offsets point behind the block (200) and into the header (4, below 20), and the
  // 10-byte block cannot hold a header at all; all three count no files. A list that just stops
  // still counts its one name.
  const Case cases[] = {
      {"offset past the end", header(200, 0) + "a\0\0", 0},
      {"offset inside the header", header(4, 0) + "a\0\0", 0},
      {"list without terminator", header(20, 0) + "ab", 1},
      {"short header", std::string(10, '\0'), 0},
      {"wide names", header(20, 1) + std::string("a\0\x2d\x4e\0\0\0\0", 8), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A drop handle is a global block with this header in front, so a handmade block can be passed
    // as one.
    HDROP d = reinterpret_cast<HDROP>(Block(c.bytes));
    EXPECT_EQ(DragQueryFileA(d, 0xFFFFFFFF, nullptr, 0), c.count);
    char buf[16];
    // The result is not compared. The call runs the code that reads a name on every damaged block,
    // not only the code that counts.
    DragQueryFileA(d, 0, buf, sizeof buf);
    DragFinish(d);
  }
  // The length 8 is passed because the literal contains zero bytes and would otherwise end at the
  // first of them. The names are 16-bit units here, and the last two zero units end the name and
  // the list.
  HDROP wide = reinterpret_cast<HDROP>(Block(header(20, 1) + std::string("a\0\x2d\x4e\0\0\0\0", 8)));
  char buf[16];
  // The wide name is converted to multibyte text: one byte for the letter and two for the other
  // character. The terminator is not counted.
  EXPECT_EQ(DragQueryFileA(wide, 0, buf, sizeof buf), 3u);
  EXPECT_STREQ(buf, "a中");
  DragFinish(wide);
  EXPECT_EQ(DragQueryFileA(nullptr, 0xFFFFFFFF, nullptr, 0), 0u);
}

}  // namespace

}  // namespace oledrag_test
