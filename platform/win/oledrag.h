// Data transfer within the program: data objects, the OLE clipboard, drag and drop between
// the program's windows, the class library's data source / data object / drop source / drop
// target classes, and files dropped from the desktop (WM_DROPFILES).
//
// Drag and drop runs in-process: DoDragDrop captures the mouse, pumps the window manager's
// messages in a modal loop and hands the data object to the drop target registered for the
// window under the pointer (or its nearest registered parent).
//
// Drop targets are registered on an HWND; the framework connects its window objects (CWnd)
// through AfxSetOleWindowHooks, which it installs at start, and code that has only a window
// handle uses the HWND directly.
#pragma once

#include <string>
#include <vector>

#include "platform/core/com.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CFile;
class CWnd;

// ---- Formats, media, effects ---------------------------------------------------------------------
typedef WORD CLIPFORMAT;
typedef CLIPFORMAT* LPCLIPFORMAT;
typedef DWORD DROPEFFECT;

#define DROPEFFECT_NONE 0u
#define DROPEFFECT_COPY 1u
#define DROPEFFECT_MOVE 2u
#define DROPEFFECT_LINK 4u
#define DROPEFFECT_SCROLL 0x80000000u

// Key state bits of drag and drop (MK_LBUTTON ... MK_MBUTTON as for mouse messages).
#ifndef MK_ALT
#define MK_ALT 0x20
#endif

#define TYMED_NULL 0
#define TYMED_HGLOBAL 1
#define TYMED_FILE 2
#define TYMED_ISTREAM 4
#define TYMED_ISTORAGE 8
#define TYMED_GDI 16
#define TYMED_MFPICT 32
#define TYMED_ENHMF 64

#define DVASPECT_CONTENT 1
#define DVASPECT_THUMBNAIL 2
#define DVASPECT_ICON 4
#define DVASPECT_DOCPRINT 8

#define DATADIR_GET 1
#define DATADIR_SET 2

#define DRAGDROP_S_DROP ((HRESULT)0x00040100L)
#define DRAGDROP_S_CANCEL ((HRESULT)0x00040101L)
#define DRAGDROP_S_USEDEFAULTCURSORS ((HRESULT)0x00040102L)
#define DRAGDROP_E_NOTREGISTERED ((HRESULT)0x80040100L)
#define DRAGDROP_E_ALREADYREGISTERED ((HRESULT)0x80040101L)
#define DRAGDROP_E_INVALIDHWND ((HRESULT)0x80040102L)
#define DV_E_FORMATETC ((HRESULT)0x80040064L)
#define DV_E_TYMED ((HRESULT)0x80040069L)
#define DV_E_DVASPECT ((HRESULT)0x8004006BL)
#define OLE_E_NOTRUNNING ((HRESULT)0x80040005L)
#define CLIPBRD_E_CANT_OPEN ((HRESULT)0x800401D0L)
#define CLIPBRD_E_CANT_EMPTY ((HRESULT)0x800401D1L)
#define CLIPBRD_E_CANT_SET ((HRESULT)0x800401D2L)
#define CLIPBRD_E_BAD_DATA ((HRESULT)0x800401D3L)
#define CLIPBRD_E_CANT_CLOSE ((HRESULT)0x800401D4L)

struct DVTARGETDEVICE;  // device-specific renderings are not offered
struct IStorage;
typedef HANDLE HMETAFILEPICT;

struct tagFORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;  // TYMED_* bits: the media asked for or offered
};
typedef tagFORMATETC FORMATETC;
typedef FORMATETC* LPFORMATETC;

struct tagSTGMEDIUM {
  DWORD tymed;  // the one medium used
  union {
    HBITMAP hBitmap;
    HMETAFILEPICT hMetaFilePict;
    HENHMETAFILE hEnhMetaFile;
    HGLOBAL hGlobal;
    LPOLESTR lpszFileName;
    IStream* pstm;
    IStorage* pstg;
  };
  // Who frees the medium: nullptr means the receiver frees it (ReleaseStgMedium).
  IUnknown* pUnkForRelease;
};
typedef tagSTGMEDIUM STGMEDIUM;
typedef STGMEDIUM* LPSTGMEDIUM;

