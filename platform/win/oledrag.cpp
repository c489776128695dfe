// Data objects, the OLE clipboard, the in-process drag loop and the class library's OLE data
// transfer classes. (Dropped files: dropfiles.cpp.)
#include "platform/win/oledrag.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/gbk.h"
#include "platform/core/globalmem.h"
#include "platform/core/thread.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/backend.h"
#include "platform/win/clipboard.h"
#include "platform/win/winuser.h"

// OLE itself fixes these four identifiers; QueryInterface compares against them, so a changed
// digit would make a valid request end in E_NOINTERFACE.
const IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IEnumFORMATETC = {0x00000103, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDropSource = {0x00000121, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDropTarget = {0x00000122, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

// The TYMED values are single bits, so one mask can ask for several media at once. COleDataObject
// passes this one when the caller gives no FORMATETC, leaving the choice of medium to the data
// object.
constexpr DWORD kAllMedia =
    TYMED_HGLOBAL | TYMED_FILE | TYMED_ISTREAM | TYMED_ISTORAGE | TYMED_GDI | TYMED_MFPICT | TYMED_ENHMF;
// The value of DATA_S_SAMEFORMATETC. The top bit is clear, so it is a success code: a caller
// testing with SUCCEEDED goes on and uses the filled FORMATETC.
constexpr HRESULT kDataSameFormatEtc = 0x00040130L;
constexpr UINT kDragTickMs = 50;  // DragOver is repeated this often while the pointer rests
constexpr UINT_PTR kDragTickTimer = 0x0DD1;
// This id holds only for a timer tied to a window. With a null window SetTimer picks an id of its
// own, which is why BeginDragOnWindow compares against either this constant or the returned id.
constexpr UINT_PTR kBeginDragTimer = 0x0DD2;

// Borrowed pointer to the table set by AfxSetOleWindowHooks. It may be null, and so may its
// members, so each use tests both before calling.
const OleWindowHooks* g_windowHooks = nullptr;

// Null comes back for a null window as well as for a missing hook, so callers such as
// COleDropTarget::Register treat both as "no window".
HWND HwndOf(CWnd* pWnd) {
  return pWnd && g_windowHooks && g_windowHooks->hwndOf ? g_windowHooks->hwndOf(pWnd) : nullptr;
}
CWnd* WndOf(HWND hwnd) {
  return hwnd && g_windowHooks && g_windowHooks->fromHandle ? g_windowHooks->fromHandle(hwnd) : nullptr;
}

// Makes a separate moveable block with the same bytes, which the caller must free. The size comes
// from GlobalSize, which may be larger than what was first asked for, so trailing bytes can come
// along. Null means the source could not be locked or the new block could not be made.
HGLOBAL CopyGlobal(HGLOBAL src) {
  SIZE_T size = GlobalSize(src);
  const void* p = GlobalLock(src);
  if (!p) return nullptr;
  HGLOBAL dst = GlobalAlloc(GMEM_MOVEABLE, size);
  void* q = dst ? GlobalLock(dst) : nullptr;
  if (q) {
    if (size) std::memcpy(q, p, size);
    GlobalUnlock(dst);
  } else if (dst) {
    GlobalFree(dst);
    dst = nullptr;
  }
  GlobalUnlock(src);
  return dst;
}

// The whole content of a stream (from its start) in a new global block.
HGLOBAL GlobalFromStream(IStream* stream) {
  if (!stream) return nullptr;
  LARGE_INTEGER zero{};
  // Rewinds first because the stream may have been read before; otherwise only the rest of it
  // would be copied. The stream is left positioned at its end.
  if (FAILED(stream->Seek(zero, STREAM_SEEK_SET, nullptr))) return nullptr;
  std::vector<BYTE> bytes;
  BYTE buf[4096];
  for (;;) {
    ULONG got = 0;
    if (FAILED(stream->Read(buf, sizeof buf, &got))) return nullptr;
    // Only a read of zero bytes ends the loop, since a short read need not mean the end. A stream
    // of 10000 bytes that fills each request gives 4096, 4096, 1808 and then 0.
    if (got == 0) break;
    bytes.insert(bytes.end(), buf, buf + got);
  }
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  void* p = h ? GlobalLock(h) : nullptr;
  if (!p) {
    if (h) GlobalFree(h);
    return nullptr;
  }
  if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

// Tells in which media a clipboard format can be handed out. Handle formats have exactly one;
// anything else is taken to be a memory block, which can be given as it is or wrapped in a stream.
// MediumFromHandle, the clipboard data object and the clipboard renderer all depend on this one
// mapping.
DWORD NaturalMedium(UINT format) {
  switch (format) {
    case CF_BITMAP:
    case CF_DSPBITMAP:
    case CF_PALETTE:
      return TYMED_GDI;
    case CF_ENHMETAFILE:
    case CF_DSPENHMETAFILE:
      return TYMED_ENHMF;
    case CF_METAFILEPICT:
    case CF_DSPMETAFILEPICT:
      return TYMED_MFPICT;
    default:
      return TYMED_HGLOBAL | TYMED_ISTREAM;
  }
}

// Fills a medium with a copy of clipboard-style data `h` of `format`, in one of the media
// asked for. The caller keeps `h`.
HRESULT MediumFromHandle(HANDLE h, UINT format, DWORD tymedWanted, STGMEDIUM* medium) {
  DWORD natural = NaturalMedium(format);
  medium->pUnkForRelease = nullptr;
  // Handle formats cannot be turned into another medium, so a request without the natural bit is
  // refused before anything is copied. Asking for CF_BITMAP with TYMED_HGLOBAL gives DV_E_TYMED.
  if (natural == TYMED_GDI || natural == TYMED_ENHMF || natural == TYMED_MFPICT) {
    if (!(tymedWanted & natural)) return DV_E_TYMED;
    HANDLE copy = OleDuplicateData(h, static_cast<CLIPFORMAT>(format), 0);
    if (!copy) return E_OUTOFMEMORY;
    medium->tymed = natural;
    if (natural == TYMED_GDI)
      medium->hBitmap = static_cast<HBITMAP>(copy);
    else if (natural == TYMED_ENHMF)
      medium->hEnhMetaFile = static_cast<HENHMETAFILE>(copy);
    else
      medium->hMetaFilePict = copy;
    return S_OK;
  }
  if (!(tymedWanted & (TYMED_HGLOBAL | TYMED_ISTREAM))) return DV_E_TYMED;
  HGLOBAL copy = CopyGlobal(h);
  if (!copy) return E_OUTOFMEMORY;
  // When both media are acceptable the plain block wins, as it needs no stream around it. A
  // request for TYMED_HGLOBAL | TYMED_ISTREAM therefore comes back as TYMED_HGLOBAL.
  if (tymedWanted & TYMED_HGLOBAL) {
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;
    return S_OK;
  }
  IStream* stream = nullptr;
  // TRUE makes the stream free the block on its last Release, so the copy has one owner. If the
  // call fails nobody has taken the block, and it must be freed here.
  HRESULT hr = CreateStreamOnHGlobal(copy, TRUE, &stream);
  if (FAILED(hr)) {
    GlobalFree(copy);
    return hr;
  }
  medium->tymed = TYMED_ISTREAM;
  medium->pstm = stream;
  return S_OK;
}

// The clipboard handle for a rendered medium (taking the medium's data).
HANDLE HandleFromMedium(STGMEDIUM* m, UINT format) {
  HANDLE h = nullptr;
  switch (m->tymed) {
    case TYMED_HGLOBAL:
      // Without pUnkForRelease the block belongs to whoever received the medium, so it is passed
      // on without copying. Setting tymed to TYMED_NULL keeps the ReleaseStgMedium call at the end
      // from freeing the handle being returned.
      if (!m->pUnkForRelease) {
        h = m->hGlobal;
        m->tymed = TYMED_NULL;
      } else {
        // Here another object owns the block and ReleaseStgMedium will let go of it, so the result
        // has to be a copy.
        h = CopyGlobal(m->hGlobal);
      }
      break;
    case TYMED_ISTREAM:
      h = GlobalFromStream(m->pstm);
      break;
    case TYMED_GDI:
    case TYMED_ENHMF:
    case TYMED_MFPICT: {
      HANDLE data = m->tymed == TYMED_GDI     ? static_cast<HANDLE>(m->hBitmap)
                    : m->tymed == TYMED_ENHMF ? static_cast<HANDLE>(m->hEnhMetaFile)
                                              : m->hMetaFilePict;
      if (!m->pUnkForRelease) {
        h = data;
        m->tymed = TYMED_NULL;
      } else {
        h = OleDuplicateData(data, static_cast<CLIPFORMAT>(format), 0);
      }
      break;
    }
    default:
      break;
  }
  // Runs on every path: it releases a stream, lets go of a foreign owner, or does nothing when the
  // data was taken over above.
  ReleaseStgMedium(m);
  return h;
}

// QueryInterface of an object that offers IUnknown and the one interface I (iid), both
// answered by the same pointer, counted.
template <class I>
HRESULT QueryOne(I* self, const IID& iid, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == iid) {
    *ppv = self;
    self->AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  // The out pointer is cleared first, so a caller that ignores the result finds null and not a
  // stale pointer.
  return E_NOINTERFACE;
}

// ---- Format enumerator ----------------------------------------------------------------------------
class FormatEnumerator final : public IEnumFORMATETC {
 public:
  // The enumerator keeps its own copy of the list, so later changes to the data object do not
  // disturb an enumeration under way.
  explicit FormatEnumerator(std::vector<FORMATETC> formats) : formats_(std::move(formats)) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return QueryOne<IEnumFORMATETC>(this, IID_IEnumFORMATETC, riid, ppv);
  }
  ULONG AddRef() override { return ++ref_; }
  ULONG Release() override {
    ULONG r = --ref_;
    if (r == 0) delete this;
    return r;
  }
  HRESULT Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override {
    // The count may be left out only when a single element is asked for, because then the return
    // code alone tells whether one was delivered.
    if (!rgelt || (celt > 1 && !pceltFetched)) return E_INVALIDARG;
    ULONG n = 0;
    while (n < celt && pos_ < formats_.size()) rgelt[n++] = formats_[pos_++];
    if (pceltFetched) *pceltFetched = n;
    // S_FALSE means fewer than asked, not none. With three formats and pos_ at 2, Next(2) copies
    // one element, sets the count to 1 and returns S_FALSE.
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG celt) override {
    // pos_ does not pass the end of the list, so this subtraction cannot wrap. Skipping 5 with 2
    // left moves to the end and returns S_FALSE.
    size_t left = formats_.size() - pos_;
    pos_ += std::min<size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    pos_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumFORMATETC** ppenum) override {
    if (!ppenum) return E_POINTER;
    auto* e = new FormatEnumerator(formats_);
    // The copy goes on from the same place, and from then on the two enumerators move
    // independently.
    e->pos_ = pos_;
    *ppenum = e;
    return S_OK;
  }

 private:
  ~FormatEnumerator() = default;
  std::vector<FORMATETC> formats_;
  size_t pos_ = 0;
  // Starts at one: the creator holds that reference and hands it to the caller without another
  // AddRef, as EnumFormatEtc and Clone do.
  ULONG ref_ = 1;
};

FORMATETC MakeFormatEtc(UINT cf, DWORD tymed) {
  FORMATETC fe;
  fe.cfFormat = static_cast<CLIPFORMAT>(cf);
  fe.ptd = nullptr;
  fe.dwAspect = DVASPECT_CONTENT;
  // An lindex of -1 stands for the whole of the data, and the null ptd for no particular target
  // device.
  fe.lindex = -1;
  fe.tymed = tymed;
  return fe;
}

// What the data objects of this module answer alike: data only through GetData, every
// format its own canonical one, no SetData, and an enumerator of Formats() for reading.
class GetOnlyDataObject : public IDataObject {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return QueryOne<IDataObject>(this, IID_IDataObject, riid, ppv);
  }
  HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override {
    if (!in || !out) return E_INVALIDARG;
    *out = *in;
    out->ptd = nullptr;
    return kDataSameFormatEtc;
  }
  HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(DWORD dir, IEnumFORMATETC** pp) override {
    if (!pp) return E_INVALIDARG;
    *pp = nullptr;
    // Only the reading direction can be listed, in keeping with SetData being refused. The out
    // pointer is already null at this point, so the caller has nothing to release.
    if (dir != DATADIR_GET) return E_NOTIMPL;
    *pp = new FormatEnumerator(Formats());
    return S_OK;
  }

 protected:
  // Protected, so nobody can delete through the base. Each derived class decides its own lifetime
  // in AddRef and Release, and the destructor is not virtual.
  ~GetOnlyDataObject() = default;
  // The formats the object renders, for EnumFormatEtc.
  virtual std::vector<FORMATETC> Formats() = 0;
};

// ---- A data object over the clipboard -----------------------------------------------------------
class ClipboardDataObject final : public GetOnlyDataObject {
 public:
  ULONG AddRef() override { return ++ref_; }
  ULONG Release() override {
    ULONG r = --ref_;
    if (r == 0) delete this;
    return r;
  }
  HRESULT GetData(FORMATETC* fe, STGMEDIUM* medium) override {
    if (!fe || !medium) return E_INVALIDARG;
    medium->tymed = TYMED_NULL;
    medium->pUnkForRelease = nullptr;
    bool opened = false;
    // A thread that already has the clipboard open goes on using it, and it stays open afterwards.
    // Otherwise it is opened just for this call and closed again below; closing it in the first
    // case would end the caller's own session.
    if (!ClipboardOpenedOnThisThread()) {
      if (!OpenClipboard(nullptr)) return CLIPBRD_E_CANT_OPEN;
      opened = true;
    }
    HRESULT hr = DV_E_FORMATETC;
    // The handle stays the clipboard's property, so MediumFromHandle copies it while the clipboard
    // is still open. Nothing is kept in this object: each call reads whatever the clipboard holds
    // at that moment.
    if (HANDLE h = GetClipboardData(fe->cfFormat)) hr = MediumFromHandle(h, fe->cfFormat, fe->tymed, medium);
    if (opened) CloseClipboard();
    return hr;
  }
  HRESULT QueryGetData(FORMATETC* fe) override {
    if (!fe) return E_INVALIDARG;
    // The medium is tested before the format, so asking for CF_BITMAP as TYMED_HGLOBAL yields
    // DV_E_TYMED even when no bitmap is there.
    if (!(fe->tymed & NaturalMedium(fe->cfFormat))) return DV_E_TYMED;
    return IsClipboardFormatAvailable(fe->cfFormat) ? S_OK : DV_E_FORMATETC;
  }
  std::vector<FORMATETC> Formats() override {
    std::vector<FORMATETC> list;
    for (UINT f : ClipboardFormatList()) list.push_back(MakeFormatEtc(f, NaturalMedium(f)));
    return list;
  }

 private:
  ~ClipboardDataObject() = default;
  ULONG ref_ = 1;
};

// ---- The OLE clipboard: formats of a data object rendered on demand ------------------------------
class OleClipboardRenderer final : public ClipboardRenderer {
 public:
  // Called when someone reads a format that OleSetClipboard announced without data. It asks the
  // data object for the format in its natural medium and turns the answer into a handle the
  // clipboard can own. Null says that the format could not be rendered.
  HANDLE RenderFormat(UINT format) override {
    if (!data) return nullptr;
    FORMATETC fe = MakeFormatEtc(format, NaturalMedium(format));
    STGMEDIUM m{};
    m.tymed = TYMED_NULL;
    m.pUnkForRelease = nullptr;
    if (FAILED(data->GetData(&fe, &m))) return nullptr;
    return HandleFromMedium(&m, format);
  }
  void OnClipboardEmptied() override { Drop(); }
  void Drop() {
    // The member is cleared before Release because that call can destroy the data source, whose
    // destructor looks at this very member.
    IDataObject* d = data;
    data = nullptr;
    if (d) d->Release();
  }
  // Holds one counted reference, taken in OleSetClipboard and given back by Drop. Null means that
  // no data object is on the clipboard.
  IDataObject* data = nullptr;
};

OleClipboardRenderer g_oleClipboard;

// ---- Drop targets by window ---------------------------------------------------------------------
std::map<HWND, IDropTarget*>& Targets() {
  // Allocated once and not destroyed at program end, so a drop target whose destructor runs during
  // shutdown can still look itself up. Each entry holds one reference to its target.
  static auto* targets = new std::map<HWND, IDropTarget*>;
  return *targets;
}

// The registered window at or above `hwnd` (within its top-level window).
HWND RegisteredWindowFrom(HWND hwnd, IDropTarget** target) {
  // Climbs from the window under the pointer until one with a registered target is found, so a
  // child without its own target uses that of its parent. The target returned is not counted for
  // the caller; Track adds its own reference.
  auto& targets = Targets();
  while (hwnd) {
    auto it = targets.find(hwnd);
    if (it != targets.end()) {
      if (IsWindow(hwnd)) {
        *target = it->second;
        return hwnd;
      }
      it->second->Release();  // the window is gone: forget it
      targets.erase(it);
    }
    // Stops at the first window that is not a child. GetParent of a popup gives its owner, and
    // without this test a drag over a dialog would reach the window behind it.
    if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) break;
    hwnd = GetParent(hwnd);
  }
  *target = nullptr;
  return nullptr;
}

// ---- The drag loop ------------------------------------------------------------------------------
const char kTrackerClass[] = "TaverixDragTracker";

// Makes a hidden window whose only job is to hold the mouse capture and the tick timer during a
// drag. The class is registered on first use, and a failed registration is tried again next time.
HWND CreateTracker() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kTrackerClass;
    registered = RegisterClassA(&wc) != 0;
  }
  return CreateWindowExA(WS_EX_TOOLWINDOW, kTrackerClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
}

