// The common controls: list view, tree view, header, tab control, up-down, tooltip, progress
// bar, trackbar, rebar, rich edit (plain-text subset) and image lists. Window classes,
// messages, notifications, styles and records, plus the constants and records of the toolbar
// control that the UI library fills and saves.
//
// The classes are registered by InitCommonControls / InitCommonControlsEx and also through
// the window layer's system-class registrars, so every program linking this library has them.
#pragma once

#include <cstddef>

#include "platform/core/types.h"
#include "platform/win/winuser.h"
#include "platform/app/afxmsg.h"

// ---- Window classes ---------------------------------------------------------------------------
#define WC_LISTVIEWA "SysListView32"
// The plain names in this header map to the "A" forms with no UNICODE switch, so class names,
// record texts and message texts are byte strings whatever the build settings are.
#define WC_LISTVIEW WC_LISTVIEWA
#define WC_TREEVIEWA "SysTreeView32"
#define WC_TREEVIEW WC_TREEVIEWA
#define WC_HEADERA "SysHeader32"
#define WC_HEADER WC_HEADERA
#define WC_TABCONTROLA "SysTabControl32"
#define WC_TABCONTROL WC_TABCONTROLA
#define UPDOWN_CLASSA "msctls_updown32"
#define UPDOWN_CLASS UPDOWN_CLASSA
#define TOOLTIPS_CLASSA "tooltips_class32"
#define TOOLTIPS_CLASS TOOLTIPS_CLASSA
#define PROGRESS_CLASSA "msctls_progress32"
#define PROGRESS_CLASS PROGRESS_CLASSA
#define TRACKBAR_CLASSA "msctls_trackbar32"
#define TRACKBAR_CLASS TRACKBAR_CLASSA
#define REBARCLASSNAMEA "ReBarWindow32"
#define REBARCLASSNAME REBARCLASSNAMEA
#define RICHEDIT_CLASSA "RichEdit20A"
#define RICHEDIT_CLASS RICHEDIT_CLASSA
// The W is part of the class string and says nothing about the text this library exchanges with
// the window: the box holds GBK bytes, like the other rich edit class.
#define MSFTEDIT_CLASS "RICHEDIT50W"

// ---- Initialisation ------------------------------------------------------------------------
struct tagINITCOMMONCONTROLSEX {
  DWORD dwSize;
  // A mask of ICC_ bits. InitCommonControlsEx does not look at it, so leaving a family out of the
  // mask does not keep its classes from being registered.
  DWORD dwICC;
};
typedef tagINITCOMMONCONTROLSEX INITCOMMONCONTROLSEX;
typedef INITCOMMONCONTROLSEX* LPINITCOMMONCONTROLSEX;
#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_HOTKEY_CLASS 0x00000040
#define ICC_ANIMATE_CLASS 0x00000080
// The union of the eight bits above it, 0x01 through 0x80, which add up to 0xFF. The families from
// 0x100 upward have to be named separately.
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_DATE_CLASSES 0x00000100
#define ICC_USEREX_CLASSES 0x00000200
#define ICC_COOL_CLASSES 0x00000400
#define ICC_INTERNET_CLASSES 0x00000800
#define ICC_PAGESCROLLER_CLASS 0x00001000
#define ICC_NATIVEFNTCTL_CLASS 0x00002000
#define ICC_STANDARD_CLASSES 0x00004000
#define ICC_LINK_CLASS 0x00008000

// Registers every common-control class (idempotent; also done at window-system start).
void InitCommonControls();
// Fails with FALSE and ERROR_INVALID_PARAMETER when picce is null or its dwSize differs from
// sizeof(INITCOMMONCONTROLSEX). Otherwise it does what InitCommonControls does and returns TRUE.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);

// ---- Common notification header and codes --------------------------------------------------
// NMHDR itself comes with the message-map records.
#define NM_FIRST (0U - 0U)
// Codes count down from an unsigned zero, where wrap-around is well defined: NM_CLICK is 0U - 2,
// or 0xFFFFFFFE with a 32-bit UINT. Keeping the U suffix makes the codes compare cleanly with the
// UINT code field that SendNotify fills.
#define NM_OUTOFMEMORY (NM_FIRST - 1)
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
// Unlike a plain event, this notification expects an answer: the receiver returns CDRF_ bits, and
// CustomDraw hands that value back to the control that is painting.
#define NM_CUSTOMDRAW (NM_FIRST - 12)
#define NM_HOVER (NM_FIRST - 13)
#define NM_NCHITTEST (NM_FIRST - 14)
#define NM_KEYDOWN (NM_FIRST - 15)
#define NM_RELEASEDCAPTURE (NM_FIRST - 16)
#define NM_SETCURSOR (NM_FIRST - 17)
#define NM_CHAR (NM_FIRST - 18)
#define NM_TOOLTIPSCREATED (NM_FIRST - 19)
#define NM_LDOWN (NM_FIRST - 20)
#define NM_RDOWN (NM_FIRST - 21)

// Each control counts down from its own base, so the blocks must not run into each other.
// LVN_GETINFOTIPA is 0U - 157, well short of HDN_FIRST at 0U - 300. The tightest pair is TBN_FIRST
// and UDN_FIRST, which leaves the toolbar 21 codes, 700 to 720.
#define LVN_FIRST (0U - 100U)
#define HDN_FIRST (0U - 300U)
#define TVN_FIRST (0U - 400U)
#define TTN_FIRST (0U - 520U)
#define TCN_FIRST (0U - 550U)
#define TBN_FIRST (0U - 700U)
#define UDN_FIRST (0U - 721U)
#define RBN_FIRST (0U - 831U)

// Generic control messages.
#define CCM_FIRST 0x2000
// These numbers lie above the per-class blocks that start at 0x1000, 0x1100, 0x1200 and 0x1300, so
// one value can mean the same thing to several control classes. PBM_SETBKCOLOR below is an alias
// of this message.
#define CCM_SETBKCOLOR (CCM_FIRST + 1)
#define CCM_SETCOLORSCHEME (CCM_FIRST + 2)
#define CCM_GETCOLORSCHEME (CCM_FIRST + 3)
#define CCM_GETDROPTARGET (CCM_FIRST + 4)
#define CCM_SETUNICODEFORMAT (CCM_FIRST + 5)
#define CCM_GETUNICODEFORMAT (CCM_FIRST + 6)
#define CCM_SETVERSION (CCM_FIRST + 7)
#define CCM_GETVERSION (CCM_FIRST + 8)

// Generic control styles (toolbar, rebar, status bar).
#define CCS_TOP 0x00000001L
#define CCS_NOMOVEY 0x00000002L
// Placement is a small number and not a set of independent bits: 3 is also CCS_TOP | CCS_NOMOVEY.
// Mask with 3 and compare for equality; testing the CCS_TOP bit alone would also match a
// bottom-aligned bar.
#define CCS_BOTTOM 0x00000003L
#define CCS_NORESIZE 0x00000004L
#define CCS_NOPARENTALIGN 0x00000008L
#define CCS_ADJUSTABLE 0x00000020L
#define CCS_NODIVIDER 0x00000040L
#define CCS_VERT 0x00000080L
// The vertical placements reuse the horizontal numbers under CCS_VERT, so left is 0x81 and right
// is 0x83. Code that looks at the low two bits must check CCS_VERT first to know which edge is
// meant.
#define CCS_LEFT (CCS_VERT | CCS_TOP)
#define CCS_RIGHT (CCS_VERT | CCS_BOTTOM)

// Shares its value with CLR_DEFAULT, so code receiving it has to tell from the context, such as
// the draw style in use, whether highlight or default colour is wanted.
#define CLR_HILIGHT CLR_DEFAULT

// An address with all bits set, used as a marker and not as text. It must be compared before the
// pointer is dereferenced or measured, as CallbackText::Set does; a null pointer is a separate
// case, which that method stores as an empty string.
#define LPSTR_TEXTCALLBACKA ((LPSTR)(LONG_PTR)-1)
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKA
// Markers share the int fields with real zero-based indices. -1 asks the parent for the image at
// display time, while -2 says there is none, so a test for "index < 0" alone would merge two
// different cases.
#define I_IMAGECALLBACK (-1)
#define I_IMAGENONE (-2)
#define I_CHILDRENCALLBACK (-1)

// ---- Custom draw -----------------------------------------------------------------------------
#define CDRF_DODEFAULT 0x00000000
// The answers are bits and can be combined: 0x12 reports a changed font and also asks for a
// post-paint notification. Zero, CDRF_DODEFAULT, means no request at all and is also what
// SendNotify returns when there is no receiver.
#define CDRF_NEWFONT 0x00000002
#define CDRF_SKIPDEFAULT 0x00000004
#define CDRF_DOERASE 0x00000008
#define CDRF_NOTIFYPOSTPAINT 0x00000010
#define CDRF_NOTIFYITEMDRAW 0x00000020
// Has the same value as CDRF_NOTIFYITEMDRAW. The draw stage being answered decides which one is
// meant: items when answering for the whole control, sub-items when answering for an item.
#define CDRF_NOTIFYSUBITEMDRAW 0x00000020
#define CDRF_NOTIFYPOSTERASE 0x00000040
#define CDRF_SKIPPOSTPAINT 0x00000100

#define CDDS_PREPAINT 0x00000001
#define CDDS_POSTPAINT 0x00000002
// The four base stages are consecutive numbers, not flags: 3 is pre-erase although it has the bits
// of both 1 and 2. Compare the whole stage for equality instead of testing single bits.
#define CDDS_PREERASE 0x00000003
#define CDDS_POSTERASE 0x00000004
#define CDDS_ITEM 0x00010000
// An item stage adds 0x10000 to a base stage, giving 0x10001 here, so a comparison with
// CDDS_PREPAINT does not match it.
#define CDDS_ITEMPREPAINT (CDDS_ITEM | CDDS_PREPAINT)
#define CDDS_ITEMPOSTPAINT (CDDS_ITEM | CDDS_POSTPAINT)
#define CDDS_ITEMPREERASE (CDDS_ITEM | CDDS_PREERASE)
#define CDDS_ITEMPOSTERASE (CDDS_ITEM | CDDS_POSTERASE)
// Combined with an item stage rather than used by itself: the pre-paint stage of a sub-item is
// CDDS_SUBITEM | CDDS_ITEMPREPAINT, which is 0x30001.
#define CDDS_SUBITEM 0x00020000

