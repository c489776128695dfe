// Registration of the common-control classes and the helpers their procedures share.
#include <cstring>
#include <map>

#include "platform/controls/commctl_internal.h"
#include "platform/controls/controls.h"

#include <algorithm>
#include "platform/core/cstring.h"
#include "platform/win/backend.h"

namespace {

// Run-once latch shared by the two routes that hand RegisterCommonControls to the window layer:
// the static registrar object, and InitCommonControls, which adds it again on each call.
bool g_commonControlsRegistered = false;

void RegisterCommonControls() {
  if (g_commonControlsRegistered) return;
  g_commonControlsRegistered = true;
  CommctlRegisterListView();
  CommctlRegisterTreeView();
  CommctlRegisterHeader();
  CommctlRegisterTab();
  CommctlRegisterUpDown();
  CommctlRegisterToolTip();
  CommctlRegisterProgress();
  CommctlRegisterTrackbar();
  CommctlRegisterRebar();
  CommctlRegisterRichEdit();
}

// Every program linking the library gets the classes when the window system starts.
struct CommonControlsRegistrar {
  CommonControlsRegistrar() { AfxAddSystemClassRegistrar(&RegisterCommonControls); }
} g_commonControlsRegistrar;

}  // namespace

void InitCommonControls() { AfxAddSystemClassRegistrar(&RegisterCommonControls); }

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
  // dwSize must match exactly, while dwICC is not read, so a request for one family of controls,
  // or for none, leads to the same full set of classes.
  if (!picce || picce->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  InitCommonControls();
  return TRUE;
}

