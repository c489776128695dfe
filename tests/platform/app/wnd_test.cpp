// CWnd: message-map dispatch with argument unpacking, creation and destruction, handle maps
// and temporary wrappers, subclassing, reflection of control notifications, command routing
// and command UI of dialog controls, modal loops, layout helpers, window classes and DCs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/ddx.h"
#include "platform/app/wnd_internal.h"
#include "platform/win/headless.h"
#include "tests/support/platform/app/harness.h"

namespace wnd_test {

namespace {

// The tests below share this fixture. InitFramework runs before the body of each one, so window
// classes can be registered and windows created from the first line of a test.
class WndTest : public ::testing::Test {
 protected:
  void SetUp() override { apptest::InitFramework(); }
};

// ---- Dispatch of handler signatures -----------------------------------------------------------------------------
UINT g_registeredMsg = ::RegisterWindowMessageA("CwndTestRegistered");

// Each handler stores its unpacked arguments in fields. The test sends a message with hand-packed
// wParam and lParam, then compares those fields with what it packed.
class CSigWnd : public CWnd {
 public:
  std::vector<std::string> log;
  int createCount = 0;
  UINT sizeType = 0;
  int cx = 0, cy = 0;
  UINT btnFlags = 0;
  CPoint btnPoint;
  short wheelDelta = 0;
  CPoint wheelPoint;
  UINT keyChar = 0, keyRep = 0, keyFlags = 0;
  CWnd* ctxWnd = nullptr;
  CPoint ctxPoint;
  UINT hitTest = 0, mouseMsg = 0;
  UINT_PTR timerId = 0;
  WPARAM userW = 0;
  LPARAM userL = 0;
  int moveX = 0, moveY = 0;
  UINT xbFlags = 0, xbButton = 0;
  CPoint xbPoint;
  LRESULT ncHit = 0;
  CPoint ncPoint;

  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    createCount++;
    // lpszName may be null, and building a std::string from a null pointer is undefined, so an
    // empty text stands in for it.
    log.push_back(std::string("create:") + (cs->lpszName ? cs->lpszName : ""));
    // The result decides whether the window survives: -1 from OnCreate makes the creation fail, so
    // the base class's answer is handed back unchanged.
    return CWnd::OnCreate(cs);
  }
  afx_msg void OnSize(UINT nType, int x, int y) {
    sizeType = nType;
    cx = x;
    cy = y;
  }
  afx_msg void OnMove(int x, int y) {
    moveX = x;
    moveY = y;
  }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint pt) {
    btnFlags = nFlags;
    btnPoint = pt;
  }
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    (void)nFlags;
    wheelDelta = zDelta;
    wheelPoint = pt;
    return TRUE;
  }
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    keyChar = nChar;
    keyRep = nRepCnt;
    keyFlags = nFlags;
  }
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pt) {
    ctxWnd = pWnd;
    ctxPoint = pt;
  }
  afx_msg BOOL OnSetCursor(CWnd*, UINT nHitTest, UINT message) {
    hitTest = nHitTest;
    mouseMsg = message;
    return TRUE;
  }
  afx_msg void OnTimer(UINT_PTR nID) { timerId = nID; }
  afx_msg LRESULT OnUser(WPARAM w, LPARAM l) {
    userW = w;
    userL = l;
    // An arbitrary value that default processing of a WM_USER message would not give. Seeing 77 at
    // the sender proves that the handler's LRESULT travels back through the map.
    return 77;
  }
  // Doubling wParam checks both directions at once: 21 goes in and 42 has to come out.
  afx_msg LRESULT OnRegistered(WPARAM w, LPARAM) { return (LRESULT)w * 2; }
  afx_msg void OnXButtonDown(UINT nFlags, UINT nButton, CPoint pt) {
    xbFlags = nFlags;
    xbButton = nButton;
    xbPoint = pt;
  }
  afx_msg LRESULT OnNcHitTest(CPoint pt) {
    ncPoint = pt;
    return ncHit = HTCAPTION;
  }
  DECLARE_MESSAGE_MAP()
};