bool IsMouseMessage(UINT m) {
  // Includes the non-client range, so that movement over captions and borders also counts as drag
  // input.
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCXBUTTONDBLCLK);
}
bool IsKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }
bool IsClientMouseMessage(UINT m) { return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST; }

// GetKeyState is negative while a key is down, and it matches the message being handled, not the
// keyboard at this instant. With Shift and Ctrl held the result is 4 | 8 = 12.
DWORD ModifierKeys() {
  DWORD k = 0;
  if (GetKeyState(VK_SHIFT) < 0) k |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) k |= MK_CONTROL;
  if (GetKeyState(VK_MENU) < 0) k |= MK_ALT;
  return k;
}

DWORD ButtonKeys() {
  DWORD k = 0;
  if (GetKeyState(VK_LBUTTON) < 0) k |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) k |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) k |= MK_MBUTTON;
  return k;
}

class DragLoop {
 public:
  // The pointers are used without AddRef, so the caller must keep both objects alive until Run
  // returns.
  DragLoop(IDataObject* data, IDropSource* source, DWORD ok) : data_(data), source_(source), ok_(ok) {}

  HRESULT Run(DWORD* pdwEffect) {
    *pdwEffect = DROPEFFECT_NONE;
    tracker_ = CreateTracker();
    // Capture brings the mouse messages to this thread even when the pointer is over other
    // windows. It is also how the loop notices being interrupted: WaitForInput gives up once the
    // tracker has lost it.
    if (tracker_) SetCapture(tracker_);
    if (tracker_) SetTimer(tracker_, kDragTickTimer, kDragTickMs, nullptr);
    GetCursorPos(&pt_);
    keys_ = ButtonKeys() | ModifierKeys();
    HRESULT result = DRAGDROP_S_CANCEL;
    bool escape = false;
    for (;;) {
      // The source decides before any target is told of the new state. If the button is already up
      // on the first pass, an answer of DRAGDROP_S_DROP leads straight to Track and Drop without
      // waiting for input.
      HRESULT q = source_->QueryContinueDrag(escape ? TRUE : FALSE, keys_);
      if (q == DRAGDROP_S_DROP) {
        // Drop acts on the target and effect of the last Track call. If the pointer has moved
        // since, or nothing was tracked yet, the target must be found again, or the data would
        // land in the window passed before.
        if (!tracked_ || pt_.x != trackedPt_.x || pt_.y != trackedPt_.y) Track();  // released elsewhere
        *pdwEffect = Drop();
        result = DRAGDROP_S_DROP;
        break;
      }
      // Any other answer, including an error, ends the drag as a cancel. Leave gives the current
      // target its DragLeave, so that it can remove its feedback.
      if (q != S_OK) {
        Leave();
        break;
      }
      Track();
      if (!WaitForInput(&escape)) {
        Leave();
        break;
      }
    }
    if (tracker_) {
      KillTimer(tracker_, kDragTickTimer);
      // The capture is released only if the tracker still has it, since a window that took it
      // during the drag must keep it.
      if (GetCapture() == tracker_) ReleaseCapture();
      DestroyWindow(tracker_);
    }
    return result;
  }