namespace cc {

void RegisterControlClass(const char* name, WNDPROC proc, bool dblclks, UINT extraStyle) {
  WNDCLASSA wc{};
  // hInstance stays null, so CS_GLOBALCLASS is what lets windows created by other modules find the
  // class.
  wc.style = CS_GLOBALCLASS | (dblclks ? CS_DBLCLKS : 0) | extraStyle;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

LRESULT SendNotify(HWND h, NMHDR* hdr, UINT code) {
  hdr->hwndFrom = h;
  hdr->idFrom = (UINT_PTR)GetDlgCtrlID(h);
  hdr->code = code;
  HWND target = GetParent(h);
  // The header is already filled here. The caller cannot tell this 0 from a receiver that answered
  // 0.
  if (!target) return 0;
  return SendMessageA(target, WM_NOTIFY, hdr->idFrom, (LPARAM)hdr);
}

LRESULT SendSimpleNotify(HWND h, UINT code) {
  NMHDR hdr{};
  return SendNotify(h, &hdr, code);
}

int TextWidth(HFONT font, const std::string& s) {
  if (s.empty()) return 0;
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOr(font));
  SIZE sz{};
  GetTextExtentPoint32A(dc, s.data(), (int)s.size(), &sz);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return sz.cx;
}

bool ReadBitmap(HBITMAP bmp, int* cx, int* cy, std::vector<DWORD>* px) {
  BITMAP bm{};
  if (!bmp || !GetObjectA(bmp, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return false;
  *cx = bm.bmWidth;
  *cy = bm.bmHeight;
  // 32-bit rows need no padding, so a 3 by 2 bitmap takes exactly 6 DWORDs. The cast widens the
  // product before it can overflow int.
  px->assign((size_t)bm.bmWidth * bm.bmHeight, 0);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = bm.bmWidth;
  // A negative height asks for top-down rows, so pixel (x, y) lands at index y * cx + x.
  bi.bmiHeader.biHeight = -bm.bmHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC dc = GetDC(nullptr);
  int lines = GetDIBits(dc, bmp, 0, (UINT)bm.bmHeight, px->data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  return lines == bm.bmHeight;
}

HBITMAP MakeDib(int cx, int cy, const DWORD* px, DWORD** bitsOut) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = cx;
  bi.bmiHeader.biHeight = -cy;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP h = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!h || !bits) return h;
  if (px) memcpy(bits, px, (size_t)cx * cy * 4);
  if (bitsOut) *bitsOut = (DWORD*)bits;
  return h;
}

int CopyOut(const std::string& s, LPSTR buf, int cch) {
  if (!buf || cch <= 0) return 0;
  size_t n = s.size();
  // One byte is kept for the terminator. With cch 5 and a text of "a" plus two double-byte
  // characters (5 bytes), n starts at 4, i steps 0, 1, 3, and the next step would reach 5, so 3
  // bytes are copied.
  if (n > (size_t)cch - 1) {
    n = (size_t)cch - 1;
    // Never cut a double-byte character in half.
    size_t i = 0;
    while (i < n) {
      size_t step = (IsDBCSLeadByte((BYTE)s[i]) && i + 1 < s.size()) ? 2 : 1;
      if (i + step > n) break;
      i += step;
    }
    n = i;
  }
  memcpy(buf, s.data(), n);
  buf[n] = 0;
  return (int)n;
}

ULONGLONG Now() {
  win::WinBackend* b = win::CurrentBackend();
  return b ? b->Now() : 0;
}

LRESULT CustomDraw(HWND h, NMCUSTOMDRAW* cd, DWORD stage) {
  cd->dwDrawStage = stage;
  return SendNotify(h, &cd->hdr, NM_CUSTOMDRAW);
}

void SendDrawItem(HWND h, UINT ctlType, int item, UINT state, HDC dc, const RECT& rc, LPARAM data) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ctlType;
  dis.CtlID = (UINT)GetDlgCtrlID(h);
  dis.itemID = (UINT)item;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = state;
  dis.hwndItem = h;
  dis.hDC = dc;
  dis.rcItem = rc;
  dis.itemData = (ULONG_PTR)data;
  SendMessageA(GetParent(h), WM_DRAWITEM, (WPARAM)dis.CtlID, (LPARAM)&dis);
}

namespace {

struct LabelEditor {
  WNDPROC old = nullptr;
  std::function<void(bool, const std::string&)> done;
  bool ending = false;
};
std::map<HWND, LabelEditor> g_editors;

LRESULT CALLBACK LabelEditProc(HWND e, UINT msg, WPARAM wp, LPARAM lp) {
  auto it = g_editors.find(e);
  if (it == g_editors.end()) return DefWindowProcA(e, msg, wp, lp);
  // Copied out of the map entry because EndLabelEdit can destroy the window, and WM_NCDESTROY then
  // erases the entry that `it` points to.
  WNDPROC old = it->second.old;
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | CallWindowProcA(old, e, msg, wp, lp);
    case WM_KEYDOWN:
      if (wp == VK_RETURN || wp == VK_ESCAPE) {
        EndLabelEdit(e, wp == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wp == '\r' || wp == 27) return 0;
      break;
    case WM_KILLFOCUS: {
      // The edit control handles the focus loss first, since EndLabelEdit destroys the window.
      // Destroying a focused edit can send this message again; the `ending` flag stops that second
      // pass.
      LRESULT r = CallWindowProcA(old, e, msg, wp, lp);
      EndLabelEdit(e, true);
      return r;
    }
    case WM_NCDESTROY:
      SetWindowLongPtrA(e, GWLP_WNDPROC, (LONG_PTR)old);
      g_editors.erase(it);
      return CallWindowProcA(old, e, msg, wp, lp);
  }
  return CallWindowProcA(old, e, msg, wp, lp);
}

}  // namespace

HWND BeginLabelEdit(HWND owner, const RECT& rc, const std::string& text, HFONT font,
                    std::function<void(bool, const std::string&)> done) {
  WNDCLASSA wc{};
  if (!GetClassInfoA(nullptr, "Edit", &wc)) return nullptr;
  HWND e = CreateWindowExA(0, "Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rc.left,
                           rc.top, rc.right - rc.left, rc.bottom - rc.top, owner, nullptr, nullptr, nullptr);
  if (!e) return nullptr;
  SendMessageA(e, WM_SETFONT, (WPARAM)FontOr(font), FALSE);
  LabelEditor ed;
  ed.old = (WNDPROC)GetWindowLongPtrA(e, GWLP_WNDPROC);
  ed.done = std::move(done);
  // The entry has to exist before LabelEditProc is installed: a message for a window missing from
  // the map goes to DefWindowProcA and bypasses the edit control's own procedure.
  g_editors[e] = std::move(ed);
  SetWindowLongPtrA(e, GWLP_WNDPROC, (LONG_PTR)LabelEditProc);
  SendMessageA(e, EM_SETSEL, 0, -1);
  ShowWindow(e, SW_SHOW);
  SetFocus(e);
  return e;
}

void EndLabelEdit(HWND e, bool commit) {
  auto it = g_editors.find(e);
  // `ending` stays set until WM_NCDESTROY erases the entry, so re-entry from the callback or from
  // the focus loss during destruction cannot run `done` twice.
  if (it == g_editors.end() || it->second.ending) return;
  it->second.ending = true;
  int n = GetWindowTextLengthA(e);
  std::string text((size_t)std::max(0, n) + 1, '\0');
  GetWindowTextA(e, text.data(), n + 1);
  text.resize((size_t)std::max(0, n));
  // A copy is called, because the callback may destroy the edit window itself; that erases the map
  // entry together with the function object stored in it. The IsWindow test below covers the same
  // case.
  auto done = it->second.done;
  if (done) done(commit, text);
  if (IsWindow(e)) DestroyWindow(e);
}

}  // namespace cc