// Each entry pairs a message with a handler and with the way its arguments are unpacked; a message
// without one is left to default processing. The registered message is named through its variable
// because its number is known only at run time.
BEGIN_MESSAGE_MAP(CSigWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_CONTEXTMENU()
  ON_WM_SETCURSOR()
  ON_WM_TIMER()
  ON_WM_XBUTTONDOWN()
  ON_WM_NCHITTEST()
  ON_MESSAGE(WM_USER + 5, &CSigWnd::OnUser)
  ON_REGISTERED_MESSAGE(g_registeredMsg, &CSigWnd::OnRegistered)
END_MESSAGE_MAP()

TEST_F(WndTest, HandlersGetTheirArgumentsUnpacked) {
  CSigWnd wnd;
  // The messages sent later use other values than the 200 by 100 window at (10, 10) has, so a
  // field filled during creation cannot pass for the result of a later message.
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "sig", WS_POPUP, 10, 10, 200, 100, nullptr, nullptr));
  // WM_CREATE reached the object through the creation hook.
  EXPECT_EQ(wnd.createCount, 1);
  ASSERT_EQ(wnd.log.size(), 1u);
  EXPECT_EQ(wnd.log[0], "create:sig");

  wnd.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480));
  EXPECT_EQ(wnd.sizeType, (UINT)SIZE_MAXIMIZED);
  EXPECT_EQ(wnd.cx, 640);
  EXPECT_EQ(wnd.cy, 480);

  // Points are signed 16-bit values.
  wnd.SendMessage(WM_MOVE, 0, MAKELPARAM(-30, -4));
  // MAKELPARAM keeps -30 as the word 0xFFE2. Unpacked without sign extension it would arrive as
  // 65506.
  EXPECT_EQ(wnd.moveX, -30);
  EXPECT_EQ(wnd.moveY, -4);
  wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 12));
  EXPECT_EQ(wnd.btnFlags, (UINT)(MK_LBUTTON | MK_SHIFT));
  EXPECT_EQ(wnd.btnPoint, CPoint(-5, 12));

  // The wheel delta is the signed high word; the point is in screen coordinates.
  LRESULT r = wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, (WORD)(short)-240), MAKELPARAM(300, -2));
  EXPECT_EQ(r, TRUE);
  // -240 is two wheel notches of 120, turned backwards. It travels as the high word 0xFF10, with
  // the key flags in the low word.
  EXPECT_EQ(wnd.wheelDelta, -240);
  EXPECT_EQ(wnd.wheelPoint, CPoint(300, -2));

  // The low word of lParam is the repeat count, here 3. The high word reaches the handler as its
  // flags, with the extended-key bit and the scan code together.
  wnd.SendMessage(WM_KEYDOWN, VK_F5, MAKELPARAM(3, KF_EXTENDED | 0x3F));
  EXPECT_EQ(wnd.keyChar, (UINT)VK_F5);
  EXPECT_EQ(wnd.keyRep, 3u);
  EXPECT_EQ(wnd.keyFlags, (UINT)(KF_EXTENDED | 0x3F));

  // Keyboard context menus come with (-1, -1).
  wnd.SendMessage(WM_CONTEXTMENU, (WPARAM)wnd.m_hWnd, (LPARAM)-1);
  // The handle in wParam comes to the handler as a CWnd pointer. As the window belongs to a
  // permanent object, that pointer has to be &wnd itself and not a temporary wrapper.
  EXPECT_EQ(wnd.ctxWnd, &wnd);
  EXPECT_EQ(wnd.ctxPoint, CPoint(-1, -1));

  // Hit-test codes in WM_SETCURSOR are signed (HTERROR is -2).
  r = wnd.SendMessage(WM_SETCURSOR, (WPARAM)wnd.m_hWnd, MAKELPARAM((WORD)(short)HTERROR, WM_LBUTTONDOWN));
  EXPECT_EQ(r, TRUE);
  // HTERROR travels as the word 0xFFFE. The parameter is a UINT, so the word must be sign-extended
  // to 0xFFFFFFFE first; cast back to int that is -2, while zero extension would give 65534.
  EXPECT_EQ((int)wnd.hitTest, HTERROR);
  EXPECT_EQ(wnd.mouseMsg, (UINT)WM_LBUTTONDOWN);

  // wParam carries the key flags in its low word and the button number in its high word. The two
  // values differ, so swapped words would fail the checks below.
  wnd.SendMessage(WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON2, XBUTTON2), MAKELPARAM(7, -9));
  EXPECT_EQ(wnd.xbFlags, (UINT)MK_XBUTTON2);
  EXPECT_EQ(wnd.xbButton, (UINT)XBUTTON2);
  EXPECT_EQ(wnd.xbPoint, CPoint(7, -9));

  EXPECT_EQ(wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(-100, 50)), HTCAPTION);
  EXPECT_EQ(wnd.ncPoint, CPoint(-100, 50));

  wnd.SendMessage(WM_TIMER, 0x1234, 0);
  EXPECT_EQ(wnd.timerId, (UINT_PTR)0x1234);

  EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 11, 22), 77);
  EXPECT_EQ(wnd.userW, (WPARAM)11);
  EXPECT_EQ(wnd.userL, (LPARAM)22);
  EXPECT_EQ(wnd.SendMessage(g_registeredMsg, 21, 0), 42);

  // Messages without an entry go to the default procedure.
  wnd.SendMessage(WM_SETTEXT, 0, (LPARAM)"新标题");
  CString text;
  wnd.GetWindowText(text);
  EXPECT_STREQ((LPCSTR)text, "新标题");
  // The framework's own window procedure answers this query with 1, whereas default processing
  // would give 0. It shows that messages for this window pass through the framework.
  EXPECT_EQ(wnd.SendMessage(WM_QUERYAFXWNDPROC), 1);
  wnd.DestroyWindow();
  // Destruction clears the handle in the object, so the destructor at the end of the test finds no
  // window left to destroy.
  EXPECT_EQ(wnd.m_hWnd, nullptr);
}