#define CDIS_SELECTED 0x0001
#define CDIS_GRAYED 0x0002
#define CDIS_DISABLED 0x0004
#define CDIS_CHECKED 0x0008
#define CDIS_FOCUS 0x0010
#define CDIS_DEFAULT 0x0020
#define CDIS_HOT 0x0040
#define CDIS_MARKED 0x0080
#define CDIS_INDETERMINATE 0x0100
#define CDIS_SHOWKEYBOARDCUES 0x0200

// hdr has to stay the first member. SendNotify passes the address of the NMHDR as lParam, and the
// receiver casts that address back to the full record after looking at the code.
struct tagNMCUSTOMDRAWINFO {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  // Its meaning depends on the sender: a list view puts an item index here, a tree view an
  // HTREEITEM, which is why the type is wide enough for a pointer.
  DWORD_PTR dwItemSpec;
  UINT uItemState;
  LPARAM lItemlParam;
};
typedef tagNMCUSTOMDRAWINFO NMCUSTOMDRAW;
typedef NMCUSTOMDRAW* LPNMCUSTOMDRAW;

// nmcd comes first so that a control can pass &nmcd to CustomDraw while the parent reads the
// larger record at the same address. The two colours travel both ways: the control presets them
// and the parent may overwrite them before the item is drawn.
struct tagNMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  int iSubItem;
};
typedef tagNMLVCUSTOMDRAW NMLVCUSTOMDRAW;
typedef NMLVCUSTOMDRAW* LPNMLVCUSTOMDRAW;

struct tagNMTVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  // Depth of the item in the tree, with 0 for a root item. It takes the place that iSubItem has in
  // the list view record, so the two records must not be mixed up even though their layouts match.
  int iLevel;
};
typedef tagNMTVCUSTOMDRAW NMTVCUSTOMDRAW;
typedef NMTVCUSTOMDRAW* LPNMTVCUSTOMDRAW;

struct tagNMTTCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  UINT uDrawFlags;  // DrawText flags the tooltip uses for its text
};
typedef tagNMTTCUSTOMDRAW NMTTCUSTOMDRAW;
typedef NMTTCUSTOMDRAW* LPNMTTCUSTOMDRAW;

// ---- Image lists ---------------------------------------------------------------------------------
#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
// The depth names carry the bits per pixel as their value: 0x10 is 16, 0x18 is 24, 0x20 is 32.
// Since 24 is 16 | 8, read the depth with the mask 0xFE and compare it; bit 0 belongs to ILC_MASK.
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
#define ILC_PALETTE 0x00000800
#define ILC_MIRROR 0x00002000

#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020
#define ILD_ROP 0x00000040
#define ILD_BLEND25 0x00000002
#define ILD_BLEND50 0x00000004
// Four bits of the draw style hold a one-based overlay number, with 0 meaning no overlay. That
// leaves room for 15 overlays at most.
#define ILD_OVERLAYMASK 0x00000F00
#define ILD_PRESERVEALPHA 0x00001000
#define ILD_SCALE 0x00002000
#define ILD_DPISCALE 0x00004000
// Selection and focus are other names for the two blend strengths. Testing for ILD_SELECTED
// therefore also matches a caller that asked for ILD_BLEND50 directly.
#define ILD_SELECTED ILD_BLEND50
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND ILD_BLEND50
// Moves an overlay number into the ILD_OVERLAYMASK bits: 1 gives 0x100 and 15 gives 0xF00. The
// macro does no range check, and 16 would give 0x1000, which is ILD_PRESERVEALPHA.
#define INDEXTOOVERLAYMASK(i) ((UINT)(i) << 8)
// Places a one-based state image number in bits 12 to 15, matching LVIS_STATEIMAGEMASK and
// TVIS_STATEIMAGEMASK. Number 2 becomes 0x2000; 0 means no state image; 16 falls outside the mask.
#define INDEXTOSTATEIMAGEMASK(i) ((UINT)(i) << 12)

#define ILS_NORMAL 0x00000000
#define ILS_GLOW 0x00000001
#define ILS_SHADOW 0x00000002
#define ILS_SATURATE 0x00000004
#define ILS_ALPHA 0x00000008

#define ILCF_MOVE 0x00000000
#define ILCF_SWAP 0x00000001

struct _IMAGEINFO {
  HBITMAP hbmImage;
  HBITMAP hbmMask;
  int Unused1;
  int Unused2;
  // Locates one image inside hbmImage. The bitmaps belong to the whole list and can hold many
  // images, so drawing from them without this rectangle would pick up the neighbours.
  RECT rcImage;
};
typedef _IMAGEINFO IMAGEINFO;
typedef IMAGEINFO* LPIMAGEINFO;

// Holds the arguments of ImageList_DrawEx in one record and adds a source offset (xBitmap,
// yBitmap), a raster operation, and the effect fields fState, Frame and crEffect. Clear the record
// before filling it so that the members not used hold zero.
struct _IMAGELISTDRAWPARAMS {
  DWORD cbSize;
  HIMAGELIST himl;
  int i;
  HDC hdcDst;
  int x;
  int y;
  int cx;
  int cy;
  int xBitmap;
  int yBitmap;
  COLORREF rgbBk;
  COLORREF rgbFg;
  UINT fStyle;
  DWORD dwRop;
  DWORD fState;
  DWORD Frame;
  COLORREF crEffect;
};
typedef _IMAGELISTDRAWPARAMS IMAGELISTDRAWPARAMS;
typedef IMAGELISTDRAWPARAMS* LPIMAGELISTDRAWPARAMS;

// A forward declaration is enough because the archive functions below take CArchive by reference;
// it spares users of this header the archive header.
class CArchive;

// The caller owns the returned list and releases it with ImageList_Destroy. The same goes for the
// lists returned by ImageList_Duplicate, ImageList_Merge and ImageList_LoadImageA.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST himl);
int ImageList_GetImageCount(HIMAGELIST himl);
BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount);
// Adds the images of a strip (width a multiple of the image width); returns the first index.
int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask);
// Takes a colour in place of the mask bitmap of ImageList_Add: the pixels of that colour become
// the transparent part.
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
// i = -1 appends; returns the index or -1.
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon);
inline int ImageList_AddIcon(HIMAGELIST himl, HICON hicon) { return ImageList_ReplaceIcon(himl, -1, hicon); }
BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask);
// i = -1 removes all.
BOOL ImageList_Remove(HIMAGELIST himl, int i);
inline BOOL ImageList_RemoveAll(HIMAGELIST himl) { return ImageList_Remove(himl, -1); }
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy);  // removes every image
COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk);
COLORREF ImageList_GetBkColor(HIMAGELIST himl);
BOOL ImageList_SetOverlayImage(HIMAGELIST himl, int iImage, int iOverlay);
BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT fStyle);
BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* pimldp);
HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags);
// The instance argument has no name because it is ignored. Flags of 0 mean ILD_NORMAL, and the
// resulting icon is the caller's to destroy.
inline HICON ImageList_ExtractIcon(HINSTANCE, HIMAGELIST himl, int i) { return ImageList_GetIcon(himl, i, 0); }
BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* pImageInfo);
BOOL ImageList_Copy(HIMAGELIST himlDst, int iDst, HIMAGELIST himlSrc, int iSrc, UINT uFlags);
HIMAGELIST ImageList_Duplicate(HIMAGELIST himl);
// A new list whose image is image i1 of the first list with image i2 of the second drawn over
// it (transparently) at offset (dx, dy); the size covers both.
HIMAGELIST ImageList_Merge(HIMAGELIST himl1, int i1, HIMAGELIST himl2, int i2, int dx, int dy);
// A bitmap resource cut into images of width cx; crMask (unless CLR_NONE) gives the mask.
HIMAGELIST ImageList_LoadImageA(HINSTANCE hi, LPCSTR lpbmp, int cx, int cGrow, COLORREF crMask, UINT uType,
                                UINT uFlags);
#define ImageList_LoadImage ImageList_LoadImageA
// Fixes the resource type to bitmap and the load flags to 0, so a caller that needs special load
// flags has to use ImageList_LoadImage itself.
#define ImageList_LoadBitmap(hi, lpbmp, cx, cGrow, crMask) \
  ImageList_LoadImageA(hi, lpbmp, cx, cGrow, crMask, 0 /*IMAGE_BITMAP*/, 0)

// Drag images: the image follows the cursor over the screen (drawn on a topmost layered
// popup that never takes activation). Coordinates of DragEnter/DragMove are relative to the
// lock window's top-left corner (the screen with a null window).
BOOL ImageList_BeginDrag(HIMAGELIST himlTrack, int iTrack, int dxHotspot, int dyHotspot);
// Closes the sequence opened by ImageList_BeginDrag. The usual order is BeginDrag, DragEnter, a
// DragMove for each mouse move, DragLeave, EndDrag; DragShowNolock hides and shows the image in
// between while the window below is updated.
void ImageList_EndDrag();
BOOL ImageList_DragEnter(HWND hwndLock, int x, int y);
BOOL ImageList_DragLeave(HWND hwndLock);
BOOL ImageList_DragMove(int x, int y);
BOOL ImageList_DragShowNolock(BOOL fShow);
BOOL ImageList_SetDragCursorImage(HIMAGELIST himlDrag, int iDrag, int dxHotspot, int dyHotspot);
HIMAGELIST ImageList_GetDragImage(POINT* ppt, POINT* pptHotspot);
// The popup window that shows the drag image (null while no drag image is shown); for tests.
HWND ImageList_DragWindow();

// Archive form of an image list: size, flags, count, background, then colour and mask pixels
// (little-endian, field by field). Read returns null on a malformed stream.
BOOL ImageList_Write(HIMAGELIST himl, CArchive& ar);
// A successful read produces a new list that the caller owns. The archive must stand exactly where
// ImageList_Write began, because the fields follow each other without names.
HIMAGELIST ImageList_Read(CArchive& ar);