// Frees the medium's data (or releases pUnkForRelease instead) and sets it to TYMED_NULL.
void ReleaseStgMedium(LPSTGMEDIUM pmedium);
// A copy of clipboard-style data: global blocks, bitmaps, enhanced metafiles, metafile
// pictures. nullptr when the handle cannot be copied.
HANDLE OleDuplicateData(HANDLE hSrc, CLIPFORMAT cfFormat, UINT uiFlags);

// ---- Interfaces ----------------------------------------------------------------------------------
extern const IID IID_IDataObject;
extern const IID IID_IEnumFORMATETC;
extern const IID IID_IDropSource;
extern const IID IID_IDropTarget;

struct IEnumFORMATETC : public IUnknown {
  virtual HRESULT Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT Skip(ULONG celt) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumFORMATETC** ppenum) = 0;

 protected:
  ~IEnumFORMATETC() = default;
};
typedef IEnumFORMATETC* LPENUMFORMATETC;

struct IDataObject : public IUnknown {
  // The data in a new medium the caller releases (ReleaseStgMedium).
  virtual HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) = 0;
  virtual HRESULT GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) = 0;
  // S_OK when GetData would succeed for the format and one of the media.
  virtual HRESULT QueryGetData(FORMATETC* pformatetc) = 0;
  virtual HRESULT GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) = 0;
  virtual HRESULT SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) = 0;
  virtual HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) = 0;

 protected:
  ~IDataObject() = default;
};
typedef IDataObject* LPDATAOBJECT;

struct IDropSource : public IUnknown {
  // S_OK to go on, DRAGDROP_S_DROP to drop, DRAGDROP_S_CANCEL to stop.
  virtual HRESULT QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) = 0;
  // Shows the cursor for the effect; DRAGDROP_S_USEDEFAULTCURSORS asks for the standard ones.
  virtual HRESULT GiveFeedback(DWORD dwEffect) = 0;

 protected:
  ~IDropSource() = default;
};
typedef IDropSource* LPDROPSOURCE;

// Points are screen coordinates; *pdwEffect holds the allowed effects on entry and the
// target's answer on return.
struct IDropTarget : public IUnknown {
  virtual HRESULT DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
  virtual HRESULT DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
  virtual HRESULT DragLeave() = 0;
  virtual HRESULT Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;

 protected:
  ~IDropTarget() = default;
};
typedef IDropTarget* LPDROPTARGET;

// ---- OLE functions -------------------------------------------------------------------------------
HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget);
HRESULT RevokeDragDrop(HWND hwnd);
// The modal drag loop: DRAGDROP_S_DROP or DRAGDROP_S_CANCEL, *pdwEffect the effect performed
// (DROPEFFECT_NONE when cancelled or refused); E_INVALIDARG for missing arguments.
HRESULT DoDragDrop(LPDATAOBJECT pDataObj, LPDROPSOURCE pDropSource, DWORD dwOKEffects, LPDWORD pdwEffect);
// Puts every format of the data object on the clipboard (rendered from the object when asked
// for); nullptr empties the clipboard.
HRESULT OleSetClipboard(LPDATAOBJECT pDataObj);
// A data object over the clipboard's current content (the caller releases it).
HRESULT OleGetClipboard(LPDATAOBJECT* ppDataObj);
// Renders every format of the data object set by OleSetClipboard and lets go of the object.
HRESULT OleFlushClipboard();
// S_OK when pDataObj is the object OleSetClipboard put on the clipboard (still there).
HRESULT OleIsCurrentClipboard(LPDATAOBJECT pDataObj);

// ---- Framework windows ---------------------------------------------------------------------------
struct OleWindowHooks {
  HWND (*hwndOf)(CWnd* pWnd);      // the window handle of a framework window
  CWnd* (*fromHandle)(HWND hWnd);  // the framework window of a handle (nullptr: none)
  CWnd* (*mainWindow)();           // the application's main window
};
// Installs the framework's conversions (nullptr removes them).
void AfxSetOleWindowHooks(const OleWindowHooks* hooks);

class COleDropSource;