// A derived class's map is searched before its base's.
class CBaseMapWnd : public CWnd {
 public:
  // The list lives in the base class so that handlers of both classes write to it, which lets the
  // test check their order as well as their number.
  std::vector<std::string> calls;
  afx_msg void OnPaint() {
    calls.push_back("base-paint");
    // Default processing validates the update region. A window that stays invalid would be sent
    // WM_PAINT again and again.
    CWnd::OnPaint();
  }
  afx_msg LRESULT OnUser1(WPARAM, LPARAM) {
    calls.push_back("base-user1");
    return 1;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBaseMapWnd, CWnd)
  ON_WM_PAINT()
  ON_MESSAGE(WM_USER + 1, &CBaseMapWnd::OnUser1)
END_MESSAGE_MAP()

class CDerivedMapWnd : public CBaseMapWnd {
 public:
  // The name differs from the base class's OnUser1, and neither method is virtual. So it is the
  // order of the map search that picks this handler, not C++ overriding.
  afx_msg LRESULT OnUser1Derived(WPARAM, LPARAM) {
    calls.push_back("derived-user1");
    return 2;
  }
  DECLARE_MESSAGE_MAP()
};
// The second macro argument links this map to the base class's map. WM_PAINT has no entry here, so
// the search goes on to CBaseMapWnd and finds its handler there.
BEGIN_MESSAGE_MAP(CDerivedMapWnd, CBaseMapWnd)
  ON_MESSAGE(WM_USER + 1, &CDerivedMapWnd::OnUser1Derived)
END_MESSAGE_MAP()

TEST_F(WndTest, DerivedMapComesFirstThenTheBaseMap) {
  CDerivedMapWnd wnd;
  // The window must be visible, because UpdateWindow sends no WM_PAINT to a hidden one.
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  EXPECT_EQ(wnd.SendMessage(WM_USER + 1), 2);
  wnd.Invalidate();
  wnd.UpdateWindow();
  // Exactly two entries also means that base-user1 is missing: the search ends at the first match
  // and does not run the base handler as well.
  ASSERT_EQ(wnd.calls.size(), 2u);
  EXPECT_EQ(wnd.calls[0], "derived-user1");
  EXPECT_EQ(wnd.calls[1], "base-paint");
}

// ---- Creation and destruction ----------------------------------------------------------------------------------------
class CRefuseWnd : public CWnd {
 public:
  // -1 from WM_CREATE makes the system destroy the half-made window, and the creation call then
  // returns null.
  afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRefuseWnd, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(WndTest, RefusedCreationLeavesNoLinkBehind) {
  // The number of permanent entries is compared before and after. The system may reuse a handle
  // value, so an entry left behind could tie a later window to a dead object.
  size_t before = AfxWndState().permanent.size();
  CRefuseWnd wnd;
  EXPECT_FALSE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(AfxWndState().permanent.size(), before);
}

// The deletion is reported through a pointer to a flag outside the object, because no member can
// be read once the object is gone. The flag must outlive the object.
class CSelfDeletingWnd : public CWnd {
 public:
  explicit CSelfDeletingWnd(bool* pDeleted) : m_pDeleted(pDeleted) {}
  ~CSelfDeletingWnd() override { *m_pDeleted = true; }
  // PostNcDestroy is the last call made on the object for its window, so deleting it here is
  // possible. The object must come from new; one on the stack would be destroyed a second time at
  // the end of its scope.
  void PostNcDestroy() override { delete this; }
  bool* m_pDeleted;
};

TEST_F(WndTest, PostNcDestroyMayDeleteTheObject) {
  bool deleted = false;
  auto* p = new CSelfDeletingWnd(&deleted);
  ASSERT_TRUE(p->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // The handle is copied first because p dangles once the window is destroyed. The checks after
  // that use the handle and the flag, not the object.
  HWND h = p->m_hWnd;
  EXPECT_EQ(CWnd::FromHandlePermanent(h), p);
  ::DestroyWindow(h);  // the window goes first; the object follows it
  EXPECT_TRUE(deleted);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

// A self-deleting window that refuses WM_CREATE is gone when CreateEx returns: nothing of
// the object may be read after the refusal (the sanitizer catches a read of freed memory).
class CSelfDeletingRefuseWnd : public CSelfDeletingWnd {
 public:
  using CSelfDeletingWnd::CSelfDeletingWnd;
  // The refusal destroys the window while CreateEx is still on the stack. PostNcDestroy therefore
  // deletes the object inside that call, and CreateEx has to return FALSE without looking at its
  // members.
  afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSelfDeletingRefuseWnd, CSelfDeletingWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(WndTest, ASelfDeletingWindowThatRefusesCreationIsNotTouchedAfterwards) {
  bool deleted = false;
  auto* p = new CSelfDeletingRefuseWnd(&deleted);
  // The count is taken before CreateEx, and p is not used after it. The outcome is read from the
  // flag and the size of the map.
  size_t before = AfxWndState().permanent.size();
  EXPECT_FALSE(p->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_TRUE(deleted);
  EXPECT_EQ(AfxWndState().permanent.size(), before);
}

// With an unknown class no window comes into being, so no destruction message can trigger
// PostNcDestroy. CreateEx has to call it on the failure path, or an object that deletes itself
// would leak.
TEST_F(WndTest, CreationWithAnUnknownClassFailsCleanly) {
  bool deleted = false;
  auto* p = new CSelfDeletingWnd(&deleted);
  EXPECT_FALSE(p->CreateEx(0, "NoSuchClass-cwnd", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_TRUE(deleted);  // PostNcDestroy ran once, and nothing touched the object after
  CWnd plain;
  EXPECT_FALSE(plain.CreateEx(0, "NoSuchClass-cwnd", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(plain.m_hWnd, nullptr);
  // The next window created is not mistaken for the failed one.
  HWND raw = ::CreateWindowExA(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // This window is made with the plain API call and has no object. A creation hook still waiting
  // after the failed CreateEx would have attached it to the wrong one.
  EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
  ::DestroyWindow(raw);
}

TEST_F(WndTest, ObjectGoingOutOfScopeDestroysItsWindow) {
  // Declared outside the block so that the handle can still be tested after the object has been
  // destroyed.
  HWND h;
  {
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    h = wnd.m_hWnd;
  }
  EXPECT_FALSE(::IsWindow(h));
  // A wrapper made for a handle does not destroy what it does not own.
  HWND raw = ::CreateWindowExA(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(raw, nullptr);
  { CWnd lent(raw); }
  EXPECT_TRUE(::IsWindow(raw));
  ::DestroyWindow(raw);
}

TEST_F(WndTest, FromHandleGivesTemporaryWrappersUntilIdle) {
  HWND raw = ::CreateWindowExA(0, AfxRegisterWndClass(0), "raw", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
  // FromHandlePermanent just looks up and may give null, whereas FromHandle makes a wrapper when
  // the window has no object. The wrapper goes into the temporary map, so the permanent lookup
  // below still finds nothing.
  CWnd* p1 = CWnd::FromHandle(raw);
  ASSERT_NE(p1, nullptr);
  EXPECT_EQ(p1->m_hWnd, raw);
  EXPECT_EQ(CWnd::FromHandle(raw), p1);  // the same wrapper until idle time
  EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
  EXPECT_EQ(AfxWndState().temporary.count(raw), 1u);
  // Called directly here in place of waiting for idle time. It frees the wrapper, so p1 must not
  // be used after this line.
  CWnd::DeleteTempMap();
  EXPECT_EQ(AfxWndState().temporary.count(raw), 0u);
  EXPECT_TRUE(::IsWindow(raw));  // freeing the wrapper left the window alone
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

  // A permanent object is what FromHandle gives once attached.
  CWnd owner;
  ASSERT_TRUE(owner.Attach(raw));
  EXPECT_EQ(CWnd::FromHandle(raw), &owner);
  // The unnamed object is destroyed at the end of the statement. Its Attach was refused, so it
  // holds no handle and leaves the window to owner.
  EXPECT_FALSE(CWnd().Attach(raw));  // one object per window
  // Detach hands the handle back and breaks the link, so owner's destructor will not destroy the
  // window.
  EXPECT_EQ(owner.Detach(), raw);
  EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);

  // The wrapper of a destroyed window stays valid for whoever holds it until idle time.
  CWnd* pTemp = CWnd::FromHandle(raw);
  ::DestroyWindow(raw);
  // The window is gone, so the answer is FALSE. The point of the call is that the memory of the
  // wrapper is still valid.
  EXPECT_FALSE(pTemp->IsWindowVisible());
  CWnd::DeleteTempMap();
  EXPECT_TRUE(AfxWndState().temporary.empty());
}

// ---- Subclassing ------------------------------------------------------------------------------------------------------
int g_rawProcCalls = 0;
// Answers the test message with 9 and counts the call, so the test can tell whether the window's
// first procedure was reached and what it returned.
LRESULT CALLBACK RawProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 9) {
    g_rawProcCalls++;
    return 9;
  }
  return ::DefWindowProcA(h, m, w, l);
}

class CSubclassWnd : public CWnd {
 public:
  int seen = 0;
  afx_msg LRESULT OnUser9(WPARAM w, LPARAM l) {
    seen++;
    return DefWindowProc(WM_USER + 9, w, l) + 100;  // on to the original procedure
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSubclassWnd, CWnd)
  ON_MESSAGE(WM_USER + 9, &CSubclassWnd::OnUser9)
END_MESSAGE_MAP()

TEST_F(WndTest, SubclassedWindowRoutesThroughTheMapAndBackToItsProcedure) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = RawProc;
  wc.lpszClassName = "CwndTestRaw";
  AfxRegisterClass(&wc);
  HWND raw = ::CreateWindowExA(0, "CwndTestRaw", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(raw, nullptr);
  // The counter is global and would keep its value if the test ran again in the same process.
  g_rawProcCalls = 0;
  CSubclassWnd wnd;
  ASSERT_TRUE(wnd.SubclassWindow(raw));
  // The map runs OnUser9 first. It passes the message to RawProc, which returns 9, and adds 100,
  // so 109 proves that both took part.
  EXPECT_EQ(::SendMessageA(raw, WM_USER + 9, 0, 0), 109);
  EXPECT_EQ(wnd.seen, 1);
  EXPECT_EQ(g_rawProcCalls, 1);
  EXPECT_EQ(wnd.UnsubclassWindow(), raw);
  // A plain 9 without the added 100, together with seen still at 1, shows that the object no
  // longer stands between the sender and RawProc.
  EXPECT_EQ(::SendMessageA(raw, WM_USER + 9, 0, 0), 9);
  EXPECT_EQ(wnd.seen, 1);
  EXPECT_EQ((WNDPROC)::GetWindowLongPtrA(raw, GWLP_WNDPROC), &RawProc);
  ::DestroyWindow(raw);
}

// ---- Reflection of control notifications ---------------------------------------------------------------------------------
const UINT kCodeReflectOnly = 1;     // the control consumes it
const UINT kCodeReflectEx = 2;       // the control sees it and lets the parent have it too
const UINT kCodeParentOnly = 3;      // only the parent handles it
// The code field of NMHDR is unsigned, so these values are cast on the way in: -801 is stored as
// 0xFFFFFCDF. The child casts it back to int before writing it to the log.
const int kNotifyReflectOnly = -801;
const int kNotifyReflectEx = -802;

class CReflectChild : public CWnd {
 public:
  std::vector<std::string> log;
  HBRUSH brush = nullptr;
  afx_msg void OnOwnCode() { log.push_back("child-own"); }
  afx_msg BOOL OnExCode() {
    log.push_back("child-ex");
    // FALSE says that the control has not finished with the notification, so the parent is asked
    // next. The handler form without a return value counts as having consumed it.
    return FALSE;
  }
  afx_msg void OnOwnNotify(NMHDR* p, LRESULT* pResult) {
    log.push_back("child-notify:" + std::to_string((int)p->code));
    *pResult = 5;
  }
  afx_msg BOOL OnExNotify(NMHDR*, LRESULT*) {
    log.push_back("child-notify-ex");
    return FALSE;
  }
  afx_msg HBRUSH CtlColor(CDC*, UINT nCtlColor) {
    log.push_back("child-color:" + std::to_string(nCtlColor));
    // A brush that is not null is the answer to the colour message. While brush is null the
    // control gives no colour of its own and the question is left to the parent.
    return brush;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectChild, CWnd)
  ON_CONTROL_REFLECT(kCodeReflectOnly, &CReflectChild::OnOwnCode)
  ON_CONTROL_REFLECT_EX(kCodeReflectEx, &CReflectChild::OnExCode)
  ON_NOTIFY_REFLECT(kNotifyReflectOnly, &CReflectChild::OnOwnNotify)
  ON_NOTIFY_REFLECT_EX(kNotifyReflectEx, &CReflectChild::OnExNotify)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CReflectParent : public CWnd {
 public:
  // Points at the child's log, so both windows write to one list and the order of their calls
  // shows. It is null until the test sets it, and it must be set before a handler of this class
  // runs.
  std::vector<std::string>* log = nullptr;
  afx_msg void OnCode1() { log->push_back("parent-1"); }
  afx_msg void OnCode2() { log->push_back("parent-2"); }
  afx_msg void OnCode3() { log->push_back("parent-3"); }
  afx_msg void OnNotifyOnly(NMHDR*, LRESULT*) { log->push_back("parent-notify-only"); }
  afx_msg void OnNotifyEx(NMHDR*, LRESULT* pResult) {
    log->push_back("parent-notify-ex");
    *pResult = 9;
  }
  DECLARE_MESSAGE_MAP()
};
const int kChildId = 301;
BEGIN_MESSAGE_MAP(CReflectParent, CWnd)
  ON_CONTROL(kCodeReflectOnly, kChildId, &CReflectParent::OnCode1)
  ON_CONTROL(kCodeReflectEx, kChildId, &CReflectParent::OnCode2)
  ON_CONTROL(kCodeParentOnly, kChildId, &CReflectParent::OnCode3)
  ON_NOTIFY(kNotifyReflectOnly, kChildId, &CReflectParent::OnNotifyOnly)
  ON_NOTIFY(kNotifyReflectEx, kChildId, &CReflectParent::OnNotifyEx)
END_MESSAGE_MAP()

TEST_F(WndTest, NotificationsAreOfferedToTheControlFirst) {
  CReflectParent parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
  // Declared after the parent, so it is destroyed first and its window goes before the window that
  // contains it.
  CReflectChild child;
  parent.log = &child.log;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 20, 20), &parent, kChildId));

  // The parent has a handler for all three codes. If parent-1 is missing from the first case, that
  // is because the control consumed the code and not because nobody was there to take it.
  struct Case {
    UINT code;
    std::vector<std::string> expected;
  } cases[] = {
      {kCodeReflectOnly, {"child-own"}},
      {kCodeReflectEx, {"child-ex", "parent-2"}},
      {kCodeParentOnly, {"parent-3"}},
  };
  for (const auto& c : cases) {
    child.log.clear();
    // The low word of wParam is the control's id and the high word is its code. The control's
    // handle in lParam marks the message as a notification rather than a menu command.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kChildId, c.code), (LPARAM)child.m_hWnd);
    EXPECT_EQ(child.log, c.expected) << "code " << c.code;
  }

  NMHDR nm{child.m_hWnd, (UINT_PTR)kChildId, (UINT)kNotifyReflectOnly};
  child.log.clear();
  // The 5 written by the child through pResult becomes the result of WM_NOTIFY. The parent also
  // has an entry for this code, and its absence from the log shows that it was not asked.
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kChildId, (LPARAM)&nm), 5);
  EXPECT_EQ(child.log, (std::vector<std::string>{"child-notify:-801"}));

  nm.code = (UINT)kNotifyReflectEx;
  child.log.clear();
  // The child leaves the result alone and returns FALSE, so the parent runs second and its 9 is
  // what the sender gets.
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kChildId, (LPARAM)&nm), 9);
  EXPECT_EQ(child.log, (std::vector<std::string>{"child-notify-ex", "parent-notify-ex"}));

  // A control that colours itself gives the parent's answer.
  child.brush = (HBRUSH)::GetStockObject(GRAY_BRUSH);
  child.log.clear();
  HDC hdc = ::GetDC(child.m_hWnd);
  EXPECT_EQ((HBRUSH)parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)child.m_hWnd), child.brush);
  // 6 is CTLCOLOR_STATIC, the control type that goes with WM_CTLCOLORSTATIC. The handler receives
  // this type, not the message number.
  EXPECT_EQ(child.log, (std::vector<std::string>{"child-color:6"}));
  ::ReleaseDC(child.m_hWnd, hdc);
}

// ---- Command routing (a frame offering commands to its active view first) -----------------------------------------------------
class CTestView : public CWnd {
 public:
  std::vector<std::string>* log = nullptr;
  afx_msg void OnViewCmd() { log->push_back("view:100"); }
  afx_msg void OnShared() { log->push_back("view:102"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestView, CWnd)
  ON_COMMAND(100, &CTestView::OnViewCmd)
  ON_COMMAND(102, &CTestView::OnShared)
END_MESSAGE_MAP()

class CTestFrame : public CWnd {
 public:
  std::vector<std::string> log;
  CTestView* m_pActiveView = nullptr;
  BOOL m_bDisable103 = FALSE;
  // Offers the command to the view, then to the frame's own map, then to the application, and
  // stops at the first that takes it. Update requests come the same way with another nCode, so a
  // command is enabled along the path that carries it out.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    // The view must come before the frame: 102 is in both maps, and with the order reversed the
    // frame would take it.
    if (m_pActiveView && m_pActiveView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* pApp = AfxGetApp();
    // AfxGetApp may give null when there is no application object; the command then counts as not
    // handled.
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  afx_msg void OnFrameCmd() { log.push_back("frame:101"); }
  afx_msg void OnShared() { log.push_back("frame:102"); }
  afx_msg void On103() { log.push_back("frame:103"); }
  afx_msg void OnUpdate103(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bDisable103); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestFrame, CWnd)
  ON_COMMAND(101, &CTestFrame::OnFrameCmd)
  ON_COMMAND(102, &CTestFrame::OnShared)
  ON_COMMAND(103, &CTestFrame::On103)
  ON_UPDATE_COMMAND_UI(103, &CTestFrame::OnUpdate103)
END_MESSAGE_MAP()

TEST_F(WndTest, MenuCommandReachesTheActiveViewFirstThenTheFrame) {
  CTestFrame frame;
  ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
  CTestView view;
  view.log = &frame.log;
  ASSERT_TRUE(view.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 100, 100), &frame, AFX_IDW_PANE_FIRST));
  frame.m_pActiveView = &view;

  // Four routes: 100 is known to the view alone, 101 to the frame alone, 102 to both, and 104 to
  // neither, so it must leave the log empty.
  struct Case {
    UINT id;
    const char* handledBy;  // nullptr: nobody
  } cases[] = {{100, "view:100"}, {101, "frame:101"}, {102, "view:102"}, {104, nullptr}};
  for (const auto& c : cases) {
    frame.log.clear();
    LRESULT r = frame.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
    if (c.handledBy) {
      ASSERT_EQ(frame.log.size(), 1u) << c.id;
      EXPECT_EQ(frame.log[0], c.handledBy);
    } else {
      EXPECT_TRUE(frame.log.empty());
    }
    (void)r;
  }
  // Without a view the frame handles the shared command itself.
  frame.m_pActiveView = nullptr;
  frame.log.clear();
  frame.SendMessage(WM_COMMAND, 102, 0);
  EXPECT_EQ(frame.log, (std::vector<std::string>{"frame:102"}));

  // A command disabled by its update handler is not carried out from a menu or accelerator.
  frame.m_bDisable103 = TRUE;
  frame.log.clear();
  // The 1 in the high word marks the command as coming from an accelerator. The frame asks the
  // update handler for 103 before carrying it out, and OnUpdate103 switches it off while
  // m_bDisable103 is set.
  frame.SendMessage(WM_COMMAND, MAKEWPARAM(103, 1), 0);
  EXPECT_TRUE(frame.log.empty());
  frame.m_bDisable103 = FALSE;
  frame.SendMessage(WM_COMMAND, MAKEWPARAM(103, 1), 0);
  EXPECT_EQ(frame.log, (std::vector<std::string>{"frame:103"}));
}

// ---- Command UI of dialog controls on idle ---------------------------------------------------------------------------------------
// A push button stand-in: answers as a button does to WM_GETDLGCODE.
LRESULT CALLBACK FakeButtonProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The idle update disables a control that nobody handles only if it answers as a push button.
  // Default processing returns 0 here, and then button 202 would stay enabled.
  if (m == WM_GETDLGCODE) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  return ::DefWindowProcA(h, m, w, l);
}

class CPanelWnd : public CWnd {
 public:
  BOOL bEnable201 = FALSE;
  // Empty on purpose: what counts is that the map has an entry for 200. A command without an
  // update handler is enabled if some command handler exists for it.
  afx_msg void OnHandled() {}
  afx_msg void OnUpdate201(CCmdUI* pCmdUI) { pCmdUI->Enable(bEnable201); }
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    // wParam says whether controls without a handler are to be disabled, and it is passed on as it
    // came.
    UpdateDialogControls(this, (BOOL)wParam);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPanelWnd, CWnd)
  ON_COMMAND(200, &CPanelWnd::OnHandled)
  ON_UPDATE_COMMAND_UI(201, &CPanelWnd::OnUpdate201)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CPanelWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

TEST_F(WndTest, IdleUpdateDisablesButtonsWithoutHandler) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = FakeButtonProc;
  wc.lpszClassName = "CwndTestButton";
  AfxRegisterClass(&wc);

  CWinApp app("idle-test");
  ASSERT_TRUE(apptest::StartApp(&app));
  CPanelWnd panel;
  ASSERT_TRUE(panel.CreateEx(0, AfxRegisterWndClass(0), "panel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                             nullptr, nullptr));
  // Idle processing sends its update message to the application's main window, so without this
  // line the panel's buttons would never be updated.
  app.m_pMainWnd = &panel;
  // For a child window the menu parameter holds the control id. The update pass uses that id as
  // the command to look up.
  HWND b200 = ::CreateWindowExA(0, "CwndTestButton", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, panel.m_hWnd,
                                (HMENU)200, nullptr, nullptr);
  HWND b201 = ::CreateWindowExA(0, "CwndTestButton", "", WS_CHILD | WS_VISIBLE, 30, 0, 20, 20, panel.m_hWnd,
                                (HMENU)201, nullptr, nullptr);
  HWND b202 = ::CreateWindowExA(0, "CwndTestButton", "", WS_CHILD | WS_VISIBLE, 60, 0, 20, 20, panel.m_hWnd,
                                (HMENU)202, nullptr, nullptr);
  ASSERT_TRUE(b200 && b201 && b202);

  apptest::RunIdle();
  EXPECT_TRUE(::IsWindowEnabled(b200));   // has a command handler
  EXPECT_FALSE(::IsWindowEnabled(b201));  // its update handler disables it
  EXPECT_FALSE(::IsWindowEnabled(b202));  // nobody handles it

  // The second pass shows that the state is worked out again at each idle: 201 comes back on,
  // while 202 still has no handler.
  panel.bEnable201 = TRUE;
  apptest::RunIdle();
  EXPECT_TRUE(::IsWindowEnabled(b201));
  EXPECT_FALSE(::IsWindowEnabled(b202));
  apptest::StopApp(&app);
}

// ---- Modal loops -------------------------------------------------------------------------------------------------------------
class CModalWnd : public CWnd {
 public:
  int kicks = 0;
  afx_msg LRESULT OnKickIdle(WPARAM, LPARAM lCount) {
    kicks++;
    // lCount starts at 0 and grows with each pass. Passes 0 and 1 answer TRUE and ask for another,
    // pass 2 answers FALSE, which makes three calls.
    return lCount < 2;  // wants two more idle passes
  }
  afx_msg LRESULT OnFinish(WPARAM wParam, LPARAM) {
    // Records the result and tells the loop to stop. The loop itself ends after this handler has
    // returned to it.
    EndModalLoop((int)wParam);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CModalWnd, CWnd)
  ON_MESSAGE(WM_KICKIDLE, &CModalWnd::OnKickIdle)
  ON_MESSAGE(WM_USER + 20, &CModalWnd::OnFinish)
END_MESSAGE_MAP()

TEST_F(WndTest, ModalLoopEndsFromAHandler) {
  CModalWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  int depthSeen = 0;
  // The callback posts the finishing message instead of sending it, so the loop has to fetch and
  // dispatch it. The 42 in wParam becomes the result of RunModalLoop. It captures wnd and
  // depthSeen by reference, so both must still exist when it runs.
  HeadlessOnIdle([&](int depth) {
    depthSeen = depth;
    wnd.PostMessage(WM_USER + 20, 42);
  });
  EXPECT_EQ(wnd.RunModalLoop(), 42);
  EXPECT_GE(depthSeen, 1);
  EXPECT_EQ(wnd.kicks, 3);  // idle passes 0, 1, 2 until it answered FALSE
  EXPECT_FALSE(wnd.ContinueModal());
  EXPECT_EQ(wnd.m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL), 0u);

  // With nothing left to do the loop fails instead of hanging.
  EXPECT_EQ(wnd.RunModalLoop(MLF_NOKICKIDLE), -1);
}

// ---- Pre-translation ---------------------------------------------------------------------------------------------------------
class CEatKeysWnd : public CWnd {
 public:
  int eaten = 0;
  // TRUE means that the message is used up and is neither translated nor dispatched. F2 is taken
  // here, and other messages go on as usual.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F2) {
      eaten++;
      return TRUE;
    }
    return FALSE;
  }
};
class CKeyLogWnd : public CWnd {
 public:
  std::vector<UINT> keys;
  afx_msg void OnKeyDown(UINT nChar, UINT, UINT) { keys.push_back(nChar); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CKeyLogWnd, CWnd)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST_F(WndTest, PreTranslateWalksFromTheTargetUpToItsParents) {
  CEatKeysWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  CKeyLogWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 1));
  MSG msg{child.m_hWnd, WM_KEYDOWN, VK_F2, 0, 0, {0, 0}};
  // The walk starts at the window the message is for, the child, and climbs to the window given as
  // its end. That window is still asked, so the parent gets to eat F2.
  EXPECT_TRUE(CWnd::WalkPreTranslateTree(parent.m_hWnd, &msg));
  msg.wParam = VK_F3;
  EXPECT_FALSE(CWnd::WalkPreTranslateTree(parent.m_hWnd, &msg));
  // Stopping below the parent leaves it out.
  msg.wParam = VK_F2;
  EXPECT_FALSE(CWnd::WalkPreTranslateTree(child.m_hWnd, &msg));
  EXPECT_EQ(parent.eaten, 1);