// ---- List view ------------------------------------------------------------------------------------
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
// The view type is a two-bit number: LVS_LIST (3) contains the bits of both LVS_REPORT and
// LVS_SMALLICON. Test with (style & LVS_TYPEMASK) == LVS_REPORT; testing the bit alone would also
// accept a list in LVS_LIST view.
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDRAWFIXED 0x0400
// Zero, so it cannot be tested as a bit. Top alignment is the absence of LVS_ALIGNLEFT.
#define LVS_ALIGNTOP 0x0000
#define LVS_ALIGNLEFT 0x0800
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

// Extended styles live in a number space of their own and travel through
// LVM_SETEXTENDEDLISTVIEWSTYLE. Put into the window style they would mean something else:
// LVS_EX_CHECKBOXES has the same value, 4, as LVS_SINGLESEL.
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040
#define LVS_EX_TWOCLICKACTIVATE 0x00000080
#define LVS_EX_FLATSB 0x00000100
#define LVS_EX_INFOTIP 0x00000400
#define LVS_EX_LABELTIP 0x00004000
#define LVS_EX_BORDERSELECT 0x00008000
#define LVS_EX_DOUBLEBUFFER 0x00010000

#define LVM_FIRST 0x1000
// List view, tree view, header and tab messages get blocks that start 0x100 apart, at 0x1000,
// 0x1100, 0x1200 and 0x1300. The highest one here, LVM_SORTITEMSEX, is 0x1051, so it stays clear
// of the tree view's block.
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEMA (LVM_FIRST + 5)
#define LVM_SETITEMA (LVM_FIRST + 6)
#define LVM_INSERTITEMA (LVM_FIRST + 7)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETCALLBACKMASK (LVM_FIRST + 10)
#define LVM_SETCALLBACKMASK (LVM_FIRST + 11)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_FINDITEMA (LVM_FIRST + 13)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_SETITEMPOSITION (LVM_FIRST + 15)
#define LVM_GETITEMPOSITION (LVM_FIRST + 16)
#define LVM_GETSTRINGWIDTHA (LVM_FIRST + 17)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_SCROLL (LVM_FIRST + 20)
#define LVM_REDRAWITEMS (LVM_FIRST + 21)
#define LVM_ARRANGE (LVM_FIRST + 22)
#define LVM_EDITLABELA (LVM_FIRST + 23)
#define LVM_GETEDITCONTROL (LVM_FIRST + 24)
#define LVM_GETCOLUMNA (LVM_FIRST + 25)
#define LVM_SETCOLUMNA (LVM_FIRST + 26)
#define LVM_INSERTCOLUMNA (LVM_FIRST + 27)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETHEADER (LVM_FIRST + 31)
// Offset 32 is passed over. The numbers are fixed values shared by sender and control, so a gap
// must stay a gap and later messages must not be renumbered to close it.
#define LVM_CREATEDRAGIMAGE (LVM_FIRST + 33)
#define LVM_GETVIEWRECT (LVM_FIRST + 34)
#define LVM_GETTEXTCOLOR (LVM_FIRST + 35)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_GETTEXTBKCOLOR (LVM_FIRST + 37)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_GETORIGIN (LVM_FIRST + 41)
#define LVM_UPDATE (LVM_FIRST + 42)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_GETITEMTEXTA (LVM_FIRST + 45)
#define LVM_SETITEMTEXTA (LVM_FIRST + 46)
#define LVM_SETITEMCOUNT (LVM_FIRST + 47)
#define LVM_SORTITEMS (LVM_FIRST + 48)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_GETITEMSPACING (LVM_FIRST + 51)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT (LVM_FIRST + 56)
#define LVM_SUBITEMHITTEST (LVM_FIRST + 57)
#define LVM_SETCOLUMNORDERARRAY (LVM_FIRST + 58)
#define LVM_GETCOLUMNORDERARRAY (LVM_FIRST + 59)
#define LVM_SETHOTITEM (LVM_FIRST + 60)
#define LVM_GETHOTITEM (LVM_FIRST + 61)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)
#define LVM_SORTITEMSEX (LVM_FIRST + 81)
#define LVM_GETITEM LVM_GETITEMA
#define LVM_SETITEM LVM_SETITEMA
#define LVM_INSERTITEM LVM_INSERTITEMA
#define LVM_FINDITEM LVM_FINDITEMA
#define LVM_GETSTRINGWIDTH LVM_GETSTRINGWIDTHA
#define LVM_EDITLABEL LVM_EDITLABELA
#define LVM_GETCOLUMN LVM_GETCOLUMNA
#define LVM_SETCOLUMN LVM_SETCOLUMNA
#define LVM_INSERTCOLUMN LVM_INSERTCOLUMNA
#define LVM_GETITEMTEXT LVM_GETITEMTEXTA
#define LVM_SETITEMTEXT LVM_SETITEMTEXTA

#define LVIF_TEXT 0x0001
// The LVIF_ bits in LVITEMA::mask say which members take part in a call. A member whose bit is
// missing is not to be relied on, even if it holds a value.
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010
#define LVIF_NORECOMPUTE 0x0800
#define LVIF_DI_SETITEM 0x1000

#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_ACTIVATING 0x0020
// The state word packs three things: flags in the low byte, the overlay number in bits 8 to 11 and
// the state image number in bits 12 to 15. A selected item with overlay 1 and state image 2 has
// 0x2102.
#define LVIS_OVERLAYMASK 0x0F00
#define LVIS_STATEIMAGEMASK 0xF000

#define LVNI_ALL 0x0000
// The four state filters have the same values as the LVIS_ flags from FOCUSED to DROPHILITED, so
// they can be matched against an item's state directly. The direction bits start at 0x0100,
// outside that range, and can be combined with them.
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_CUT 0x0004
#define LVNI_DROPHILITED 0x0008
#define LVNI_ABOVE 0x0100
#define LVNI_BELOW 0x0200
#define LVNI_TOLEFT 0x0400
#define LVNI_TORIGHT 0x0800

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCF_IMAGE 0x0010
#define LVCF_ORDER 0x0020

#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
// Alignment takes two bits and is read through this mask, since left is 0. A fmt of 0x0802 is a
// centred column (0x0802 & 3 is 2) that also has an image.
#define LVCFMT_JUSTIFYMASK 0x0003
#define LVCFMT_IMAGE 0x0800
#define LVCFMT_BITMAP_ON_RIGHT 0x1000
#define LVCFMT_COL_HAS_IMAGES 0x8000

#define LVIR_BOUNDS 0
// A selector from 0 to 3, not a bit set. For LVM_GETITEMRECT the caller stores it in the left
// member of the RECT, which the answer then overwrites, so it must be set again before each call.
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3

#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
// Has the same value as LVHT_ONITEMSTATEICON, so the flag alone does not separate a hit on the
// state icon from a point above the client area. Look at iItem too: it is -1 when no item was hit.
#define LVHT_ABOVE 0x0008
#define LVHT_BELOW 0x0010
#define LVHT_TORIGHT 0x0020
#define LVHT_TOLEFT 0x0040

// Negative numbers stand in the width argument of LVM_SETCOLUMNWIDTH for automatic sizing, so they
// must be recognised before the value is treated as pixels. -1 fits the items' text and -2 takes
// the header text into account as well.
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)

#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

#define LVFI_PARAM 0x0001
#define LVFI_STRING 0x0002
#define LVFI_PARTIAL 0x0008
#define LVFI_WRAP 0x0020
#define LVFI_NEARESTXY 0x0040

#define LVA_DEFAULT 0x0000
#define LVA_ALIGNLEFT 0x0001
#define LVA_ALIGNTOP 0x0002
#define LVA_SNAPTOGRID 0x0005

#define LVKF_ALT 0x0001
#define LVKF_CONTROL 0x0002
#define LVKF_SHIFT 0x0004

// Sent before the change, so the parent can refuse it by returning TRUE. LVN_ITEMCHANGED comes
// after the fact and its answer cannot undo anything.
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_BEGINLABELEDITA (LVN_FIRST - 5)
#define LVN_ENDLABELEDITA (LVN_FIRST - 6)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_BEGINDRAG (LVN_FIRST - 9)
#define LVN_BEGINRDRAG (LVN_FIRST - 11)
#define LVN_ITEMACTIVATE (LVN_FIRST - 14)
#define LVN_HOTTRACK (LVN_FIRST - 21)
// The other half of the callback markers: for an item stored with LPSTR_TEXTCALLBACK or
// I_IMAGECALLBACK the control asks the parent through this code. The value is 0U - 150.
#define LVN_GETDISPINFOA (LVN_FIRST - 50)
#define LVN_SETDISPINFOA (LVN_FIRST - 51)
#define LVN_KEYDOWN (LVN_FIRST - 55)
#define LVN_GETINFOTIPA (LVN_FIRST - 57)
#define LVN_BEGINLABELEDIT LVN_BEGINLABELEDITA
#define LVN_ENDLABELEDIT LVN_ENDLABELEDITA
#define LVN_GETDISPINFO LVN_GETDISPINFOA
#define LVN_SETDISPINFO LVN_SETDISPINFOA

struct tagLVITEMA {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  // Selects the bits of state that a set operation changes; the others keep their value. To
  // deselect an item without touching its focus, pass state 0 with stateMask LVIS_SELECTED.
  UINT stateMask;
  LPSTR pszText;
  // Capacity of pszText in bytes, terminator included, when text is being fetched. When text is
  // being set, the terminator ends the string and this member is not needed.
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};
typedef tagLVITEMA LVITEMA;
typedef LVITEMA LVITEM;
typedef LVITEMA* LPLVITEMA;
typedef LVITEMA* LPLVITEM;
typedef LVITEMA LV_ITEM;

struct tagLVCOLUMNA {
  UINT mask;
  int fmt;
  int cx;
  LPSTR pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  // Display position counted from the left, which differs from the column index once columns have
  // been dragged. iSubItem ties the column to the item data and stays unaffected by such a move.
  int iOrder;
};
typedef tagLVCOLUMNA LVCOLUMNA;
typedef LVCOLUMNA LVCOLUMN;
typedef LVCOLUMNA* LPLVCOLUMNA;
typedef LVCOLUMNA* LPLVCOLUMN;
typedef LVCOLUMNA LV_COLUMN;

struct tagNMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;  // LVIF_ bits of what changed
  POINT ptAction;
  LPARAM lParam;
};
typedef tagNMLISTVIEW NMLISTVIEW;
typedef NMLISTVIEW* LPNMLISTVIEW;
typedef NMLISTVIEW NM_LISTVIEW;