// ---- COleDataSource -----------------------------------------------------------------------------
// Data offered to the clipboard or a drag: cached now or rendered when asked for. The object is
// reference counted: it starts with one reference held by its creator; SetClipboard hands
// that reference to the clipboard (so only a heap object may be put on the clipboard, and the
// creator must not delete it afterwards). InternalRelease deletes a heap object at 0.
class COleDataSource : public CObject {
 public:
  COleDataSource();
  ~COleDataSource() override;

  // Takes ownership of hGlobal (freed by Empty, replacement or destruction).
  void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
  // Takes ownership of the medium.
  void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
  // Announces a format rendered by OnRenderData / OnRenderGlobalData / OnRenderFileData.
  void DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
  void DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
  void Empty();

  // Puts the data on the clipboard; throws COleException when the clipboard cannot be set.
  void SetClipboard();
  static void FlushClipboard();
  // The data source on the clipboard, while it is still there.
  static COleDataSource* GetClipboardOwner();

  // Runs the drag (OnBeginDrag first waits for the pointer to leave the start rectangle, in
  // screen coordinates; nullptr: a small rectangle around the pointer). The effect performed.
  DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                        LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

  // Rendering of delayed formats: the default OnRenderData tries OnRenderGlobalData for
  // global memory, then OnRenderFileData on a shared memory file (global memory or stream).
  virtual BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);
  virtual BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal);
  virtual BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile);

  // The data object interface of this source (no reference added).
  LPDATAOBJECT GetDataObject();

  DWORD InternalAddRef();
  DWORD InternalRelease();
  // Called when the last reference goes: deletes the object.
  virtual void OnFinalRelease();

 private:
  struct CacheEntry {
    FORMATETC formatEtc;
    STGMEDIUM medium;
    bool delayed;
  };
  class XDataObject;
  friend class XDataObject;

  CacheEntry* Lookup(const FORMATETC* lpFormatEtc, bool forRendering);
  void AddEntry(const FORMATETC& fe, const STGMEDIUM* medium, bool delayed);
  HRESULT GetDataFor(FORMATETC* pformatetcIn, STGMEDIUM* pmedium);

  std::vector<CacheEntry> m_cache;
  XDataObject* m_xDataObject;
  DWORD m_dwRef = 1;
};

// ---- COleDataObject -----------------------------------------------------------------------------
// The receiving side: wraps a data object (from a drop, or the clipboard's).
class COleDataObject {
 public:
  COleDataObject();
  ~COleDataObject();
  COleDataObject(const COleDataObject&) = delete;
  COleDataObject& operator=(const COleDataObject&) = delete;

  void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
  LPDATAOBJECT Detach();
  void Release();
  // Attaches a data object over the clipboard's content; FALSE when there is none.
  BOOL AttachClipboard();

  void BeginEnumFormats();
  BOOL GetNextFormat(LPFORMATETC lpFormatEtc);

  BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
  // Fills a medium the caller releases (ReleaseStgMedium).
  BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
  // A copy of the data in global memory that the caller frees; nullptr when unavailable.
  HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
  // A memory file (CSharedFile) holding the data, positioned at its start; the caller deletes
  // it. nullptr when unavailable.
  CFile* GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);

  LPDATAOBJECT m_lpDataObject;
  LPENUMFORMATETC m_lpEnumerator;
  BOOL m_bAutoRelease;
  BOOL m_bClipboard;
};

// ---- COleDropSource -----------------------------------------------------------------------------
class COleDropSource : public CObject {
 public:
  COleDropSource();
  ~COleDropSource() override;

  // Escape or the cancel button cancels; releasing the drop button drops once the drag has
  // started (cancels otherwise).
  virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
  // The standard cursors once the drag has started (DRAGDROP_S_USEDEFAULTCURSORS), else S_OK.
  virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
  // Captures the mouse on the window (nullptr: the window that has the capture, the focus or
  // the active window) and waits until the pointer leaves m_rectStartDrag or nDragDelay ms
  // pass (TRUE: the drag starts), or a button press/release or Escape ends it (FALSE).
  virtual BOOL OnBeginDrag(CWnd* pWnd);

  // The drop source interface of this object (no reference added).
  LPDROPSOURCE GetDropSource();