  // Through the message pump: the eaten key never reaches the child.
  child.PostMessage(WM_KEYDOWN, VK_F2, 0);
  child.PostMessage(WM_KEYDOWN, VK_F3, 0);
  MSG m;
  // PM_NOREMOVE just looks whether something is waiting; AfxPumpOneMessage does the removing. The
  // loop therefore ends on an empty queue instead of blocking in a pump with nothing to fetch.
  while (::PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE)) {
    if (AfxPumpOneMessage(&m) <= 0) break;
  }
  EXPECT_EQ(child.keys, (std::vector<UINT>{VK_F3}));
  // One from the direct walk above and one from the pump. The walk that stopped at the child added
  // none.
  EXPECT_EQ(parent.eaten, 2);
}

// ---- Layout ----------------------------------------------------------------------------------------------------------------------
class CBarWnd : public CWnd {
 public:
  int size = 0;
  bool top = true;
  // The bars are asked in turn with the same structure. Each cuts its strip from p->rect and
  // leaves the smaller rectangle for the next, so what remains at the end belongs to the pane.
  afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam) {
    auto* p = (AFX_SIZEPARENTPARAMS*)lParam;
    // A copy for the bar's own strip. It has to be taken before p->rect shrinks.
    RECT r = p->rect;
    if (top) {
      // With a rectangle 200 high and a size of 24, the bar gets 0 to 24 and the rest starts at
      // 24.
      r.bottom = r.top + size;
      p->rect.top += size;
    } else {
      // With a bottom edge at 200 and a size of 18, the bar gets 182 to 200 and the rest ends at
      // 182.
      r.top = r.bottom - size;
      p->rect.bottom -= size;
    }
    p->sizeTotal.cy += size;
    AfxRepositionWindow(p, m_hWnd, &r);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBarWnd, CWnd)
  ON_MESSAGE(WM_SIZEPARENT, &CBarWnd::OnSizeParent)