 private:
  // Waits for the next mouse, key or tick message; false when the loop must end (capture
  // lost, WM_QUIT, or nothing left to wait for).
  bool WaitForInput(bool* escape) {
    for (;;) {
      MSG msg{};
      BOOL r = GetMessageA(&msg, nullptr, 0, 0);
      if (r == 0) {
        // GetMessage has consumed the WM_QUIT, so it is posted again for the outer message loop;
        // without that the program would go on running after the drag.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
      }
      if (r < 0) return false;
      if (tracker_ && GetCapture() != tracker_) return false;
      if (IsMouseMessage(msg.message)) {
        // Mouse and key messages end here and are not dispatched, so the windows under the drag do
        // not react to them as ordinary input. msg.pt is in screen coordinates, as WindowFromPoint
        // needs.
        pt_ = msg.pt;
        // Client messages carry the button state in wParam, while non-client ones carry a hit-test
        // code there, so for those the buttons are read from the key state.
        DWORD buttons = IsClientMouseMessage(msg.message)
                            ? static_cast<DWORD>(msg.wParam) & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)
                            : ButtonKeys();
        keys_ = buttons | ModifierKeys();
        return true;
      }
      if (IsKeyMessage(msg.message)) {
        if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE) *escape = true;
        // A key message says nothing about the buttons, so their last known bits are kept and only
        // the modifiers are read anew. With the left button down (1), pressing Ctrl turns keys_
        // from 1 into 9.
        keys_ = (keys_ & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) | ModifierKeys();
        return true;
      }
      // The tick counts as input although nothing changed: Run then calls Track again, and the
      // target gets a DragOver with the pointer at rest, which lets it go on scrolling.
      if (msg.message == WM_TIMER && msg.hwnd == tracker_ && msg.wParam == kDragTickTimer) return true;
      // Everything else is dispatched as usual, so windows keep painting and their timers keep
      // running during the drag.
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  // Brings the target up to date with pt_ and keys_. A change of registered window sends DragLeave
  // to the old target and DragEnter to the new one; the same window gets DragOver. Moving between
  // two children that share a registered parent therefore counts as staying.
  void Track() {
    tracked_ = true;
    trackedPt_ = pt_;
    IDropTarget* target = nullptr;
    HWND hwnd = RegisteredWindowFrom(WindowFromPoint(pt_), &target);
    POINTL ptl{pt_.x, pt_.y};
    if (hwnd != window_) {
      Leave();
      window_ = hwnd;
      if (target) {
        target_ = target;
        // A reference of its own keeps the target alive should its window be revoked or destroyed
        // while the drag is over it.
        target_->AddRef();
        DWORD e = ok_;
        // The answer is cut down to what the source permits. With ok_ as copy | move (3), a target
        // answering link (4) ends up with 0 and the drop is refused. The scroll bit passes, as it
        // is a state and not an operation.
        effect_ = SUCCEEDED(target_->DragEnter(data_, keys_, ptl, &e)) ? e & (ok_ | DROPEFFECT_SCROLL) : 0;
      }
    } else if (target_) {
      DWORD e = ok_;
      effect_ = SUCCEEDED(target_->DragOver(keys_, ptl, &e)) ? e & (ok_ | DROPEFFECT_SCROLL) : 0;
    }
    Feedback();
  }

  void Feedback() {
    // The scroll bit is left out when choosing the cursor, so a target that only scrolls shows the
    // "no" cursor. The source still receives the complete effect.
    DWORD shown = effect_ & ~DROPEFFECT_SCROLL;
    if (source_->GiveFeedback(effect_) == DRAGDROP_S_USEDEFAULTCURSORS)
      SetCursor(LoadCursorA(nullptr, shown == DROPEFFECT_NONE ? IDC_NO : IDC_ARROW));
  }

  DWORD Drop() {
    DWORD result = DROPEFFECT_NONE;
    // Only a target that last answered with a real effect gets Drop; a refusal or a scroll alone
    // becomes a Leave. A target receives either Drop or DragLeave at the end, not both.
    if (target_ && (effect_ & ~DROPEFFECT_SCROLL) != DROPEFFECT_NONE) {
      POINTL ptl{pt_.x, pt_.y};
      DWORD e = ok_;
      // A failed Drop reports DROPEFFECT_NONE, so the source does not delete its data after a move
      // that did not happen. The mask also removes any scroll bit from the result.
      if (SUCCEEDED(target_->Drop(data_, keys_, ptl, &e))) result = e & ok_;
      target_->Release();
      target_ = nullptr;
      window_ = nullptr;
    } else {
      Leave();
    }
    return result;
  }

  void Leave() {
    // Also called when no window is current, as on the first Track; then it just resets the state.
    if (target_) {
      target_->DragLeave();
      target_->Release();
    }
    target_ = nullptr;
    window_ = nullptr;
    effect_ = DROPEFFECT_NONE;
  }