// Repeats the members of NMLISTVIEW in the same order and adds uKeyFlags at the end, so a handler
// that knows just the shorter record can still read the common part. New members must go after the
// existing ones.
struct tagNMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;  // LVKF_ bits
};
typedef tagNMITEMACTIVATE NMITEMACTIVATE;
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;

struct tagLVDISPINFO {
  NMHDR hdr;
  // Works in both directions: item.mask names what the control wants for LVN_GETDISPINFO, and the
  // parent fills those members in. For LVN_SETDISPINFO the same member carries data to the parent.
  LVITEMA item;
};
typedef tagLVDISPINFO NMLVDISPINFOA;
typedef NMLVDISPINFOA NMLVDISPINFO;
typedef NMLVDISPINFOA LV_DISPINFO;

struct tagLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
typedef tagLVKEYDOWN NMLVKEYDOWN;
typedef NMLVKEYDOWN* LPNMLVKEYDOWN;
typedef NMLVKEYDOWN LV_KEYDOWN;

struct tagLVHITTESTINFO {
  // Input, in client coordinates. The members after it are results, so the caller sets the point
  // and reads the rest after the message returns.
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};
typedef tagLVHITTESTINFO LVHITTESTINFO;
typedef LVHITTESTINFO* LPLVHITTESTINFO;

struct tagLVFINDINFOA {
  UINT flags;
  LPCSTR psz;
  LPARAM lParam;
  POINT pt;
  UINT vkDirection;
};
typedef tagLVFINDINFOA LVFINDINFOA;
typedef LVFINDINFOA LVFINDINFO;

// Returns a negative, zero or positive number for first before, equal to or after second. The
// third argument is the value passed with the sort message. The result must be consistent for
// swapped arguments, or the final order is undefined.
typedef int(CALLBACK* PFNLVCOMPARE)(LPARAM, LPARAM, LPARAM);

// ---- Header -----------------------------------------------------------------------------------------
#define HDS_HORZ 0x0000
#define HDS_BUTTONS 0x0002
#define HDS_HOTTRACK 0x0004
#define HDS_HIDDEN 0x0008
#define HDS_DRAGDROP 0x0040
#define HDS_FULLDRAG 0x0080
#define HDS_FLAT 0x0200

#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define HDM_INSERTITEMA (HDM_FIRST + 1)
#define HDM_DELETEITEM (HDM_FIRST + 2)
#define HDM_GETITEMA (HDM_FIRST + 3)
#define HDM_SETITEMA (HDM_FIRST + 4)
#define HDM_LAYOUT (HDM_FIRST + 5)
#define HDM_HITTEST (HDM_FIRST + 6)
#define HDM_GETITEMRECT (HDM_FIRST + 7)
#define HDM_SETIMAGELIST (HDM_FIRST + 8)
#define HDM_GETIMAGELIST (HDM_FIRST + 9)
#define HDM_ORDERTOINDEX (HDM_FIRST + 15)
#define HDM_GETORDERARRAY (HDM_FIRST + 17)
#define HDM_SETORDERARRAY (HDM_FIRST + 18)
#define HDM_INSERTITEM HDM_INSERTITEMA
#define HDM_GETITEM HDM_GETITEMA
#define HDM_SETITEM HDM_SETITEMA

#define HDI_WIDTH 0x0001
// Same bit as HDI_WIDTH because both refer to the one cxy member; whether it is a width or a
// height depends on the direction of the header.
#define HDI_HEIGHT HDI_WIDTH
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDI_BITMAP 0x0010
#define HDI_IMAGE 0x0020
#define HDI_DI_SETITEM 0x0040
#define HDI_ORDER 0x0080

#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
// The low two bits of fmt hold the alignment. Left is 0, so (fmt & HDF_JUSTIFYMASK) == HDF_LEFT is
// the way to test it, and a new alignment is set after clearing both bits.
#define HDF_JUSTIFYMASK 0x0003
#define HDF_RTLREADING 0x0004
#define HDF_SORTDOWN 0x0200
#define HDF_SORTUP 0x0400
#define HDF_IMAGE 0x0800
#define HDF_BITMAP_ON_RIGHT 0x1000
#define HDF_BITMAP 0x2000
#define HDF_STRING 0x4000
#define HDF_OWNERDRAW 0x8000

#define HHT_NOWHERE 0x0001
#define HHT_ONHEADER 0x0002
#define HHT_ONDIVIDER 0x0004
#define HHT_ONDIVOPEN 0x0008
// Here the codes for points outside the control have bits of their own, unlike LVHT_ABOVE, which
// coincides with an item code. They can be combined, for example above and to the right as 0x0500.
#define HHT_ABOVE 0x0100
#define HHT_BELOW 0x0200
#define HHT_TORIGHT 0x0400
#define HHT_TOLEFT 0x0800

#define HDN_ITEMCHANGINGA (HDN_FIRST - 0)
#define HDN_ITEMCHANGEDA (HDN_FIRST - 1)
#define HDN_ITEMCLICKA (HDN_FIRST - 2)
#define HDN_ITEMDBLCLICKA (HDN_FIRST - 3)
#define HDN_DIVIDERDBLCLICKA (HDN_FIRST - 5)
#define HDN_BEGINTRACKA (HDN_FIRST - 6)
#define HDN_ENDTRACKA (HDN_FIRST - 7)
#define HDN_TRACKA (HDN_FIRST - 8)
#define HDN_GETDISPINFOA (HDN_FIRST - 9)
#define HDN_BEGINDRAG (HDN_FIRST - 10)
#define HDN_ENDDRAG (HDN_FIRST - 11)
#define HDN_ITEMCHANGING HDN_ITEMCHANGINGA
#define HDN_ITEMCHANGED HDN_ITEMCHANGEDA
#define HDN_ITEMCLICK HDN_ITEMCLICKA
#define HDN_ITEMDBLCLICK HDN_ITEMDBLCLICKA
#define HDN_DIVIDERDBLCLICK HDN_DIVIDERDBLCLICKA
#define HDN_BEGINTRACK HDN_BEGINTRACKA
#define HDN_ENDTRACK HDN_ENDTRACKA
#define HDN_TRACK HDN_TRACKA

struct _HD_ITEMA {
  UINT mask;
  int cxy;
  LPSTR pszText;
  HBITMAP hbm;
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  int iOrder;
};
typedef _HD_ITEMA HDITEMA;
typedef HDITEMA HDITEM;
typedef HDITEMA* LPHDITEMA;
typedef HDITEMA* LPHDITEM;
typedef HDITEMA HD_ITEM;

// Carries two pointers supplied by the caller of HDM_LAYOUT. *prc starts as the space available
// and comes back without the strip the header takes; *pwpos receives the position for the header
// window. Both targets must outlive the call.
struct _HD_LAYOUT {
  RECT* prc;
  WINDOWPOS* pwpos;
};
typedef _HD_LAYOUT HDLAYOUT;
typedef HDLAYOUT* LPHDLAYOUT;
typedef HDLAYOUT HD_LAYOUT;

struct _HD_HITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
};
typedef _HD_HITTESTINFO HDHITTESTINFO;
typedef HDHITTESTINFO* LPHDHITTESTINFO;
typedef HDHITTESTINFO HD_HITTESTINFO;

struct tagNMHEADERA {
  NMHDR hdr;
  int iItem;
  int iButton;
  // A pointer, where the list view's records embed the item. It is valid just while the
  // notification is being handled, so a parent that needs the data later must copy it.
  HDITEMA* pitem;
};
typedef tagNMHEADERA NMHEADERA;
typedef NMHEADERA NMHEADER;
typedef NMHEADERA* LPNMHEADER;
typedef NMHEADERA HD_NOTIFY;

// ---- Tree view ---------------------------------------------------------------------------------
struct _TREEITEM;
// _TREEITEM is declared but not defined here, so users of this header can store and compare
// handles but cannot dereference them. That also lets the TVI_ markers share the type without
// being addresses of items.
typedef _TREEITEM* HTREEITEM;

#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_RTLREADING 0x0040
#define TVS_NOTOOLTIPS 0x0080
#define TVS_CHECKBOXES 0x0100
#define TVS_TRACKSELECT 0x0200
#define TVS_SINGLEEXPAND 0x0400
#define TVS_INFOTIP 0x0800
#define TVS_FULLROWSELECT 0x1000
#define TVS_NOSCROLL 0x2000
#define TVS_NONEVENHEIGHT 0x4000
#define TVS_NOHSCROLL 0x8000

#define TV_FIRST 0x1100
#define TVM_INSERTITEMA (TV_FIRST + 0)
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_SETINDENT (TV_FIRST + 7)
#define TVM_GETIMAGELIST (TV_FIRST + 8)
#define TVM_SETIMAGELIST (TV_FIRST + 9)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETITEMA (TV_FIRST + 12)
#define TVM_SETITEMA (TV_FIRST + 13)
#define TVM_EDITLABELA (TV_FIRST + 14)
#define TVM_GETEDITCONTROL (TV_FIRST + 15)
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_CREATEDRAGIMAGE (TV_FIRST + 18)
#define TVM_SORTCHILDREN (TV_FIRST + 19)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_SORTCHILDRENCB (TV_FIRST + 21)
#define TVM_ENDEDITLABELNOW (TV_FIRST + 22)
#define TVM_SETITEMHEIGHT (TV_FIRST + 27)
#define TVM_GETITEMHEIGHT (TV_FIRST + 28)
#define TVM_SETBKCOLOR (TV_FIRST + 29)
#define TVM_SETTEXTCOLOR (TV_FIRST + 30)
#define TVM_GETBKCOLOR (TV_FIRST + 31)
#define TVM_GETTEXTCOLOR (TV_FIRST + 32)
#define TVM_GETITEMSTATE (TV_FIRST + 39)
#define TVM_INSERTITEM TVM_INSERTITEMA
#define TVM_GETITEM TVM_GETITEMA
#define TVM_SETITEM TVM_SETITEMA
#define TVM_EDITLABEL TVM_EDITLABELA

#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
// Goes with the iIntegral member, which exists in TVITEMEXA and not in TVITEMA. Setting this bit
// on the shorter record would make a reader look past its end.
#define TVIF_INTEGRAL 0x0080
#define TVIF_DI_SETITEM 0x1000