END_MESSAGE_MAP()

TEST_F(WndTest, RepositionBarsGivesTheRestToThePane) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CBarWnd toolbar, status;
  toolbar.size = 24;
  status.size = 18;
  status.top = false;
  // The bars and the pane start at 1 by 1, so a size seen later can only come from the layout. The
  // width check after the query relies on this too.
  ASSERT_TRUE(toolbar.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 1, 1), &frame, AFX_IDW_TOOLBAR));
  ASSERT_TRUE(status.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 1, 1), &frame, AFX_IDW_STATUS_BAR));
  CWnd pane;
  ASSERT_TRUE(pane.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 1, 1), &frame, AFX_IDW_PANE_FIRST));

  RECT query{};
  frame.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST, reposQuery, &query);
  // From 300 by 200 the toolbar takes 24 at the top and the status bar 18 at the bottom, which
  // leaves 24 to 182 over the full width.
  EXPECT_EQ(CRect(query), CRect(0, 24, 300, 182));
  CRect paneRect;
  pane.GetWindowRect(&paneRect);
  EXPECT_EQ(paneRect.Width(), 1);  // a query moves nothing

  frame.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
  pane.GetWindowRect(&paneRect);
  // GetWindowRect gives screen coordinates, while the layout works in the frame's client
  // coordinates, so the rectangle is converted before comparing.
  frame.ScreenToClient(&paneRect);
  EXPECT_EQ(paneRect, CRect(0, 24, 300, 182));
  CRect bar;
  status.GetWindowRect(&bar);
  frame.ScreenToClient(&bar);
  EXPECT_EQ(bar, CRect(0, 182, 300, 200));
}

