// The UI library's small monochrome symbols (arrows, check mark, radio dot, window buttons,
// pins): one strip of 36 glyphs of 9 x 9 pixels, in its stored colours and in five recoloured
// copies, drawn by the looks and many controls. And TrackMouseLeave, which gives a window one
// WM_MOUSELEAVE by polling the cursor with a 100 ms window timer.
//
// The strips are process-wide, loaded on first use and emptied by CKitMenuGlyphs::CleanUp
// (after a system colour change and at the library's clean-up); the next use reloads them.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"
#include "uilib/base/kittoolbarimages.h"

class CDC;
struct tagTRACKMOUSEEVENT;

// Bitmap resources of the strip: 16 colours, and 24 bits per pixel for high-colour displays.
#define IDB_KIT_MENU_IMAGES 16129
#define IDB_KIT_MENU_IMAGES24 17080

class CKitMenuGlyphs {
 public:
  // Glyph indexes used by the library's drawing.
  enum IMAGES_IDS {
    IdArowDown = 0,
    IdArowRight = 1,
    IdCheck = 2,
    IdMinimize = 3,
    IdRestore = 4,
    IdClose = 5,
    IdMaximize = 6,
    IdArowUp = 7,
    IdArowShowAll = 8,
    IdArowLeft = 9,
    IdCloseSmall = 10,
    IdMoreButtons = 11,
    IdRadio = 12,
    IdArowDownLarge = 13,
    IdArowRightLarge = 14,
    IdPinHorz = 15,
    IdPinVert = 16,
    IdArowLeftLarge = 17,
    IdArowFirst = 18,
    IdArowLast = 19,
    IdArowRightTab3d = 20,
    IdArowLeftTab3d = 21,
    IdArowRightDsbldTab3d = 22,
    IdArowLeftDsbldTab3d = 23,
    IdArowUpLarge = 24,
    IdArowPageLeft = 25,
    IdArowPageRight = 26,
    IdArowBack = 27,
    IdArowForward = 28,
    IdCustomizeArowDown = 29,
    IdCustomizeArowLeft = 30,
    IdCustomizeMoreButtonsHorz = 31,
    IdCustomizeMoreButtonsVert = 32,
    IdCustomizeArowDownBold = 33,
    IdCloseBold = 34,
    IdLaunchArrow = 35,
    IdCount = 36
  };

  // Colour states of Draw and DrawCentered.
  enum IMAGE_STATE {
    ImageBlack = 0,  // the strip as stored (state 0)
    ImageGray = 1,
    ImageLtGray = 2,
    ImageWhite = 3,
    ImageDkGray = 4,
    ImageBlack2 = 5  // any other value: black
  };

  // Size of one glyph (9 x 9), known once Initialize has run.
  static int m_nGlyphWidth;
  static int m_nGlyphHeight;

  // Loads the strips once; TRUE when they are loaded.
  static BOOL Initialize();
  // target becomes a copy of the main strip with black replaced by clrTarget.
  static void AddRecoloredStrip(CKitToolBarImages& target, COLORREF clrTarget);
  // Draws one glyph with its top-left at pt ((0, 0) size: the glyph's own); FALSE when the
  // glyphs cannot be loaded.
  static BOOL Draw(CDC* pDC, int nImage, CPoint pt, int nColorState = ImageBlack, CSize size = CSize(0, 0));
  // Draws one glyph centred in rect; an odd remainder goes right and down.
  static void DrawCentered(CDC* pDC, int nImage, const CRect& rect, int nColorState = ImageBlack,
                           CSize size = CSize(0, 0));
  // Empties the strips (when loaded); the next use reloads them.
  static void CleanUp();
  // The strip that a colour state draws with (loaded or not).
  static CKitToolBarImages& GetStrip(int nColorState);
  static BOOL IsLoaded();
};

// Loads the glyphs and gives their size (9, 9).
void GetMenuGlyphSize(CSize& size);

// One WM_MOUSELEAVE for the record's window once the cursor has left its client area (or is
// over another window, a child included), by a 100 ms window timer whose id is the flags
// value. FALSE for a record smaller than 16 bytes, a dead window or flags without TME_LEAVE.
BOOL TrackMouseLeave(tagTRACKMOUSEEVENT* lpEventTrack);
void CALLBACK TrackMouseLeaveTimerProc(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