  IDataObject* data_;
  IDropSource* source_;
  DWORD ok_;
  HWND tracker_ = nullptr;
  POINT pt_{0, 0};
  bool tracked_ = false;
  POINT trackedPt_{0, 0};
  DWORD keys_ = 0;
  HWND window_ = nullptr;
  IDropTarget* target_ = nullptr;
  DWORD effect_ = DROPEFFECT_NONE;
};

// Effects a target may answer for what the source allows: copy and move stand in for each
// other, link is never substituted; the scroll bit passes through.
DROPEFFECT FilterDropEffect(DROPEFFECT effect, DROPEFFECT allowed) {
  DROPEFFECT scroll = effect & DROPEFFECT_SCROLL;
  effect &= ~DROPEFFECT_SCROLL;
  // Nothing needs replacing if the target refuses or shares at least one effect with the source.
  // Otherwise a single effect is swapped below: copy (1) against move | link (6) becomes move, the
  // first choice for copy.
  if (effect == DROPEFFECT_NONE || (effect & allowed) != 0) return effect | scroll;
  switch (effect) {
    case DROPEFFECT_COPY:
      if (allowed & DROPEFFECT_MOVE) return DROPEFFECT_MOVE | scroll;
      if (allowed & DROPEFFECT_LINK) return DROPEFFECT_LINK | scroll;
      break;
    case DROPEFFECT_MOVE:
      if (allowed & DROPEFFECT_COPY) return DROPEFFECT_COPY | scroll;
      if (allowed & DROPEFFECT_LINK) return DROPEFFECT_LINK | scroll;
      break;
    default:
      break;
  }
  // Reached by link, by combined effects without a common bit, and when the source allows no
  // substitute.
  return DROPEFFECT_NONE | scroll;
}

// The last source that put itself on the clipboard. It is not cleared when others take the
// clipboard over, so GetClipboardOwner checks it against the current state before returning it.
COleDataSource* g_clipboardSource = nullptr;

}  // namespace

// ---- Media ------------------------------------------------------------------------------------------

void ReleaseStgMedium(LPSTGMEDIUM pmedium) {
  if (!pmedium) return;
  // With an owner object set, the data is that object's business, and freeing the handle here as
  // well would free it twice.
  if (pmedium->pUnkForRelease) {
    pmedium->pUnkForRelease->Release();
  } else {
    switch (pmedium->tymed) {
      case TYMED_HGLOBAL:
        if (pmedium->hGlobal) GlobalFree(pmedium->hGlobal);
        break;
      case TYMED_ISTREAM:
        if (pmedium->pstm) pmedium->pstm->Release();
        break;
      case TYMED_GDI:
        if (pmedium->hBitmap) DeleteObject(pmedium->hBitmap);
        break;
      case TYMED_ENHMF:
        if (pmedium->hEnhMetaFile) DeleteEnhMetaFile(pmedium->hEnhMetaFile);
        break;
      case TYMED_MFPICT:
        if (pmedium->hMetaFilePict) {
          // A metafile picture is a memory block that holds a second handle. The metafile inside
          // must be deleted before the block, and a block too small for the structure is not read.
          if (GlobalSize(pmedium->hMetaFilePict) >= sizeof(METAFILEPICT)) {
            auto* mfp = static_cast<METAFILEPICT*>(GlobalLock(pmedium->hMetaFilePict));
            if (mfp) {
              if (mfp->hMF) DeleteMetaFile(mfp->hMF);
              GlobalUnlock(pmedium->hMetaFilePict);
            }
          }
          GlobalFree(pmedium->hMetaFilePict);
        }
        break;
      case TYMED_FILE:
        if (pmedium->lpszFileName) CoTaskMemFree(pmedium->lpszFileName);
        break;
      default:
        break;
    }
  }
  pmedium->tymed = TYMED_NULL;
  // The handles share a union, so clearing this one clears the others too. With tymed at
  // TYMED_NULL a second call on the same medium frees nothing.
  pmedium->hGlobal = nullptr;
  pmedium->pUnkForRelease = nullptr;
}

HANDLE OleDuplicateData(HANDLE hSrc, CLIPFORMAT cfFormat, UINT uiFlags) {
  (void)uiFlags;
  if (!hSrc) return nullptr;
  switch (cfFormat) {
    case CF_BITMAP:
    case CF_DSPBITMAP:
      return CopyImage(hSrc, IMAGE_BITMAP, 0, 0, 0);
    case CF_PALETTE:
      return nullptr;
    case CF_ENHMETAFILE:
    case CF_DSPENHMETAFILE:
      return CopyEnhMetaFileA(static_cast<HENHMETAFILE>(hSrc), nullptr);
    case CF_METAFILEPICT:
    case CF_DSPMETAFILEPICT: {
      if (GlobalSize(hSrc) < sizeof(METAFILEPICT)) return nullptr;
      auto* src = static_cast<METAFILEPICT*>(GlobalLock(hSrc));
      if (!src) return nullptr;
      // Copying the structure alone would leave two blocks sharing one metafile, and releasing
      // both would delete it twice. So the metafile bits are copied into a new metafile, whose
      // handle replaces the old one in the copy.
      METAFILEPICT copy = *src;
      GlobalUnlock(hSrc);
      HMETAFILE mf = nullptr;
      if (copy.hMF) {
        UINT size = GetMetaFileBitsEx(copy.hMF, 0, nullptr);
        std::vector<BYTE> bits(size);
        if (size == 0 || GetMetaFileBitsEx(copy.hMF, size, bits.data()) != size) return nullptr;
        mf = SetMetaFileBitsEx(size, bits.data());
        if (!mf) return nullptr;
      }
      copy.hMF = mf;
      HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
      void* p = h ? GlobalLock(h) : nullptr;
      if (!p) {
        if (h) GlobalFree(h);
        if (mf) DeleteMetaFile(mf);
        return nullptr;
      }
      std::memcpy(p, &copy, sizeof copy);
      GlobalUnlock(h);
      return h;
    }
    default:
      // Every format without a case above is taken to be a global memory block. Private formats
      // that hold other kinds of handles must therefore be passed under the matching standard
      // format, as GetDataFor does.
      return CopyGlobal(hSrc);
  }
}

// ---- OLE functions -----------------------------------------------------------------------------------

HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget) {
  if (!pDropTarget) return E_INVALIDARG;
  if (!hwnd || !IsWindow(hwnd)) return DRAGDROP_E_INVALIDHWND;
  auto& targets = Targets();
  auto it = targets.find(hwnd);
  if (it != targets.end()) return DRAGDROP_E_ALREADYREGISTERED;
  // This reference belongs to the map entry. RevokeDragDrop gives it back, or RegisteredWindowFrom
  // does when it finds the window gone.
  pDropTarget->AddRef();
  targets[hwnd] = pDropTarget;
  return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd) {
  auto& targets = Targets();
  auto it = targets.find(hwnd);
  if (it == targets.end()) return DRAGDROP_E_NOTREGISTERED;
  IDropTarget* t = it->second;
  // The entry goes before Release, so code run by the release no longer finds the target
  // registered.
  targets.erase(it);
  t->Release();
  return S_OK;
}

HRESULT DoDragDrop(LPDATAOBJECT pDataObj, LPDROPSOURCE pDropSource, DWORD dwOKEffects, LPDWORD pdwEffect) {
  if (!pDataObj || !pDropSource || !pdwEffect) return E_INVALIDARG;
  DragLoop loop(pDataObj, pDropSource, dwOKEffects);
  return loop.Run(pdwEffect);
}

HRESULT OleSetClipboard(LPDATAOBJECT pDataObj) {
  // The clipboard must be open before it can be emptied, and each failure after this point closes
  // it again. A null data object is valid and simply leaves the clipboard empty.
  if (!OpenClipboard(nullptr)) return CLIPBRD_E_CANT_OPEN;
  if (!EmptyClipboard()) {  // lets go of the previous data object
    CloseClipboard();
    return CLIPBRD_E_CANT_EMPTY;
  }
  if (pDataObj) {
    IEnumFORMATETC* formats = nullptr;
    if (SUCCEEDED(pDataObj->EnumFormatEtc(DATADIR_GET, &formats)) && formats) {
      FORMATETC fe;
      while (formats->Next(1, &fe, nullptr) == S_OK) SetClipboardData(fe.cfFormat, nullptr);
      formats->Release();
    }
    pDataObj->AddRef();
    g_oleClipboard.data = pDataObj;
    SetClipboardRenderer(&g_oleClipboard);
  }
  return CloseClipboard() ? S_OK : CLIPBRD_E_CANT_CLOSE;
}