#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
// Separate from TVIS_EXPANDED: collapsing clears that flag but leaves this one, so a parent can
// fill in children at the first expansion and skip the work later.
#define TVIS_EXPANDEDONCE 0x0040
#define TVIS_EXPANDPARTIAL 0x0080
#define TVIS_OVERLAYMASK 0x0F00
#define TVIS_STATEIMAGEMASK 0xF000
#define TVIS_USERMASK 0xF000

// The four markers are small negative numbers turned into handles, from -0x10000 to -0x0FFFD, and
// name a place rather than an item. Check for them before following a handle, since none of them
// points to an item.
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)

#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
// Collapse is 1 and expand is 2, so toggle, 3, has both bits. Compare the low two bits as a
// number; TVE_EXPANDPARTIAL and TVE_COLLAPSERESET are modifiers that are added to the matching
// basic action.
#define TVE_TOGGLE 0x0003
#define TVE_EXPANDPARTIAL 0x4000
#define TVE_COLLAPSERESET 0x8000

#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
// Unlike the relations above, this names a role, the selected item. TVM_GETNEXTITEM reads it and
// TVM_SELECTITEM sets it, and TVGN_DROPHILITE and TVGN_FIRSTVISIBLE work in the same two ways.
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A

#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

#define TVSIL_NORMAL 0
#define TVSIL_STATE 2

#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ONITEMSTATEICON 0x0040
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)
#define TVHT_ABOVE 0x0100
#define TVHT_BELOW 0x0200
#define TVHT_TORIGHT 0x0400
#define TVHT_TOLEFT 0x0800

// The parent can veto this one by returning TRUE, as the selection has not moved yet. The tree
// view's codes start at base minus 1, while the list view's and header's start at the base itself.
#define TVN_SELCHANGINGA (TVN_FIRST - 1)
#define TVN_SELCHANGEDA (TVN_FIRST - 2)
#define TVN_GETDISPINFOA (TVN_FIRST - 3)
#define TVN_SETDISPINFOA (TVN_FIRST - 4)
#define TVN_ITEMEXPANDINGA (TVN_FIRST - 5)
#define TVN_ITEMEXPANDEDA (TVN_FIRST - 6)
#define TVN_BEGINDRAGA (TVN_FIRST - 7)
#define TVN_BEGINRDRAGA (TVN_FIRST - 8)
#define TVN_DELETEITEMA (TVN_FIRST - 9)
#define TVN_BEGINLABELEDITA (TVN_FIRST - 10)
#define TVN_ENDLABELEDITA (TVN_FIRST - 11)
#define TVN_KEYDOWN (TVN_FIRST - 12)
#define TVN_SELCHANGING TVN_SELCHANGINGA
#define TVN_SELCHANGED TVN_SELCHANGEDA
#define TVN_GETDISPINFO TVN_GETDISPINFOA
#define TVN_SETDISPINFO TVN_SETDISPINFOA
#define TVN_ITEMEXPANDING TVN_ITEMEXPANDINGA
#define TVN_ITEMEXPANDED TVN_ITEMEXPANDEDA
#define TVN_BEGINDRAG TVN_BEGINDRAGA
#define TVN_BEGINRDRAG TVN_BEGINRDRAGA
#define TVN_DELETEITEM TVN_DELETEITEMA
#define TVN_BEGINLABELEDIT TVN_BEGINLABELEDITA
#define TVN_ENDLABELEDIT TVN_ENDLABELEDITA

struct tagTVITEMA {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  // 0 means no children, 1 means there are some, and I_CHILDRENCALLBACK (-1) leaves the question
  // to the parent. It can be 1 before children are inserted, which shows the button for a branch
  // that is filled on demand.
  int cChildren;
  LPARAM lParam;
};
typedef tagTVITEMA TVITEMA;
typedef TVITEMA TVITEM;
typedef TVITEMA* LPTVITEMA;
typedef TVITEMA* LPTVITEM;
typedef TVITEMA TV_ITEM;

// Repeats the ten members of TVITEMA in the same order and appends iIntegral, so code written for
// the shorter record can read the front of this one. Adding a member before iIntegral in just one
// of the two would break that.
struct tagTVITEMEXA {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
  int iIntegral;
};
typedef tagTVITEMEXA TVITEMEXA;
typedef TVITEMEXA TVITEMEX;

struct tagTVINSERTSTRUCTA {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  // Both views begin at the same address and share their leading members, so a caller may fill
  // either one. iIntegral counts if the mask has TVIF_INTEGRAL.
  union {
    TVITEMEXA itemex;
    TVITEMA item;
  };
};
typedef tagTVINSERTSTRUCTA TVINSERTSTRUCTA;
typedef TVINSERTSTRUCTA TVINSERTSTRUCT;
typedef TVINSERTSTRUCTA* LPTVINSERTSTRUCTA;
typedef TVINSERTSTRUCTA* LPTVINSERTSTRUCT;
typedef TVINSERTSTRUCTA TV_INSERTSTRUCT;

struct tagNMTREEVIEWA {
  NMHDR hdr;
  UINT action;  // TVC_ for selection, TVE_ for expansion
  // For a selection change this is the item losing the selection and itemNew the one gaining it.
  // With an expansion or a drag, itemNew is the item concerned, so handlers of those should look
  // there.
  TVITEMA itemOld;
  TVITEMA itemNew;
  POINT ptDrag;
};
typedef tagNMTREEVIEWA NMTREEVIEWA;
typedef NMTREEVIEWA NMTREEVIEW;
typedef NMTREEVIEWA* LPNMTREEVIEWA;
typedef NMTREEVIEWA* LPNMTREEVIEW;
typedef NMTREEVIEWA NM_TREEVIEW;

struct tagTVDISPINFOA {
  NMHDR hdr;
  TVITEMA item;
};
typedef tagTVDISPINFOA NMTVDISPINFOA;
typedef NMTVDISPINFOA NMTVDISPINFO;
typedef NMTVDISPINFOA TV_DISPINFO;

struct tagTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
typedef tagTVKEYDOWN NMTVKEYDOWN;
typedef NMTVKEYDOWN TV_KEYDOWN;

struct tagTVHITTESTINFO {
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
};
typedef tagTVHITTESTINFO TVHITTESTINFO;
typedef TVHITTESTINFO* LPTVHITTESTINFO;
typedef TVHITTESTINFO TV_HITTESTINFO;

typedef int(CALLBACK* PFNTVCOMPARE)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
struct tagTVSORTCB {
  // The item whose direct children are sorted. The comparison receives the lParam values of two
  // children, not their handles, so those values must be enough to decide the order.
  HTREEITEM hParent;
  PFNTVCOMPARE lpfnCompare;
  LPARAM lParam;
};
typedef tagTVSORTCB TVSORTCB;
typedef TVSORTCB* LPTVSORTCB;

// ---- Tab control ------------------------------------------------------------------------------------
#define TCS_SCROLLOPPOSITE 0x0001
#define TCS_BOTTOM 0x0002
// Shares its value with TCS_BOTTOM. TCS_VERTICAL decides the reading: 0x0002 alone puts the tabs
// at the bottom, 0x0082 puts them on the right.
#define TCS_RIGHT 0x0002
#define TCS_MULTISELECT 0x0004
#define TCS_FLATBUTTONS 0x0008
#define TCS_FORCEICONLEFT 0x0010
#define TCS_FORCELABELLEFT 0x0020
#define TCS_HOTTRACK 0x0040
#define TCS_VERTICAL 0x0080
// TCS_TABS, TCS_SINGLELINE and TCS_RIGHTJUSTIFY are zero and name defaults. Test for the opposite
// bit instead, since (style & TCS_TABS) is 0 for every style.
#define TCS_TABS 0x0000
#define TCS_BUTTONS 0x0100
#define TCS_SINGLELINE 0x0000
#define TCS_MULTILINE 0x0200
#define TCS_RIGHTJUSTIFY 0x0000
#define TCS_FIXEDWIDTH 0x0400
#define TCS_RAGGEDRIGHT 0x0800
#define TCS_FOCUSONBUTTONDOWN 0x1000
#define TCS_OWNERDRAWFIXED 0x2000
#define TCS_TOOLTIPS 0x4000
#define TCS_FOCUSNEVER 0x8000

#define TCM_FIRST 0x1300
#define TCM_GETIMAGELIST (TCM_FIRST + 2)
#define TCM_SETIMAGELIST (TCM_FIRST + 3)
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMA (TCM_FIRST + 5)
#define TCM_SETITEMA (TCM_FIRST + 6)
#define TCM_INSERTITEMA (TCM_FIRST + 7)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_SETITEMEXTRA (TCM_FIRST + 14)
// Converts in both directions, chosen by wParam: TRUE turns a wanted display area into the window
// rectangle that encloses it, FALSE turns a window rectangle into the display area left beside the
// tabs.
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_SETITEMSIZE (TCM_FIRST + 41)
#define TCM_REMOVEIMAGE (TCM_FIRST + 42)
#define TCM_SETPADDING (TCM_FIRST + 43)
#define TCM_GETROWCOUNT (TCM_FIRST + 44)
#define TCM_GETTOOLTIPS (TCM_FIRST + 45)
#define TCM_SETTOOLTIPS (TCM_FIRST + 46)
#define TCM_GETCURFOCUS (TCM_FIRST + 47)
#define TCM_SETCURFOCUS (TCM_FIRST + 48)
#define TCM_SETMINTABWIDTH (TCM_FIRST + 49)
#define TCM_DESELECTALL (TCM_FIRST + 50)
#define TCM_HIGHLIGHTITEM (TCM_FIRST + 51)
#define TCM_GETITEM TCM_GETITEMA
#define TCM_SETITEM TCM_SETITEMA
#define TCM_INSERTITEM TCM_INSERTITEMA

#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_RTLREADING 0x0004
#define TCIF_PARAM 0x0008
#define TCIF_STATE 0x0010

#define TCIS_BUTTONPRESSED 0x0001
#define TCIS_HIGHLIGHTED 0x0002

#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMICON 0x0002
#define TCHT_ONITEMLABEL 0x0004
#define TCHT_ONITEM (TCHT_ONITEMICON | TCHT_ONITEMLABEL)