TEST_F(WndTest, CenterWindowCentresAChildInItsParent) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 100, 50), &parent, 1));
  child.CenterWindow();
  CRect r;
  child.GetWindowRect(&r);
  parent.ScreenToClient(&r);
  // The margins are (400 - 100) / 2 = 150 across and (300 - 50) / 2 = 125 down; adding the child's
  // size gives 250 and 175.
  EXPECT_EQ(r, CRect(150, 125, 250, 175));
}

// ---- Window classes ---------------------------------------------------------------------------------------------------------------
TEST_F(WndTest, RegisteredClassNamesFollowTheAttributes) {
  HCURSOR hArrow = ::LoadCursorA(nullptr, IDC_ARROW);
  LPCSTR a = AfxRegisterWndClass(CS_DBLCLKS, hArrow, (HBRUSH)(COLOR_WINDOW + 1));
  LPCSTR b = AfxRegisterWndClass(CS_DBLCLKS, hArrow, (HBRUSH)(COLOR_WINDOW + 1));
  LPCSTR c = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW, hArrow, (HBRUSH)(COLOR_WINDOW + 1));
  EXPECT_STREQ(a, b);
  // This also requires a to keep its text after later calls. If the results shared one buffer, a
  // would read the same as c by now.
  EXPECT_STRNE(a, c);
  char expected[96];
  // The name spells out instance, style, cursor, background brush and icon in hexadecimal. No icon
  // was given, hence the 0 at the end. The handles are cut to 32 bits, so the expected text has to
  // cut them the same way.
  snprintf(expected, sizeof expected, "Afx:%x:%x:%x:%x:%x", (unsigned)(UINT_PTR)AfxGetInstanceHandle(), CS_DBLCLKS,
           (unsigned)(UINT_PTR)hArrow, (unsigned)(COLOR_WINDOW + 1), 0u);
  EXPECT_STREQ(a, expected);
  WNDCLASSA wc{};
  ASSERT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), a, &wc));
  EXPECT_EQ(wc.style, (UINT)CS_DBLCLKS);
  EXPECT_EQ(wc.hCursor, hArrow);

  // The flag bits are combined, so one call registers four classes. The loop then asks the system
  // for each by name.
  ASSERT_TRUE(AfxDeferRegisterClass(AFX_WND_REG | AFX_WNDFRAMEORVIEW_REG | AFX_WNDCONTROLBAR_REG | AFX_WNDMDIFRAME_REG));
  for (LPCSTR name : {AFX_WND, AFX_WNDFRAMEORVIEW, AFX_WNDCONTROLBAR, AFX_WNDMDIFRAME})
    EXPECT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), name, &wc)) << name;
}