HRESULT OleGetClipboard(LPDATAOBJECT* ppDataObj) {
  if (!ppDataObj) return E_INVALIDARG;
  *ppDataObj = new ClipboardDataObject;
  return S_OK;
}

HRESULT OleFlushClipboard() {
  // Nothing is left to do when no data object is installed or another renderer has taken the
  // clipboard since.
  if (!g_oleClipboard.data || GetClipboardRenderer() != &g_oleClipboard) return S_OK;
  if (!OpenClipboard(nullptr)) return CLIPBRD_E_CANT_OPEN;
  // Reading each format makes the renderer deliver it, and the results are thrown away here
  // because the clipboard keeps them. This must come before the renderer and the data object are
  // let go, or the announced formats could no longer be filled.
  for (UINT f : ClipboardFormatList()) GetClipboardData(f);
  ClipboardReleaseRenderer(&g_oleClipboard);
  g_oleClipboard.Drop();
  CloseClipboard();
  return S_OK;
}

HRESULT OleIsCurrentClipboard(LPDATAOBJECT pDataObj) {
  // The pointer alone is not enough: the renderer must still be the installed one for the object
  // to be what the clipboard serves.
  return pDataObj && pDataObj == g_oleClipboard.data && GetClipboardRenderer() == &g_oleClipboard ? S_OK : S_FALSE;
}

// Keeps the pointer and not a copy, so the table must stay valid until it is replaced. Null
// switches the window lookups off.
void AfxSetOleWindowHooks(const OleWindowHooks* hooks) { g_windowHooks = hooks; }

// ---- COleDataSource ----------------------------------------------------------------------------------

class COleDataSource::XDataObject final : public GetOnlyDataObject {
 public:
  explicit XDataObject(COleDataSource* owner) : owner_(owner) {}
  // The data object has no count of its own: references to it are references to the data source.
  // Whoever holds the interface, the clipboard for one, keeps the whole source alive.
  ULONG AddRef() override { return owner_->InternalAddRef(); }
  ULONG Release() override { return owner_->InternalRelease(); }
  HRESULT GetData(FORMATETC* fe, STGMEDIUM* medium) override { return owner_->GetDataFor(fe, medium); }
  HRESULT QueryGetData(FORMATETC* fe) override {
    if (!fe) return E_INVALIDARG;
    return owner_->Lookup(fe, false) ? S_OK : DV_E_FORMATETC;
  }
  std::vector<FORMATETC> Formats() override {
    std::vector<FORMATETC> list;
    for (const CacheEntry& e : owner_->m_cache) list.push_back(e.formatEtc);
    return list;
  }

 private:
  COleDataSource* owner_;
};

COleDataSource::COleDataSource() : m_xDataObject(new XDataObject(this)) {}

COleDataSource::~COleDataSource() {
  if (g_clipboardSource == this) g_clipboardSource = nullptr;
  // Deleted while still on the clipboard: the clipboard must not call a dead object.
  if (g_oleClipboard.data == m_xDataObject) {
    ClipboardReleaseRenderer(&g_oleClipboard);
    // Cleared directly and not through Drop, because its Release would come back into
    // InternalRelease of the object now being destroyed.
    g_oleClipboard.data = nullptr;
  }
  Empty();
  delete m_xDataObject;
}

LPDATAOBJECT COleDataSource::GetDataObject() { return m_xDataObject; }

DWORD COleDataSource::InternalAddRef() { return ++m_dwRef; }

DWORD COleDataSource::InternalRelease() {
  // A release at zero is ignored, so OnFinalRelease does not run a second time.
  if (m_dwRef == 0) return 0;
  DWORD r = --m_dwRef;
  if (r == 0) OnFinalRelease();
  return r;
}

// The default deletes the object, so a data source whose count can reach zero must have been
// created with new.
void COleDataSource::OnFinalRelease() { delete this; }

// Adds a format, replacing the entry with the same format, media mask and aspect. The same format
// in another medium stays beside it as a choice of its own. The medium is taken over as it is, so
// the caller must not free its data afterwards.
void COleDataSource::AddEntry(const FORMATETC& fe, const STGMEDIUM* medium, bool delayed) {
  for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
    if (it->formatEtc.cfFormat == fe.cfFormat && it->formatEtc.tymed == fe.tymed &&
        it->formatEtc.dwAspect == fe.dwAspect) {
      // A delayed entry holds no data, so only a cached one has something to free.
      if (!it->delayed) ReleaseStgMedium(&it->medium);
      m_cache.erase(it);
      break;
    }
  }
  CacheEntry e{};
  e.formatEtc = fe;
  e.formatEtc.ptd = nullptr;
  e.medium.tymed = TYMED_NULL;
  e.medium.hGlobal = nullptr;
  e.medium.pUnkForRelease = nullptr;
  if (medium) e.medium = *medium;
  e.delayed = delayed;
  m_cache.push_back(e);
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc) {
  FORMATETC fe = lpFormatEtc ? *lpFormatEtc : MakeFormatEtc(cfFormat, TYMED_HGLOBAL);
  // The arguments win over a FORMATETC passed in: the format is the one named and the medium is
  // the one really supplied. From the caller's structure only fields such as the aspect remain.
  fe.cfFormat = cfFormat;
  fe.tymed = TYMED_HGLOBAL;
  STGMEDIUM m{};
  m.tymed = TYMED_HGLOBAL;
  m.hGlobal = hGlobal;
  m.pUnkForRelease = nullptr;
  AddEntry(fe, &m, false);
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc) {
  if (!lpStgMedium) return;
  FORMATETC fe = lpFormatEtc ? *lpFormatEtc : MakeFormatEtc(cfFormat, lpStgMedium->tymed);
  fe.cfFormat = cfFormat;
  fe.tymed = lpStgMedium->tymed;
  AddEntry(fe, lpStgMedium, false);
}

void COleDataSource::DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
  FORMATETC fe = lpFormatEtc ? *lpFormatEtc : MakeFormatEtc(cfFormat, TYMED_HGLOBAL);
  fe.cfFormat = cfFormat;
  // A FORMATETC without a medium would match no request in Lookup, so memory is assumed.
  if (fe.tymed == TYMED_NULL) fe.tymed = TYMED_HGLOBAL;
  AddEntry(fe, nullptr, true);
}

void COleDataSource::DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
  FORMATETC fe = lpFormatEtc ? *lpFormatEtc : MakeFormatEtc(cfFormat, TYMED_ISTREAM | TYMED_HGLOBAL);
  fe.cfFormat = cfFormat;
  // OnRenderData can turn a rendered file into a memory block or a stream and nothing else, so
  // other bits are dropped. A request for TYMED_FILE (2) becomes 2 & 5 = 0 and then falls back to
  // both, 5.
  fe.tymed &= TYMED_ISTREAM | TYMED_HGLOBAL;
  if (fe.tymed == TYMED_NULL) fe.tymed = TYMED_ISTREAM | TYMED_HGLOBAL;
  AddEntry(fe, nullptr, true);
}

void COleDataSource::Empty() {
  std::vector<CacheEntry> old;
  // The cache is emptied before the media are released, so code run by such a release sees no
  // entries that are being freed.
  old.swap(m_cache);
  for (CacheEntry& e : old)
    if (!e.delayed) ReleaseStgMedium(&e.medium);
}

// Returns the first entry, in the order they were added, that matches format, aspect and at least
// one medium. The pointer goes into m_cache and is valid only until the cache changes.
COleDataSource::CacheEntry* COleDataSource::Lookup(const FORMATETC* fe, bool forRendering) {
  (void)forRendering;
  for (CacheEntry& e : m_cache) {
    if (e.formatEtc.cfFormat != fe->cfFormat) continue;
    // An aspect of 0 in the request matches any entry.
    if (fe->dwAspect != 0 && e.formatEtc.dwAspect != fe->dwAspect) continue;
    DWORD offered = e.formatEtc.tymed;
    // MediumFromHandle can wrap a cached block in a stream, so both are offered. Delayed entries
    // are not widened: their renderer is asked only for the media it was registered with.
    if (!e.delayed && offered == TYMED_HGLOBAL) offered |= TYMED_ISTREAM;  // handed out as a stream too
    if (offered & fe->tymed) return &e;
  }
  return nullptr;
}