#define TCN_KEYDOWN (TCN_FIRST - 0)
#define TCN_SELCHANGE (TCN_FIRST - 1)
// Comes before the switch, while TCM_GETCURSEL still gives the old tab, and returning TRUE keeps
// that tab. At TCN_SELCHANGE the new tab is already current, so this is the place to save or check
// the page being left.
#define TCN_SELCHANGING (TCN_FIRST - 2)
#define TCN_FOCUSCHANGE (TCN_FIRST - 4)

struct tagTCITEMA {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
typedef tagTCITEMA TCITEMA;
typedef TCITEMA TCITEM;
typedef TCITEMA* LPTCITEMA;
typedef TCITEMA* LPTCITEM;
typedef TCITEMA TC_ITEM;

struct tagTCHITTESTINFO {
  POINT pt;
  UINT flags;
};
typedef tagTCHITTESTINFO TCHITTESTINFO;
typedef TCHITTESTINFO* LPTCHITTESTINFO;
typedef TCHITTESTINFO TC_HITTESTINFO;

struct tagTCKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
typedef tagTCKEYDOWN NMTCKEYDOWN;

// ---- Up-down ------------------------------------------------------------------------------------
#define UD_MAXVAL 0x7fff
// The limits are symmetric, -32767 to 32767, so a limit fits in a signed 16-bit half of the lParam
// that UDM_SETRANGE packs. Wider ranges need UDM_SETRANGE32.
#define UD_MINVAL (-UD_MAXVAL)

#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UDS_HOTTRACK 0x0100

#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETACCEL (WM_USER + 107)
#define UDM_GETACCEL (WM_USER + 108)
#define UDM_SETBASE (WM_USER + 109)
#define UDM_GETBASE (WM_USER + 110)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
// The 32-bit messages exist beside the 16-bit ones because a packed position is cut to its low 16
// bits: 70000 would arrive as 4464. Use the same width for setting and reading.
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)

#define UDN_DELTAPOS (UDN_FIRST - 1)

struct _UDACCEL {
  UINT nSec;  // seconds of holding after which this increment applies
  UINT nInc;
};
typedef _UDACCEL UDACCEL;
typedef UDACCEL* LPUDACCEL;

struct _NM_UPDOWN {
  NMHDR hdr;
  int iPos;
  // The change about to be applied to iPos. The parent may alter it to get another step, or return
  // nonzero to stop the change.
  int iDelta;
};
typedef _NM_UPDOWN NMUPDOWN;
typedef NMUPDOWN* LPNMUPDOWN;
typedef NMUPDOWN NM_UPDOWN;

// nUpper comes before nLower, the reverse of the order in UDM_SETRANGE32, where wParam is the
// lower limit. Swapping the two is not an error to the compiler and makes the arrows count the
// other way.
HWND CreateUpDownControl(DWORD dwStyle, int x, int y, int cx, int cy, HWND hParent, int nID, HINSTANCE hInst,
                         HWND hBuddy, int nUpper, int nLower, int nPos);

// ---- Tooltip ------------------------------------------------------------------------------------
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTS_NOANIMATE 0x10
#define TTS_NOFADE 0x20
#define TTS_BALLOON 0x40
#define TTS_CLOSE 0x80

// States that uId holds a window handle rather than a number. The tool is then the whole of that
// window, and rect is not used to find it.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100
#define TTF_PARSELINKS 0x1000
#define TTF_DI_SETITEM 0x8000

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

#define TTI_NONE 0
#define TTI_INFO 1
#define TTI_WARNING 2
#define TTI_ERROR 3

// Messages from WM_USER upward belong to the window class, and the classes here reuse them:
// WM_USER + 1 is also PBM_SETRANGE, TBM_GETRANGEMIN, TB_ENABLEBUTTON and RB_INSERTBANDA. Sent to
// the wrong kind of window, a message is taken for another one instead of being rejected.
#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_ADDTOOLA (WM_USER + 4)
#define TTM_DELTOOLA (WM_USER + 5)
#define TTM_NEWTOOLRECTA (WM_USER + 6)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLINFOA (WM_USER + 8)
#define TTM_SETTOOLINFOA (WM_USER + 9)
#define TTM_HITTESTA (WM_USER + 10)
#define TTM_GETTEXTA (WM_USER + 11)
#define TTM_UPDATETIPTEXTA (WM_USER + 12)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_ENUMTOOLSA (WM_USER + 14)
#define TTM_GETCURRENTTOOLA (WM_USER + 15)
#define TTM_WINDOWFROMPOINT (WM_USER + 16)
#define TTM_TRACKACTIVATE (WM_USER + 17)
#define TTM_TRACKPOSITION (WM_USER + 18)
#define TTM_SETTIPBKCOLOR (WM_USER + 19)
#define TTM_SETTIPTEXTCOLOR (WM_USER + 20)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_GETTIPBKCOLOR (WM_USER + 22)
#define TTM_GETTIPTEXTCOLOR (WM_USER + 23)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_SETMARGIN (WM_USER + 26)
#define TTM_GETMARGIN (WM_USER + 27)
#define TTM_POP (WM_USER + 28)
#define TTM_UPDATE (WM_USER + 29)
#define TTM_GETBUBBLESIZE (WM_USER + 30)
#define TTM_ADJUSTRECT (WM_USER + 31)
#define TTM_SETTITLEA (WM_USER + 32)
#define TTM_POPUP (WM_USER + 34)
#define TTM_GETTITLE (WM_USER + 35)
#define TTM_ADDTOOL TTM_ADDTOOLA
#define TTM_DELTOOL TTM_DELTOOLA
#define TTM_NEWTOOLRECT TTM_NEWTOOLRECTA
#define TTM_GETTOOLINFO TTM_GETTOOLINFOA
#define TTM_SETTOOLINFO TTM_SETTOOLINFOA
#define TTM_HITTEST TTM_HITTESTA
#define TTM_GETTEXT TTM_GETTEXTA
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTA
#define TTM_ENUMTOOLS TTM_ENUMTOOLSA
#define TTM_GETCURRENTTOOL TTM_GETCURRENTTOOLA
#define TTM_SETTITLE TTM_SETTITLEA

#define TTN_GETDISPINFOA (TTN_FIRST - 0)
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)
#define TTN_LINKCLICK (TTN_FIRST - 3)
#define TTN_GETDISPINFO TTN_GETDISPINFOA
// Another name for TTN_GETDISPINFOA, so a switch that lists both as cases does not compile because
// of the duplicate value.
#define TTN_NEEDTEXTA TTN_GETDISPINFOA
#define TTN_NEEDTEXT TTN_NEEDTEXTA

struct tagTOOLINFOA {
  UINT cbSize;
  UINT uFlags;
  // hwnd and uId together identify a tool. Later messages such as TTM_DELTOOL must repeat both,
  // with TTF_IDISHWND used in the same way as when the tool was added.
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPSTR lpszText;  // text, LPSTR_TEXTCALLBACK, or a string resource id with hinst
  LPARAM lParam;
  void* lpReserved;
};
typedef tagTOOLINFOA TOOLINFOA;
typedef TOOLINFOA TOOLINFO;
typedef TOOLINFOA* LPTOOLINFOA;
typedef TOOLINFOA* LPTOOLINFO;
typedef TOOLINFOA TTTOOLINFOA;
typedef TOOLINFOA TTTOOLINFO;
typedef TOOLINFOA* LPTTTOOLINFO;
// Size of the record without lpReserved (older callers pass it).
#define TTTOOLINFOA_V2_SIZE ((UINT)offsetof(TOOLINFOA, lpReserved))

struct _TT_HITTESTINFOA {
  HWND hwnd;
  POINT pt;
  TOOLINFOA ti;
};
typedef _TT_HITTESTINFOA TTHITTESTINFOA;
typedef TTHITTESTINFOA TTHITTESTINFO;
typedef TTHITTESTINFOA* LPTTHITTESTINFO;

struct tagNMTTDISPINFOA {
  NMHDR hdr;
  LPSTR lpszText;
  // Room for 79 bytes and the terminator. Longer text has to live in a buffer of the parent's own,
  // with lpszText pointing to it, and that buffer must remain valid after the handler returns.
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};
typedef tagNMTTDISPINFOA NMTTDISPINFOA;
typedef NMTTDISPINFOA NMTTDISPINFO;
typedef NMTTDISPINFOA* LPNMTTDISPINFOA;
typedef NMTTDISPINFOA* LPNMTTDISPINFO;
typedef NMTTDISPINFOA TOOLTIPTEXTA;
typedef NMTTDISPINFOA TOOLTIPTEXT;
typedef NMTTDISPINFOA* LPTOOLTIPTEXT;

struct _TTGETTITLE {
  DWORD dwSize;
  UINT uTitleBitmap;
  UINT cch;
  LPSTR pszTitle;  // GBK
};
typedef _TTGETTITLE TTGETTITLE;
typedef TTGETTITLE* PTTGETTITLE;

// ---- Progress bar -------------------------------------------------------------------------------------
#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04

#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
// Takes the two limits in wParam and lParam. PBM_SETRANGE packs both into one lParam with 16 bits
// each, so a limit above 65535 needs this form.
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)
#define PBM_SETBARCOLOR (WM_USER + 9)
#define PBM_SETBKCOLOR CCM_SETBKCOLOR

struct PBRANGE {
  int iLow;
  int iHigh;
};
typedef PBRANGE* PPBRANGE;

// ---- Trackbar ---------------------------------------------------------------------------------------
#define TBS_AUTOTICKS 0x0001
#define TBS_VERT 0x0002
#define TBS_HORZ 0x0000
#define TBS_TOP 0x0004
#define TBS_BOTTOM 0x0000
// TBS_LEFT equals TBS_TOP, and TBS_VERT says which is meant. The opposite sides are 0, so a
// trackbar without this bit has its ticks at the bottom or on the right.
#define TBS_LEFT 0x0004
#define TBS_RIGHT 0x0000
#define TBS_BOTH 0x0008
#define TBS_NOTICKS 0x0010
#define TBS_ENABLESELRANGE 0x0020
#define TBS_FIXEDLENGTH 0x0040
#define TBS_NOTHUMB 0x0080
#define TBS_TOOLTIPS 0x0100