// ---- Painting through the window's DCs ---------------------------------------------------------------------------------------------
class CPaintWnd : public CWnd {
 public:
  afx_msg void OnPaint() {
    // The constructor begins painting and the destructor ends it when the handler returns, which
    // validates the window. Without this the update region would remain.
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, RGB(0, 128, 255));
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPaintWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(WndTest, PaintDcAndClientDcDrawIntoTheWindow) {
  CPaintWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 20, 20, 60, 40, nullptr, nullptr));
  wnd.UpdateWindow();
  // The point (30, 20) is the middle of the 60 by 40 window, so the fill must have covered more
  // than a corner.
  EXPECT_EQ(HeadlessWindowPixel(wnd.m_hWnd, 30, 20), RGB(0, 128, 255));
  RECT upd;
  EXPECT_FALSE(wnd.GetUpdateRect(&upd));  // EndPaint validated the window
  {
    // The block releases the DC before the pixel is read. This drawing goes straight to the window
    // without a WM_PAINT, so the blue from OnPaint stays around the red square.
    CClientDC dc(&wnd);
    dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
  }
  EXPECT_EQ(HeadlessWindowPixel(wnd.m_hWnd, 5, 5), RGB(255, 0, 0));
}

// ---- Data exchange ---------------------------------------------------------------------------------------------------------------
class CExchangeWnd : public CWnd {
 public:
  bool fail = false;
  int exchanges = 0;
  int notifications = 0;
  HWND hChild = nullptr;
  void DoDataExchange(CDataExchange* pDX) override {
    exchanges++;
    // A control notifying its parent during the exchange is not dispatched.
    SendMessage(WM_COMMAND, MAKEWPARAM(400, 0x300), (LPARAM)hChild);
    // Fail leaves DoDataExchange by an exception, so nothing after it in the method would run.
    // UpdateData catches it and returns FALSE.
    if (fail) pDX->Fail();
  }
  afx_msg void OnChildChange() { notifications++; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CExchangeWnd, CWnd)
  ON_CONTROL(0x300, 400, &CExchangeWnd::OnChildChange)
END_MESSAGE_MAP()

TEST_F(WndTest, UpdateDataReportsAFailedValidation) {
  CExchangeWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 5, 5), &wnd, 400));
  wnd.hChild = child.m_hWnd;
  EXPECT_TRUE(wnd.UpdateData(TRUE));
  wnd.fail = true;
  EXPECT_FALSE(wnd.UpdateData(TRUE));
  // Both calls entered DoDataExchange, so the FALSE came from the failed validation and not from
  // an exchange that never started.
  EXPECT_EQ(wnd.exchanges, 2);
  EXPECT_EQ(wnd.notifications, 0);
  // Outside UpdateData the notification arrives.
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(400, 0x300), (LPARAM)child.m_hWnd);
  // This is the same message that DoDataExchange sends. Its arrival shows that the map entry
  // works, so the 0 above is due to the exchange being under way.
  EXPECT_EQ(wnd.notifications, 1);
}