HRESULT COleDataSource::GetDataFor(FORMATETC* fe, STGMEDIUM* medium) {
  if (!fe || !medium) return E_INVALIDARG;
  medium->tymed = TYMED_NULL;
  medium->hGlobal = nullptr;
  medium->pUnkForRelease = nullptr;
  CacheEntry* e = Lookup(fe, true);
  if (!e) {
    // Separates the two failures: a known format in an unsuitable medium gives DV_E_TYMED, an
    // unknown one DV_E_FORMATETC.
    for (const CacheEntry& c : m_cache)
      if (c.formatEtc.cfFormat == fe->cfFormat) return DV_E_TYMED;
    return DV_E_FORMATETC;
  }
  if (e->delayed) {
    // The renderer gets a copy, so it may change the cache without pulling this structure from
    // under itself; the entry is not used after the call. The media are narrowed to what both
    // sides accept: an offer of block | stream asked for a stream is rendered as a stream.
    FORMATETC ask = e->formatEtc;
    ask.tymed = e->formatEtc.tymed & fe->tymed;
    BOOL ok = FALSE;
    try {
      ok = OnRenderData(&ask, medium);
    } catch (CException* ex) {
      ex->Delete();
      ok = FALSE;
    }
    return ok ? S_OK : DV_E_FORMATETC;
  }
  const STGMEDIUM& m = e->medium;
  switch (m.tymed) {
    case TYMED_HGLOBAL:
      // The cached block stays in the cache and the caller gets a copy, so the same format can be
      // asked for again and again.
      return MediumFromHandle(m.hGlobal, fe->cfFormat, fe->tymed & (TYMED_HGLOBAL | TYMED_ISTREAM), medium);
    case TYMED_GDI:
    case TYMED_ENHMF:
    case TYMED_MFPICT: {
      HANDLE data = m.tymed == TYMED_GDI     ? static_cast<HANDLE>(m.hBitmap)
                    : m.tymed == TYMED_ENHMF ? static_cast<HANDLE>(m.hEnhMetaFile)
                                             : m.hMetaFilePict;
      // The standard format is chosen from the medium, not from the entry. The entry may use a
      // registered private format, which OleDuplicateData would copy as if its handle were a
      // memory block.
      CLIPFORMAT cf = m.tymed == TYMED_GDI ? CF_BITMAP : m.tymed == TYMED_ENHMF ? CF_ENHMETAFILE : CF_METAFILEPICT;
      HANDLE copy = OleDuplicateData(data, cf, 0);
      if (!copy) return E_OUTOFMEMORY;
      medium->tymed = m.tymed;
      if (m.tymed == TYMED_GDI)
        medium->hBitmap = static_cast<HBITMAP>(copy);
      else if (m.tymed == TYMED_ENHMF)
        medium->hEnhMetaFile = static_cast<HENHMETAFILE>(copy);
      else
        medium->hMetaFilePict = copy;
      return S_OK;
    }
    case TYMED_ISTREAM: {
      IStream* clone = nullptr;
      // The clone shares the bytes but has its own position, so readers do not disturb each other.
      // It starts where the original stood, hence the rewind.
      if (!m.pstm || FAILED(m.pstm->Clone(&clone))) return E_OUTOFMEMORY;
      LARGE_INTEGER zero{};
      clone->Seek(zero, STREAM_SEEK_SET, nullptr);
      medium->tymed = TYMED_ISTREAM;
      medium->pstm = clone;
      return S_OK;
    }
    default:
      return DV_E_TYMED;
  }
}

// Produces delayed data in two attempts: OnRenderGlobalData first if a block is acceptable, then
// OnRenderFileData with a memory file. A derived class overrides whichever suits it, or this
// method itself for other media.
BOOL COleDataSource::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) {
  if (lpFormatEtc->tymed & TYMED_HGLOBAL) {
    // A block already in the medium is offered to the renderer to fill. GetDataFor clears the
    // medium first, so for calls from there h starts as null.
    HGLOBAL h = lpStgMedium->tymed == TYMED_HGLOBAL ? lpStgMedium->hGlobal : nullptr;
    if (OnRenderGlobalData(lpFormatEtc, &h) && h) {
      lpStgMedium->tymed = TYMED_HGLOBAL;
      lpStgMedium->hGlobal = h;
      lpStgMedium->pUnkForRelease = nullptr;
      return TRUE;
    }
  }
  if (lpFormatEtc->tymed & (TYMED_HGLOBAL | TYMED_ISTREAM)) {
    CSharedFile file;
    if (OnRenderFileData(lpFormatEtc, &file)) {
      // Detach takes the block out of the file, so the file's destructor does not free it. From
      // here on each path must hand the block over or free it.
      HGLOBAL h = file.Detach();
      if (!h) return FALSE;
      if (lpFormatEtc->tymed & TYMED_HGLOBAL) {
        lpStgMedium->tymed = TYMED_HGLOBAL;
        lpStgMedium->hGlobal = h;
      } else {
        IStream* stream = nullptr;
        if (FAILED(CreateStreamOnHGlobal(h, TRUE, &stream))) {
          GlobalFree(h);
          return FALSE;
        }
        lpStgMedium->tymed = TYMED_ISTREAM;
        lpStgMedium->pstm = stream;
      }
      lpStgMedium->pUnkForRelease = nullptr;
      return TRUE;
    }
  }
  return FALSE;
}

// The defaults render nothing, so a delayed format without a matching override ends as
// DV_E_FORMATETC in GetDataFor.
BOOL COleDataSource::OnRenderGlobalData(LPFORMATETC, HGLOBAL*) { return FALSE; }
BOOL COleDataSource::OnRenderFileData(LPFORMATETC, CFile*) { return FALSE; }

void COleDataSource::SetClipboard() {
  HRESULT hr = OleSetClipboard(GetDataObject());
  // Thrown before the reference is given up, so after a failure the source still belongs to the
  // caller. After success the caller must not delete it.
  if (FAILED(hr)) AfxThrowOleException(hr);
  g_clipboardSource = this;
  InternalRelease();  // the clipboard holds the data source from now on
}

void COleDataSource::FlushClipboard() {
  // Does nothing unless one of this program's data sources is still on the clipboard.
  if (GetClipboardOwner()) OleFlushClipboard();
}

COleDataSource* COleDataSource::GetClipboardOwner() {
  if (g_clipboardSource && OleIsCurrentClipboard(g_clipboardSource->GetDataObject()) == S_OK) return g_clipboardSource;
  return nullptr;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource) {
  // A local source is enough, since the drag runs to its end inside this call.
  COleDropSource defaultSource;
  COleDropSource* source = pDropSource ? pDropSource : &defaultSource;
  // The button that started the drag drops; the other one cancels.
  source->m_dwButtonDrop = MK_LBUTTON;
  source->m_dwButtonCancel = MK_RBUTTON;
  // Only a right button held without the left one swaps the roles; in any other case the left
  // button is taken as the one that drags.
  if (GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) < 0) {
    source->m_dwButtonDrop = MK_RBUTTON;
    source->m_dwButtonCancel = MK_LBUTTON;
  }
  source->m_bDragStarted = FALSE;
  if (lpRectStartDrag) {
    source->m_rectStartDrag =
        CRect(lpRectStartDrag->left, lpRectStartDrag->top, lpRectStartDrag->right, lpRectStartDrag->bottom);
  } else {
    POINT pt{0, 0};
    GetCursorPos(&pt);
    source->m_rectStartDrag = CRect(pt.x, pt.y, pt.x, pt.y);
  }
  // Three cases: an all-zero rectangle starts at once, a point grows into the system's drag
  // rectangle, and a real rectangle is used as given. With SM_CXDRAG at 4, a point at x = 100
  // becomes 98 to 102, and moving to 97 or 102 starts the drag.
  if (source->m_rectStartDrag.IsRectNull()) {
    source->m_bDragStarted = TRUE;  // no waiting
  } else if (source->m_rectStartDrag.IsRectEmpty()) {
    // A point: the drag starts once the pointer leaves the system's drag rectangle around it.
    source->m_rectStartDrag.InflateRect(std::max(1, GetSystemMetrics(SM_CXDRAG) / 2),
                                        std::max(1, GetSystemMetrics(SM_CYDRAG) / 2));
  }
  CWnd* mainWnd = g_windowHooks && g_windowHooks->mainWindow ? g_windowHooks->mainWindow() : nullptr;
  // OnBeginDrag waits until the gesture proves to be a drag. FALSE means it was a click or was
  // given up; no target has been told anything by then.
  if (!source->OnBeginDrag(mainWnd)) return DROPEFFECT_NONE;
  DWORD effect = DROPEFFECT_NONE;
  InternalAddRef();  // the drag must not end the source's life
  ::DoDragDrop(GetDataObject(), source->GetDropSource(), dwEffects, &effect);
  InternalRelease();
  return effect;
}

// ---- COleDataObject ------------------------------------------------------------------------------------