#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_GETTIC (WM_USER + 3)
#define TBM_SETTIC (WM_USER + 4)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_CLEARTICS (WM_USER + 9)
#define TBM_SETSEL (WM_USER + 10)
#define TBM_SETSELSTART (WM_USER + 11)
#define TBM_SETSELEND (WM_USER + 12)
#define TBM_GETNUMTICS (WM_USER + 16)
#define TBM_GETSELSTART (WM_USER + 17)
#define TBM_GETSELEND (WM_USER + 18)
#define TBM_CLEARSEL (WM_USER + 19)
#define TBM_SETTICFREQ (WM_USER + 20)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)
#define TBM_GETTHUMBRECT (WM_USER + 25)
#define TBM_GETCHANNELRECT (WM_USER + 26)

// Scroll codes of trackbar notifications (WM_HSCROLL / WM_VSCROLL to the parent).
#define TB_LINEUP 0
// These codes arrive in the low word of wParam and match the scroll bar codes, so one handler can
// serve both. They share the TB_ prefix with the toolbar messages below, but those are numbered
// from WM_USER.
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// ---- Toolbar control (constants and records only) ------------------------------------------
#define TBSTATE_CHECKED 0x01
// The eight state bits fill the range up to 0x80 exactly, which is why fsState in the button
// records can be a single BYTE.
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define TBSTATE_INDETERMINATE 0x10
#define TBSTATE_WRAP 0x20
#define TBSTATE_ELLIPSES 0x40
#define TBSTATE_MARKED 0x80

#define TBSTYLE_BUTTON 0x0000
#define TBSTYLE_SEP 0x0001
#define TBSTYLE_CHECK 0x0002
#define TBSTYLE_GROUP 0x0004
#define TBSTYLE_CHECKGROUP (TBSTYLE_GROUP | TBSTYLE_CHECK)
#define TBSTYLE_DROPDOWN 0x0008
#define TBSTYLE_AUTOSIZE 0x0010
#define TBSTYLE_NOPREFIX 0x0020
// The styles from 0x0100 upward describe the whole toolbar and do not fit into the BYTE fsStyle of
// a button. Stored there, 0x0100 would be cut to 0, an ordinary push button.
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_ALTDRAG 0x0400
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000
#define TBSTYLE_CUSTOMERASE 0x2000
#define TBSTYLE_REGISTERDROP 0x4000
#define TBSTYLE_TRANSPARENT 0x8000
// An extended style for TB_SETEXTENDEDSTYLE. Its value, 1, is the same as TBSTYLE_SEP, so putting
// it in a button's style would make that button a separator.
#define TBSTYLE_EX_DRAWDDARROWS 0x00000001
#define BTNS_BUTTON TBSTYLE_BUTTON
#define BTNS_SEP TBSTYLE_SEP
#define BTNS_CHECK TBSTYLE_CHECK
#define BTNS_GROUP TBSTYLE_GROUP
#define BTNS_CHECKGROUP TBSTYLE_CHECKGROUP
#define BTNS_DROPDOWN TBSTYLE_DROPDOWN
#define BTNS_AUTOSIZE TBSTYLE_AUTOSIZE
#define BTNS_NOPREFIX TBSTYLE_NOPREFIX
#define BTNS_SHOWTEXT 0x0040
#define BTNS_WHOLEDROPDOWN 0x0080

#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_PRESSBUTTON (WM_USER + 3)
#define TB_HIDEBUTTON (WM_USER + 4)
#define TB_INDETERMINATE (WM_USER + 5)
#define TB_MARKBUTTON (WM_USER + 6)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_ISBUTTONCHECKED (WM_USER + 10)
#define TB_ISBUTTONPRESSED (WM_USER + 11)
#define TB_ISBUTTONHIDDEN (WM_USER + 12)
#define TB_ISBUTTONINDETERMINATE (WM_USER + 13)
#define TB_ISBUTTONHIGHLIGHTED (WM_USER + 14)
#define TB_SETSTATE (WM_USER + 17)
#define TB_GETSTATE (WM_USER + 18)
#define TB_ADDBITMAP (WM_USER + 19)
#define TB_ADDBUTTONSA (WM_USER + 20)
#define TB_INSERTBUTTONA (WM_USER + 21)
#define TB_DELETEBUTTON (WM_USER + 22)
#define TB_GETBUTTON (WM_USER + 23)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_COMMANDTOINDEX (WM_USER + 25)
#define TB_SAVERESTOREA (WM_USER + 26)
#define TB_CUSTOMIZE (WM_USER + 27)
#define TB_ADDSTRINGA (WM_USER + 28)
#define TB_GETITEMRECT (WM_USER + 29)
#define TB_BUTTONSTRUCTSIZE (WM_USER + 30)
#define TB_SETBUTTONSIZE (WM_USER + 31)
#define TB_SETBITMAPSIZE (WM_USER + 32)
#define TB_AUTOSIZE (WM_USER + 33)
#define TB_GETTOOLTIPS (WM_USER + 35)
#define TB_SETTOOLTIPS (WM_USER + 36)
#define TB_SETPARENT (WM_USER + 37)
#define TB_SETROWS (WM_USER + 39)
#define TB_GETROWS (WM_USER + 40)
#define TB_SETCMDID (WM_USER + 42)
#define TB_CHANGEBITMAP (WM_USER + 43)
#define TB_GETBITMAP (WM_USER + 44)
#define TB_GETBUTTONTEXTA (WM_USER + 45)
#define TB_REPLACEBITMAP (WM_USER + 46)
#define TB_SETINDENT (WM_USER + 47)
#define TB_SETIMAGELIST (WM_USER + 48)
#define TB_GETIMAGELIST (WM_USER + 49)
#define TB_LOADIMAGES (WM_USER + 50)
#define TB_GETRECT (WM_USER + 51)
#define TB_SETHOTIMAGELIST (WM_USER + 52)
#define TB_GETHOTIMAGELIST (WM_USER + 53)
#define TB_SETDISABLEDIMAGELIST (WM_USER + 54)
#define TB_GETDISABLEDIMAGELIST (WM_USER + 55)
#define TB_SETSTYLE (WM_USER + 56)
#define TB_GETSTYLE (WM_USER + 57)
#define TB_GETBUTTONSIZE (WM_USER + 58)
#define TB_SETBUTTONWIDTH (WM_USER + 59)
#define TB_SETMAXTEXTROWS (WM_USER + 60)
#define TB_GETTEXTROWS (WM_USER + 61)
#define TB_GETBUTTONINFOA (WM_USER + 65)
#define TB_SETBUTTONINFOA (WM_USER + 66)
#define TB_HITTEST (WM_USER + 69)
#define TB_GETHOTITEM (WM_USER + 71)
#define TB_SETHOTITEM (WM_USER + 72)
#define TB_MOVEBUTTON (WM_USER + 82)
#define TB_GETMAXSIZE (WM_USER + 83)
#define TB_SETEXTENDEDSTYLE (WM_USER + 84)
#define TB_GETEXTENDEDSTYLE (WM_USER + 85)
#define TB_GETPADDING (WM_USER + 86)
#define TB_SETPADDING (WM_USER + 87)
#define TB_ADDBUTTONS TB_ADDBUTTONSA
#define TB_INSERTBUTTON TB_INSERTBUTTONA
#define TB_GETBUTTONTEXT TB_GETBUTTONTEXTA
#define TB_GETBUTTONINFO TB_GETBUTTONINFOA
#define TB_SETBUTTONINFO TB_SETBUTTONINFOA
#define TB_ADDSTRING TB_ADDSTRINGA

#define TBIF_IMAGE 0x00000001
#define TBIF_TEXT 0x00000002
#define TBIF_STATE 0x00000004
#define TBIF_STYLE 0x00000008
#define TBIF_LPARAM 0x00000010
#define TBIF_COMMAND 0x00000020
#define TBIF_SIZE 0x00000040
// A modifier and not a member selector: it says that the button is addressed by position, where
// the message otherwise takes a command id. It sits in the top bit, away from the selectors.
#define TBIF_BYINDEX 0x80000000

#define TBN_GETBUTTONINFOA (TBN_FIRST - 0)
#define TBN_BEGINDRAG (TBN_FIRST - 1)
#define TBN_ENDDRAG (TBN_FIRST - 2)
#define TBN_DROPDOWN (TBN_FIRST - 10)
#define TBN_HOTITEMCHANGE (TBN_FIRST - 13)

struct _TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  // Pads the two BYTE members to pointer size, 2 bytes with 32-bit pointers and 6 with 64-bit
  // ones, so that dwData starts aligned with no hidden gap. A structure copied or saved as raw
  // bytes therefore differs between the two builds.
  BYTE bReserved[sizeof(void*) - 2];
  DWORD_PTR dwData;
  INT_PTR iString;
};
typedef _TBBUTTON TBBUTTON;
typedef TBBUTTON* PTBBUTTON;
typedef TBBUTTON* LPTBBUTTON;
typedef const TBBUTTON* LPCTBBUTTON;

struct TBBUTTONINFOA {
  UINT cbSize;
  DWORD dwMask;
  int idCommand;
  int iImage;
  BYTE fsState;
  BYTE fsStyle;
  // A WORD, so a width above 65535 would be cut. It takes part when dwMask has TBIF_SIZE.
  WORD cx;
  DWORD_PTR lParam;
  LPSTR pszText;
  int cchText;
};
typedef TBBUTTONINFOA TBBUTTONINFO;
typedef TBBUTTONINFOA* LPTBBUTTONINFOA;
typedef TBBUTTONINFOA* LPTBBUTTONINFO;

struct tagNMTOOLBARA {
  NMHDR hdr;
  int iItem;
  TBBUTTON tbButton;
  int cchText;
  LPSTR pszText;
  RECT rcButton;
};
typedef tagNMTOOLBARA NMTOOLBARA;
typedef NMTOOLBARA NMTOOLBAR;
typedef NMTOOLBARA* LPNMTOOLBAR;

// ---- Rebar ----------------------------------------------------------------------------------------
#define RBS_TOOLTIPS 0x0100
#define RBS_VARHEIGHT 0x0200
#define RBS_BANDBORDERS 0x0400
#define RBS_FIXEDORDER 0x0800
#define RBS_REGISTERDROP 0x1000
#define RBS_AUTOSIZE 0x2000
#define RBS_VERTICALGRIPPER 0x4000
#define RBS_DBLCLKTOGGLE 0x8000