  BOOL m_bDragStarted;
  DWORD m_dwButtonCancel;
  DWORD m_dwButtonDrop;
  CRect m_rectStartDrag;  // screen coordinates

  static int nDragDelay;  // milliseconds before a drag starts without movement (200)

 protected:
  BOOL BeginDragOnWindow(HWND hWnd);

 private:
  class XDropSource;
  XDropSource* m_xDropSource;
};

// ---- COleDropTarget -----------------------------------------------------------------------------
// Receives drags for one window. Points given to the virtual functions are client coordinates
// of that window; the window pointer is the framework window of the handle (nullptr without
// the framework's hooks).
class COleDropTarget : public CObject {
 public:
  COleDropTarget();
  ~COleDropTarget() override;  // revokes

  BOOL Register(CWnd* pWnd);
  BOOL Register(HWND hWnd);
  virtual void Revoke();

  virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
  // (DROPEFFECT)-1 (the default) means "not handled": OnDrop is called instead.
  virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                              CPoint point);
  virtual void OnDragLeave(CWnd* pWnd);
  // Asked before every enter and over; an answer with DROPEFFECT_SCROLL stands for the
  // enter/over answer. The default does not scroll (DROPEFFECT_NONE).
  virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

  // The drop target interface of this object (no reference added).
  LPDROPTARGET GetDropTarget();

  HWND m_hWnd;
  LPDATAOBJECT m_lpDataObject;  // the dragged data between enter and leave/drop
  UINT m_nTimerID;              // current scroll code; 0xFFFF when not scrolling
  DWORD m_dwLastTick;           // tick of the last scroll step
  UINT m_nScrollDelay;          // current delay before the next scroll step

  static int nScrollInset;      // width of the scrolling band inside the window's edges (11)
  static UINT nScrollDelay;     // ms before scrolling starts (50)
  static UINT nScrollInterval;  // ms between scroll steps (50)

 private:
  class XDropTarget;
  friend class XDropTarget;
  CWnd* WindowObject() const;
  void SetDataObject(LPDATAOBJECT data);  // holds a reference while set
  CPoint ClientPoint(POINTL pt) const;

  XDropTarget* m_xDropTarget;
  CWnd* m_pWnd;
};

// ---- Dropped files -------------------------------------------------------------------------------
// The block of an HDROP (global memory): this 20-byte header, stored byte for byte, then the
// file names at pFiles, each NUL-terminated, ended by an extra NUL (GBK; UTF-16 when fWide).
struct DROPFILES {
  DWORD pFiles;  // offset of the file list from the start of the block
  POINT pt;      // drop point, client coordinates of the window (window coordinates when fNC)
  BOOL fNC;      // the point lies in the non-client area
  BOOL fWide;    // names in UTF-16
};
typedef DROPFILES* LPDROPFILES;
static_assert(sizeof(DROPFILES) == 20, "DROPFILES is stored byte for byte");

// iFile 0xFFFFFFFF: the number of files. lpszFile nullptr: the length of name iFile (without
// its NUL). Otherwise copies the name (cut to cch - 1 bytes, never inside a double-byte
// character) and returns the bytes copied; 0 for a bad handle or index.
UINT DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
#define DragQueryFile DragQueryFileA
// The drop point; TRUE when it lies in the client area.
BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt);
// Frees the block.
void DragFinish(HDROP hDrop);
// Sets or clears WS_EX_ACCEPTFILES.
void DragAcceptFiles(HWND hWnd, BOOL fAccept);

// Builds an HDROP (GBK names) for a drop at `point` (client coordinates of the receiver).
HDROP AfxCreateHDrop(const std::vector<std::string>& paths, POINT point, BOOL fNC);
// Files dropped from the desktop at a screen point: WM_DROPFILES is posted to the window under
// the point that accepts files (WS_EX_ACCEPTFILES), or its nearest ancestor that does; the
// receiver frees the HDROP with DragFinish. `topLevel` is the top-level window the desktop
// reported (used when no window of the program lies under the point). FALSE when no window
// accepts files. The backend reaches it through SetDropFilesHandler (installed at start).
BOOL AfxDropFilesAt(HWND topLevel, POINT screen, const std::vector<std::string>& paths);