COleDataObject::COleDataObject()
    : m_lpDataObject(nullptr), m_lpEnumerator(nullptr), m_bAutoRelease(TRUE), m_bClipboard(FALSE) {}

COleDataObject::~COleDataObject() { Release(); }

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease) {
  // Lets go of the previous object first, while m_bAutoRelease still describes that one. No
  // reference is added: with TRUE the caller's reference is taken over, with FALSE the object is
  // only borrowed and must outlive the attachment.
  Release();
  m_lpDataObject = lpDataObject;
  m_bAutoRelease = bAutoRelease;
}

LPDATAOBJECT COleDataObject::Detach() {
  if (m_lpEnumerator) {
    m_lpEnumerator->Release();
    m_lpEnumerator = nullptr;
  }
  // The pointer leaves together with its reference, so the caller now has to release it if it was
  // attached with TRUE.
  LPDATAOBJECT p = m_lpDataObject;
  m_lpDataObject = nullptr;
  m_bClipboard = FALSE;
  return p;
}

void COleDataObject::Release() {
  if (m_lpEnumerator) {
    m_lpEnumerator->Release();
    m_lpEnumerator = nullptr;
  }
  if (m_lpDataObject && m_bAutoRelease) m_lpDataObject->Release();
  m_lpDataObject = nullptr;
  m_bClipboard = FALSE;
}

BOOL COleDataObject::AttachClipboard() {
  Release();
  LPDATAOBJECT p = nullptr;
  if (FAILED(OleGetClipboard(&p)) || !p) return FALSE;
  Attach(p, TRUE);
  // Set only after Attach, because Attach calls Release, which clears the flag.
  m_bClipboard = TRUE;
  return TRUE;
}

void COleDataObject::BeginEnumFormats() {
  // Starting again drops an unfinished enumeration, so GetNextFormat begins at the first format.
  if (m_lpEnumerator) {
    m_lpEnumerator->Release();
    m_lpEnumerator = nullptr;
  }
  if (m_lpDataObject) m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator);
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc) {
  if (!m_lpEnumerator || !lpFormatEtc) return FALSE;
  ULONG n = 0;
  return m_lpEnumerator->Next(1, lpFormatEtc, &n) == S_OK && n == 1;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
  if (!m_lpDataObject) return FALSE;
  FORMATETC fe = lpFormatEtc ? *lpFormatEtc : MakeFormatEtc(cfFormat, kAllMedia);
  // The format argument overrides the one in the structure, so a FORMATETC can be reused to pass
  // just the medium and the aspect.
  fe.cfFormat = cfFormat;
  return m_lpDataObject->QueryGetData(&fe) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc) {
  if (!m_lpDataObject || !lpStgMedium) return FALSE;
  FORMATETC fe = lpFormatEtc ? *lpFormatEtc : MakeFormatEtc(cfFormat, kAllMedia);
  fe.cfFormat = cfFormat;
  // On success the medium belongs to the caller, who must end it with ReleaseStgMedium.
  return SUCCEEDED(m_lpDataObject->GetData(&fe, lpStgMedium));
}

// Gets the data as one memory block that the caller must free, whether the object delivers a block
// or a stream. Null means no data or a failure.
HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
  if (!m_lpDataObject) return nullptr;
  FORMATETC fe = lpFormatEtc ? *lpFormatEtc : MakeFormatEtc(cfFormat, TYMED_HGLOBAL | TYMED_ISTREAM);
  fe.cfFormat = cfFormat;
  // Only media that can become a block are requested. A FORMATETC naming just TYMED_FILE leaves 0
  // here and is asked for as TYMED_HGLOBAL.
  fe.tymed &= TYMED_HGLOBAL | TYMED_ISTREAM;
  if (!fe.tymed) fe.tymed = TYMED_HGLOBAL;
  STGMEDIUM m{};
  m.tymed = TYMED_NULL;
  m.pUnkForRelease = nullptr;
  if (FAILED(m_lpDataObject->GetData(&fe, &m))) return nullptr;
  HGLOBAL h = nullptr;
  // Without pUnkForRelease the block was given away with the medium, so neither a copy nor
  // ReleaseStgMedium is needed. Below, the block has another owner or the data is a stream, so it
  // is copied before the medium is released.
  if (m.tymed == TYMED_HGLOBAL && !m.pUnkForRelease) {
    h = m.hGlobal;  // already the caller's
    return h;
  }
  if (m.tymed == TYMED_HGLOBAL)
    h = CopyGlobal(m.hGlobal);
  else if (m.tymed == TYMED_ISTREAM)
    h = GlobalFromStream(m.pstm);
  ReleaseStgMedium(&m);
  return h;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
  HGLOBAL h = GetGlobalData(cfFormat, lpFormatEtc);
  if (!h) return nullptr;
  SIZE_T size = GlobalSize(h);
  const void* p = GlobalLock(h);
  CSharedFile* file = nullptr;
  if (p) {
    // The data is copied into a file object that the caller must delete, and the block is freed
    // below in any case. The file is rewound so that reading starts at the first byte.
    file = new CSharedFile(GMEM_MOVEABLE | GMEM_SHARE, 4096);
    try {
      if (size) file->Write(p, static_cast<UINT>(size));
      file->SeekToBegin();
    } catch (CException* ex) {
      ex->Delete();
      delete file;
      file = nullptr;
    }
    GlobalUnlock(h);
  }
  GlobalFree(h);
  return file;
}

// ---- COleDropSource --------------------------------------------------------------------------------------

int COleDropSource::nDragDelay = 200;

class COleDropSource::XDropSource final : public IDropSource {
 public:
  explicit XDropSource(COleDropSource* owner) : owner_(owner) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return QueryOne<IDropSource>(this, IID_IDropSource, riid, ppv);
  }
  // The drop source lives as long as its owner object; references are only counted.
  ULONG AddRef() override { return ++ref_; }
  ULONG Release() override { return ref_ ? --ref_ : 0; }
  HRESULT QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override {
    return owner_->QueryContinueDrag(fEscapePressed, grfKeyState);
  }
  HRESULT GiveFeedback(DWORD dwEffect) override { return owner_->GiveFeedback(dwEffect); }

 private:
  COleDropSource* owner_;
  ULONG ref_ = 1;
};

COleDropSource::COleDropSource()
    : m_bDragStarted(FALSE),
      m_dwButtonCancel(MK_RBUTTON),
      m_dwButtonDrop(MK_LBUTTON),
      m_xDropSource(new XDropSource(this)) {}

COleDropSource::~COleDropSource() { delete m_xDropSource; }

LPDROPSOURCE COleDropSource::GetDropSource() { return m_xDropSource; }

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
  // Cancelling comes before dropping. With left (1) as the drop button and right (2) as cancel,
  // state 1 goes on, 3 cancels, and 0 drops.
  if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0) {
    m_bDragStarted = FALSE;
    return DRAGDROP_S_CANCEL;
  }
  // Releasing the button drops only if the drag has really begun; otherwise the gesture counts as
  // cancelled.
  if ((dwKeyState & m_dwButtonDrop) == 0) return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
  return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT) { return m_bDragStarted ? DRAGDROP_S_USEDEFAULTCURSORS : S_OK; }

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd) { return BeginDragOnWindow(HwndOf(pWnd)); }