// Starts the band on a new row. Moving bands around can change this bit, so a saved layout needs
// the order and the style of each band as well as its width.
#define RBBS_BREAK 0x00000001
#define RBBS_FIXEDSIZE 0x00000002
#define RBBS_CHILDEDGE 0x00000004
#define RBBS_HIDDEN 0x00000008
#define RBBS_NOVERT 0x00000010
#define RBBS_FIXEDBMP 0x00000020
#define RBBS_VARIABLEHEIGHT 0x00000040
#define RBBS_GRIPPERALWAYS 0x00000080
#define RBBS_NOGRIPPER 0x00000100
#define RBBS_USECHEVRON 0x00000200
#define RBBS_HIDETITLE 0x00000400
#define RBBS_TOPALIGN 0x00000800

#define RBBIM_STYLE 0x00000001
#define RBBIM_COLORS 0x00000002
#define RBBIM_TEXT 0x00000004
#define RBBIM_IMAGE 0x00000008
#define RBBIM_CHILD 0x00000010
#define RBBIM_CHILDSIZE 0x00000020
#define RBBIM_SIZE 0x00000040
#define RBBIM_BACKGROUND 0x00000080
#define RBBIM_ID 0x00000100
#define RBBIM_IDEALSIZE 0x00000200
#define RBBIM_LPARAM 0x00000400
#define RBBIM_HEADERSIZE 0x00000800

#define RBIM_IMAGELIST 0x00000001

#define RB_INSERTBANDA (WM_USER + 1)
#define RB_DELETEBAND (WM_USER + 2)
#define RB_GETBARINFO (WM_USER + 3)
#define RB_SETBARINFO (WM_USER + 4)
// The older number for reading a band, kept apart from RB_GETBANDINFOA, which is WM_USER + 29.
// RB_GETBANDINFO maps to the newer one.
#define RB_GETBANDINFO_OLD (WM_USER + 5)
#define RB_SETBANDINFOA (WM_USER + 6)
#define RB_SETPARENT (WM_USER + 7)
#define RB_HITTEST (WM_USER + 8)
#define RB_GETRECT (WM_USER + 9)
#define RB_GETBANDCOUNT (WM_USER + 12)
#define RB_GETROWCOUNT (WM_USER + 13)
#define RB_GETROWHEIGHT (WM_USER + 14)
#define RB_IDTOINDEX (WM_USER + 16)
#define RB_SETBKCOLOR (WM_USER + 19)
#define RB_GETBKCOLOR (WM_USER + 20)
#define RB_SETTEXTCOLOR (WM_USER + 21)
#define RB_GETTEXTCOLOR (WM_USER + 22)
#define RB_SIZETORECT (WM_USER + 23)
#define RB_GETBARHEIGHT (WM_USER + 27)
#define RB_GETBANDINFOA (WM_USER + 29)
#define RB_MINIMIZEBAND (WM_USER + 30)
#define RB_MAXIMIZEBAND (WM_USER + 31)
#define RB_GETBANDBORDERS (WM_USER + 34)
#define RB_SHOWBAND (WM_USER + 35)
#define RB_MOVEBAND (WM_USER + 39)
#define RB_INSERTBAND RB_INSERTBANDA
#define RB_SETBANDINFO RB_SETBANDINFOA
#define RB_GETBANDINFO RB_GETBANDINFOA

#define RBN_HEIGHTCHANGE (RBN_FIRST - 0)
#define RBN_LAYOUTCHANGED (RBN_FIRST - 2)
#define RBN_AUTOSIZE (RBN_FIRST - 3)
#define RBN_BEGINDRAG (RBN_FIRST - 4)
#define RBN_ENDDRAG (RBN_FIRST - 5)
#define RBN_CHILDSIZE (RBN_FIRST - 8)

struct tagREBARINFO {
  UINT cbSize;
  UINT fMask;
  HIMAGELIST himl;
};
typedef tagREBARINFO REBARINFO;
typedef REBARINFO* LPREBARINFO;

// fMask decides which members count, in both directions, and cbSize tells the rebar which form of
// the record it was given. With 8-byte pointers the native record is larger than the stored 80
// bytes, because four members widen and padding is added.
struct tagREBARBANDINFOA {
  UINT cbSize;
  UINT fMask;
  UINT fStyle;
  COLORREF clrFore;
  COLORREF clrBack;
  LPSTR lpText;
  UINT cch;
  int iImage;
  HWND hwndChild;
  UINT cxMinChild;
  UINT cyMinChild;
  UINT cx;
  HBITMAP hbmBack;
  UINT wID;
  UINT cyChild;
  UINT cyMaxChild;
  UINT cyIntegral;
  UINT cxIdeal;
  LPARAM lParam;
  UINT cxHeader;
};
typedef tagREBARBANDINFOA REBARBANDINFOA;
typedef REBARBANDINFOA REBARBANDINFO;
typedef REBARBANDINFOA* LPREBARBANDINFOA;
typedef REBARBANDINFOA* LPREBARBANDINFO;
typedef const REBARBANDINFOA* LPCREBARBANDINFOA;

// The band record in its stored 80-byte form (20 little-endian 32-bit fields in the order of
// REBARBANDINFOA; text, child window and background bitmap are stored as 0, lParam as its low
// 32 bits). The rebar accepts cbSize = REBARBANDINFOA_STORED_SIZE as well as the native size.
#define REBARBANDINFOA_STORED_SIZE 80u
// The output array must have room for all 80 bytes: an array parameter is a pointer in C++, so the
// bound in the declaration is not checked by the compiler.
void RebarBandInfoToStored(const REBARBANDINFOA& band, BYTE out[REBARBANDINFOA_STORED_SIZE]);
// Fills every field (cbSize from the record; pointer fields null).
void RebarBandInfoFromStored(const BYTE in[REBARBANDINFOA_STORED_SIZE], REBARBANDINFOA* band);

struct _RB_HITTESTINFO {
  POINT pt;
  UINT flags;
  int iBand;
};
typedef _RB_HITTESTINFO RBHITTESTINFO;
#define RBHT_NOWHERE 0x0001
#define RBHT_CAPTION 0x0002
// The four results are plain numbers: 3 contains the bits of both 1 and 2. Compare for equality,
// because a bit test for RBHT_CAPTION would also match RBHT_CLIENT.
#define RBHT_CLIENT 0x0003
#define RBHT_GRABBER 0x0004

// ---- Rich edit (plain-text subset) ----------------------------------------------------------------
// The rich edit classes are the edit control with the rich edit messages below; the box
// only holds plain GBK text.
#define EM_EXGETSEL (WM_USER + 52)
// Takes the limit in lParam, so it can exceed the 16-bit range of the older edit message. The EX
// selection messages likewise pass a CHARRANGE instead of two packed 16-bit positions.
#define EM_EXLIMITTEXT (WM_USER + 53)
#define EM_EXSETSEL (WM_USER + 55)
#define EM_GETCHARFORMAT (WM_USER + 58)
#define EM_GETEVENTMASK (WM_USER + 59)
#define EM_SETBKGNDCOLOR (WM_USER + 67)
#define EM_SETCHARFORMAT (WM_USER + 68)
#define EM_SETEVENTMASK (WM_USER + 69)
#define EM_GETTEXTRANGE (WM_USER + 75)
#define EM_SETOPTIONS (WM_USER + 77)
#define EM_GETOPTIONS (WM_USER + 78)
#define EM_SETTEXTMODE (WM_USER + 89)
#define EM_GETTEXTMODE (WM_USER + 90)

// The modes come in three pairs, plain or rich, single or multi-level undo, single or multiple
// code pages. One value of each pair is combined, for example 1 | 8 | 32 = 41.
#define TM_PLAINTEXT 1
#define TM_RICHTEXT 2
#define TM_SINGLELEVELUNDO 4
#define TM_MULTILEVELUNDO 8
#define TM_SINGLECODEPAGE 16
#define TM_MULTICODEPAGE 32

#define ENM_NONE 0x00000000
#define ENM_CHANGE 0x00000001
#define ENM_UPDATE 0x00000002
#define ENM_SCROLL 0x00000004
#define ENM_KEYEVENTS 0x00010000
#define ENM_MOUSEEVENTS 0x00020000
#define ENM_SELCHANGE 0x00080000

#define SCF_DEFAULT 0x0000
#define SCF_SELECTION 0x0001
#define SCF_ALL 0x0004

// A CFM_ bit says that an attribute is being set, and the CFE_ bit of the same value says whether
// it is on. To remove bold, set CFM_BOLD in dwMask and leave CFE_BOLD out of dwEffects.
#define CFM_BOLD 0x00000001
#define CFM_ITALIC 0x00000002
#define CFM_UNDERLINE 0x00000004
#define CFM_COLOR 0x40000000
#define CFM_SIZE 0x80000000
#define CFM_FACE 0x20000000
#define CFE_BOLD 0x0001
#define CFE_ITALIC 0x0002
#define CFE_UNDERLINE 0x0004
// Has the value of CFM_COLOR, so that mask bit covers it too. With this effect on, the system text
// colour is used and crTextColor is ignored.
#define CFE_AUTOCOLOR 0x40000000

struct _charrange {
  LONG cpMin;
  // End of the range, not included: 2 to 5 covers three positions. The pair 0 and -1 selects the
  // whole text.
  LONG cpMax;
};
typedef _charrange CHARRANGE;

struct _textrange {
  CHARRANGE chrg;
  // Receives the text and is supplied by the caller. No capacity is passed along, so the buffer
  // must be large enough for the requested range plus a terminator.
  LPSTR lpstrText;
};
typedef _textrange TEXTRANGEA;

struct _charformat {
  UINT cbSize;
  DWORD dwMask;
  DWORD dwEffects;
  // Measured in twips, twentieths of a point, so 9-point text is 180. A value in pixels or points
  // would give text of the wrong size.
  LONG yHeight;
  LONG yOffset;
  COLORREF crTextColor;
  BYTE bCharSet;
  BYTE bPitchAndFamily;
  // Holds at most 31 bytes and a terminator. In GBK a Chinese character takes two bytes, so a face
  // name of 15 such characters still fits.
  char szFaceName[32];
};
typedef _charformat CHARFORMATA;
typedef CHARFORMATA CHARFORMAT;