// ---- Relations -----------------------------------------------------------------------------------------------------------------------
TEST_F(WndTest, DescendantsAndMessagesToThem) {
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  CWnd mid, leaf;
  ASSERT_TRUE(mid.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 50, 50), &top, 10));
  ASSERT_TRUE(leaf.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), &mid, 20));
  // The search by id goes down the whole tree: leaf is a child of mid, not of top.
  EXPECT_EQ(top.GetDescendantWindow(20), &leaf);
  EXPECT_EQ(top.GetDlgItem(20), nullptr);  // not a direct child
  EXPECT_EQ(leaf.GetTopLevelParent(), &top);
  EXPECT_EQ(leaf.GetParentOwner(), &mid);
  // Without an owner set, the parent is given as the owner. The call to SetOwner below replaces
  // that answer.
  EXPECT_EQ(leaf.GetOwner(), &mid);
  leaf.SetOwner(&top);
  EXPECT_EQ(leaf.GetOwner(), &top);
  EXPECT_TRUE(top.IsChild(&leaf));
  // The windows above leaf are plain CWnd objects and none is a frame, so the climb ends with
  // null.
  EXPECT_EQ(leaf.GetParentFrame(), nullptr);

  // The last argument asks for the whole tree, so the text reaches leaf through mid. The later
  // call with FALSE stops at direct children: mid changes and leaf keeps its old text.
  top.SendMessageToDescendants(WM_SETTEXT, 0, (LPARAM)"同一", TRUE);
  CString s;
  leaf.GetWindowText(s);
  EXPECT_STREQ((LPCSTR)s, "同一");
  top.SendMessageToDescendants(WM_SETTEXT, 0, (LPARAM)"浅", FALSE);
  leaf.GetWindowText(s);
  EXPECT_STREQ((LPCSTR)s, "同一");
  mid.GetWindowText(s);
  EXPECT_STREQ((LPCSTR)s, "浅");
}

}  // namespace

}  // namespace wnd_test