// Waits in a message loop of its own until the gesture is a drag (the pointer left the start
// rectangle or the delay ran out) or is given up. Returns at once when DoDragDrop has already
// marked the drag as started.
BOOL COleDropSource::BeginDragOnWindow(HWND hWnd) {
  if (m_bDragStarted) return TRUE;
  if (!hWnd) hWnd = GetCapture();
  if (!hWnd) hWnd = GetFocus();
  if (!hWnd) hWnd = GetActiveWindow();
  // With capture the moves arrive even after the pointer has left the window, which is just when
  // the drag should start.
  if (hWnd) SetCapture(hWnd);
  DWORD start = GetTickCount();
  UINT_PTR timer = SetTimer(hWnd, kBeginDragTimer, static_cast<UINT>(std::max(nDragDelay, 1)), nullptr);
  while (!m_bDragStarted) {
    // Tested on each pass: when another window takes the capture, the gesture is no longer ours
    // and the wait ends without a drag.
    if (hWnd && GetCapture() != hWnd) break;
    MSG msg{};
    BOOL r = GetMessageA(&msg, nullptr, 0, 0);
    if (r == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (r < 0) break;
    if (IsMouseMessage(msg.message)) {
      if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        if (!m_rectStartDrag.PtInRect(msg.pt)) m_bDragStarted = TRUE;
        // The loop condition ends the wait once the flag is set; a move inside the rectangle just
        // goes on waiting.
        continue;
      }
      if (msg.message == WM_MOUSEWHEEL) continue;
      break;  // a button pressed or released: no drag (a plain click)
    }
    if (IsKeyMessage(msg.message)) {
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
      continue;
    }
    if (msg.message == WM_TIMER && msg.wParam == (hWnd ? kBeginDragTimer : timer) && msg.hwnd == hWnd) {
      m_bDragStarted = TRUE;  // held long enough without moving
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    // Covers a busy queue, where WM_TIMER comes after other messages. The unsigned subtraction
    // stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    if (GetTickCount() - start > static_cast<DWORD>(nDragDelay)) m_bDragStarted = TRUE;
  }
  if (timer) KillTimer(hWnd, hWnd ? kBeginDragTimer : timer);
  // The capture must be free before the drag loop sets its own, but a window that took it
  // meanwhile keeps it.
  if (hWnd && GetCapture() == hWnd) ReleaseCapture();
  return m_bDragStarted;
}

// ---- COleDropTarget --------------------------------------------------------------------------------------

int COleDropTarget::nScrollInset = 11;
UINT COleDropTarget::nScrollDelay = 50;
UINT COleDropTarget::nScrollInterval = 50;

class COleDropTarget::XDropTarget final : public IDropTarget {
 public:
  explicit XDropTarget(COleDropTarget* owner) : owner_(owner) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return QueryOne<IDropTarget>(this, IID_IDropTarget, riid, ppv);
  }
  // The target lives as long as its owner object; references are only counted.
  ULONG AddRef() override { return ++ref_; }
  ULONG Release() override { return ref_ ? --ref_ : 0; }

  HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL pt, DWORD* pdwEffect) override {
    if (!pdwEffect) return E_INVALIDARG;
    COleDropTarget* t = owner_;
    // The effect is both input and output: it arrives with what the source allows and leaves with
    // the answer. It is set to none right after reading, so each early return refuses the drag.
    DWORD allowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    // Kept for the whole stay over the window, because DragOver receives no data object.
    t->SetDataObject(data);
    if (!data) return S_OK;
    t->m_nTimerID = 0xFFFF;
    CPoint point = t->ClientPoint(pt);
    COleDataObject dataObject;
    // Attached without auto release: the wrapper is local and must not give back a reference it
    // does not hold.
    dataObject.Attach(data, FALSE);
    DROPEFFECT effect = t->OnDragScroll(t->WindowObject(), keys, point);
    // Scrolling goes first. While OnDragScroll reports it, the target is not asked about the data;
    // here that means OnDragEnter is skipped, and later moves reach OnDragOver.
    if (!(effect & DROPEFFECT_SCROLL)) effect = t->OnDragEnter(t->WindowObject(), &dataObject, keys, point);
    *pdwEffect = FilterDropEffect(effect, allowed);
    return S_OK;
  }

  HRESULT DragOver(DWORD keys, POINTL pt, DWORD* pdwEffect) override {
    if (!pdwEffect) return E_INVALIDARG;
    COleDropTarget* t = owner_;
    DWORD allowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    if (!t->m_lpDataObject) return S_OK;
    CPoint point = t->ClientPoint(pt);
    COleDataObject dataObject;
    dataObject.Attach(t->m_lpDataObject, FALSE);
    DROPEFFECT effect = t->OnDragScroll(t->WindowObject(), keys, point);
    if (!(effect & DROPEFFECT_SCROLL)) effect = t->OnDragOver(t->WindowObject(), &dataObject, keys, point);
    *pdwEffect = FilterDropEffect(effect, allowed);
    return S_OK;
  }

  HRESULT DragLeave() override {
    COleDropTarget* t = owner_;
    t->m_nTimerID = 0xFFFF;
    // The handler runs before the data object is let go, so it can still use m_lpDataObject.
    t->OnDragLeave(t->WindowObject());
    t->SetDataObject(nullptr);
    return S_OK;
  }

  HRESULT Drop(IDataObject* data, DWORD keys, POINTL pt, DWORD* pdwEffect) override {
    if (!pdwEffect) return E_INVALIDARG;
    COleDropTarget* t = owner_;
    DWORD allowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    t->m_nTimerID = 0xFFFF;
    if (data) t->SetDataObject(data);
    if (!t->m_lpDataObject) return S_OK;
    CPoint point = t->ClientPoint(pt);
    COleDataObject dataObject;
    dataObject.Attach(t->m_lpDataObject, FALSE);
    CWnd* wnd = t->WindowObject();
    // The target is asked once more at the release point, so the effect handed to the drop
    // handlers fits the final position and keys. The scroll bit has no meaning for a drop and is
    // removed.
    DROPEFFECT effect = FilterDropEffect(t->OnDragOver(wnd, &dataObject, keys, point), allowed) & ~DROPEFFECT_SCROLL;
    DROPEFFECT answer = t->OnDropEx(wnd, &dataObject, effect, allowed, point);
    // An answer of -1 means OnDropEx did not handle the drop, and OnDrop gets its turn if an
    // effect is left. With copy agreed, OnDrop returning TRUE reports copy and FALSE reports none.
    if (answer != static_cast<DROPEFFECT>(-1)) {
      effect = answer;
    } else if (effect != DROPEFFECT_NONE) {
      if (!t->OnDrop(wnd, &dataObject, effect, point)) effect = DROPEFFECT_NONE;
    } else {
      t->OnDragLeave(wnd);  // nothing dropped: the target cleans up as after a leave
    }
    t->SetDataObject(nullptr);
    *pdwEffect = effect;
    return S_OK;
  }

 private:
  COleDropTarget* owner_;
  ULONG ref_ = 1;
};

COleDropTarget::COleDropTarget()
    : m_hWnd(nullptr),
      m_lpDataObject(nullptr),
      m_nTimerID(0xFFFF),
      m_dwLastTick(0),
      m_nScrollDelay(nScrollDelay),
      m_xDropTarget(new XDropTarget(this)),
      m_pWnd(nullptr) {}

COleDropTarget::~COleDropTarget() {
  // The registration must go before the interface object is deleted, because the map holds a
  // pointer to it and RevokeDragDrop calls Release on it.
  COleDropTarget::Revoke();
  SetDataObject(nullptr);
  delete m_xDropTarget;
}

LPDROPTARGET COleDropTarget::GetDropTarget() { return m_xDropTarget; }

BOOL COleDropTarget::Register(CWnd* pWnd) {
  HWND hwnd = HwndOf(pWnd);
  if (!hwnd) return FALSE;
  if (!Register(hwnd)) return FALSE;
  // Set after the other Register, which clears m_pWnd. Handlers then get this very object; a
  // target registered by handle has its window looked up through the hook on each call.
  m_pWnd = pWnd;
  return TRUE;
}

BOOL COleDropTarget::Register(HWND hWnd) {
  if (m_hWnd) return FALSE;  // one window per target
  if (FAILED(RegisterDragDrop(hWnd, m_xDropTarget))) return FALSE;
  m_hWnd = hWnd;
  m_pWnd = nullptr;
  return TRUE;
}

void COleDropTarget::Revoke() {
  if (!m_hWnd) return;
  // Only our own registration is undone (the window may have a new target by now).
  IDropTarget* current = nullptr;
  auto& targets = Targets();
  auto it = targets.find(m_hWnd);
  if (it != targets.end()) current = it->second;
  // Targets() is checked first, so a registration made for the same window by another target stays
  // in place.
  if (current == m_xDropTarget) RevokeDragDrop(m_hWnd);
  m_hWnd = nullptr;
  m_pWnd = nullptr;
}

CWnd* COleDropTarget::WindowObject() const { return m_pWnd ? m_pWnd : WndOf(m_hWnd); }

void COleDropTarget::SetDataObject(LPDATAOBJECT data) {
  if (data == m_lpDataObject) return;
  // The new object is counted before the old one is released, in case the old one holds the last
  // reference to the new.
  if (data) data->AddRef();
  if (m_lpDataObject) m_lpDataObject->Release();
  m_lpDataObject = data;
}

CPoint COleDropTarget::ClientPoint(POINTL pt) const {
  POINT p{pt.x, pt.y};
  // OLE passes screen coordinates, while the handlers expect client ones. Without a registered
  // window the point stays as it came.
  if (m_hWnd) ScreenToClient(m_hWnd, &p);
  return CPoint(p.x, p.y);
}

// The defaults refuse everything. A derived target has to answer in both OnDragEnter and
// OnDragOver, since Drop takes its effect from OnDragOver, and then handle the data in OnDrop or
// OnDropEx.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) {
  return static_cast<DROPEFFECT>(-1);
}
void COleDropTarget::OnDragLeave(CWnd*) {}
DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }
