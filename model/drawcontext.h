// The small tools every drawing uses: a pen made from a line style (CStylePen), a brush made
// from a fill style (CStyleBrush), a font made from a font descriptor with text drawing and
// measuring (CDescrFont), scoped changes of the world transform (CSavedTransform,
// CAreaTransform), the filling of GDI regions, the document's measuring DC (CDocumentDC),
// the process-wide drawing-state switches and the colours of the selected object.
//
// All tools live on the stack for one drawing call and free what they made when they go out
// of scope. Failures of the graphics library are kept in the wrappers' last-status values;
// drawing goes on, and a pen or brush that could not be made is simply absent.
//
// The engine arguments are the document engine as an object (CDrawObject::FindHostEngine);
// null converts at 100 % and 96 pixels per inch. What the tools need of the engine beyond
// the object operations is the CDrawEngineServices interface below, which the engine answers
// (through a part of it that the lookup finds); an engine without it is treated like null
// for those services.
#pragma once

#include <memory>

#include "model/dragstate.h"
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CDC;
class CWnd;
class CDrawObject;
class CFontDescr;
class CPaibanArea;
struct tagLineStyle;
struct tagFillStyle;
namespace Gdiplus {
class Graphics;
class Pen;
class Brush;
class Font;
class FontFamily;
class Matrix;
class StringFormat;
}  // namespace Gdiplus

// ---- Drawing state (UI thread only; set and cleared around one drawing) ----

// Set while the selected object, or a member of the selected figure group, is drawn: colours
// then go through GetSelectionColor.
extern BYTE g_bDrawingSelected;
// Set while drag-feedback outlines are drawn: pens become thin feedback pens, no brushes.
extern BYTE g_bDragFeedback;
// A dragged handle that is the scaling of a whole object.
enum : int { DRAG_HANDLE_SCALE_ALL = -4 };
// Document rectangle being rendered to a picture, null otherwise.
extern const RECT* g_pRenderClipRect;

// Colours (ARGB) of the drawing state.
enum : DWORD {
  SELECTION_COLOR = 0xFFFF0000,          // red
  SELECTION_COLOR_ON_RED = 0xFF0000FF,   // blue, for objects that are themselves red
  SELECTION_NO_HANDLES_COLOR = 0xFF5454CC,
  DRAG_FEEDBACK_COLOR = 0xFF6666CC,
};

DWORD GetSelectionColor(DWORD crColor);
// The colour itself, or its selection colour while the selected object is drawn.
DWORD GetDisplayColor(DWORD crColor);

// ---- Services of the document engine used by the drawing tools ----

class CDrawEngineServices {
 public:
  virtual ~CDrawEngineServices() = default;
  // Twips to fractional pixels at the engine's zoom and resolution (the whole-pixel
  // conversion is the engine area's TwipsToPixels).
  virtual double TwipsToPixelsF(int nTwips) const = 0;
  // The selected object, null when none.
  virtual CDrawObject* GetSelectedObject() const = 0;
  // The DC the engine draws into while it draws, null otherwise.
  virtual CDC* GetDrawingDC() const = 0;
  // The window that shows the document, null when none.
  virtual CWnd* GetOwnerWindow() const = 0;
  // Stores the logical pixels per inch of the measuring DC.
  virtual void SetDeviceResolution(int nDpiX, int nDpiY) = 0;
  // Whether the engine's print info is set (the document is being printed).
  virtual BOOL IsPrinting() const = 0;
  // Client-area origin minus the scroll offsets, in device pixels.
  virtual CPoint GetWindowOrigin() const = 0;
  // The drag the engine runs (the handle the mouse holds, the points of its press and last
  // move), as the drawing shows it.
  virtual const CDragState& GetDragState() const = 0;
};

// The engine's services, null when the engine is null or does not offer them: what the
// installed finder returns for it, else the engine itself when it implements them.
CDrawEngineServices* GetDrawEngineServices(const CDrawObject* pEngine);
// The document engine installs how its services are found (a part of it answers them, not
// the engine object itself); returns the finder installed before.
typedef CDrawEngineServices* (*PFN_FIND_DRAW_ENGINE_SERVICES)(CDrawObject* pEngine);
PFN_FIND_DRAW_ENGINE_SERVICES SetDrawEngineServicesFinder(PFN_FIND_DRAW_ENGINE_SERVICES pfn);
// The drag the engine runs, as its drawing shows it; without an engine that offers its
// services, no drag (no handle held).
const CDragState& GetDrawnDragState(const CDrawObject* pEngine);
// Conversions through the engine (its area conversions and services), or at 100 % and 96
// pixels per inch without one.
int DrawHimetricToPixels(const CDrawObject* pEngine, int nHimetric);
double DrawTwipsToPixelsF(const CDrawObject* pEngine, int nTwips);

// ---- Pens and brushes ----

class CStylePen {
 public:
  CStylePen(const tagLineStyle& style, CDrawObject* pEngine);
  ~CStylePen();
  CStylePen(const CStylePen&) = delete;
  CStylePen& operator=(const CStylePen&) = delete;
  // The pen, null when there is nothing to stroke.
  Gdiplus::Pen* Get() const { return m_pPen.get(); }
  operator Gdiplus::Pen*() const { return m_pPen.get(); }

 private:
  std::unique_ptr<Gdiplus::Pen> m_pPen;
};

class CStyleBrush {
 public:
  explicit CStyleBrush(const tagFillStyle& style);
  ~CStyleBrush();
  CStyleBrush(const CStyleBrush&) = delete;
  CStyleBrush& operator=(const CStyleBrush&) = delete;
  // The brush, null when there is nothing to fill.
  Gdiplus::Brush* Get() const { return m_pBrush.get(); }
  operator Gdiplus::Brush*() const { return m_pBrush.get(); }

 private:
  std::unique_ptr<Gdiplus::Brush> m_pBrush;
};

// ---- Fonts and text ----

// Width and height of a measured string in pixels.
struct CTextExtent {
  float cx = 0.0f;
  float cy = 0.0f;
};

class CDescrFont {
 public:
  CDescrFont();
  // Binds the descriptor and the engine and makes the font at once.
  CDescrFont(const CFontDescr* pDescr, CDrawObject* pEngine);
  ~CDescrFont();
  CDescrFont(const CDescrFont&) = delete;
  CDescrFont& operator=(const CDescrFont&) = delete;

  // Only binds; Create makes the font.
  void Init(const CFontDescr* pDescr, CDrawObject* pEngine);
  // Makes family and font from the bound descriptor's face, style and size. The descriptor
  // is left as it is: its GDI height is a stored field that drawing does not use, and a
  // height written at the zoom of a drawing would change the document that holds it.
  // FALSE when no font could be made.
  BOOL Create();
  // Ascent in twips: the size split by the family's cell ascent and descent.
  int GetAscent() const;
  // Draws GBK text at (x, y) and returns the layout box of the same string there.
  CTextExtent DrawAndMeasure(Gdiplus::Graphics* pGraphics, LPCSTR pszText, float x, float y,
                             const Gdiplus::StringFormat* pFormat);
  // The same for the first nBytes bytes (-1: the whole text).
  CTextExtent DrawString(Gdiplus::Graphics* pGraphics, LPCSTR pszText, int nBytes, float x, float y,
                         const Gdiplus::StringFormat* pFormat);
  // The layout box at (0, 0), nothing drawn.
  CTextExtent MeasureString(Gdiplus::Graphics* pGraphics, LPCSTR pszText, const Gdiplus::StringFormat* pFormat);

  Gdiplus::Font* GetFont() const { return m_pFont.get(); }
  Gdiplus::FontFamily* GetFamily() const { return m_pFamily.get(); }
  int GetLastStatus() const { return m_nFamilyStatus; }

 private:
  CTextExtent DrawCount(Gdiplus::Graphics* pGraphics, LPCSTR pszText, int nBytes, float x, float y,
                        const Gdiplus::StringFormat* pFormat, bool bDraw);
  int GetStyle() const;

  CDrawObject* m_pEngine = nullptr;
  const CFontDescr* m_pDescr = nullptr;
  std::unique_ptr<Gdiplus::FontFamily> m_pFamily;
  int m_nFamilyStatus = 0;
  std::unique_ptr<Gdiplus::Font> m_pFont;
};

// ---- World transforms ----

class CSavedTransform {
 public:
  // Saves the world transform and sets the identity.
  explicit CSavedTransform(Gdiplus::Graphics* pGraphics);
  // Saves the world transform and prepends a frame whose origin is (x1, y1) and whose x axis
  // runs along the segment towards (x2, y2).
  CSavedTransform(Gdiplus::Graphics* pGraphics, int x1, int y1, int x2, int y2);
  ~CSavedTransform();
  CSavedTransform(const CSavedTransform&) = delete;
  CSavedTransform& operator=(const CSavedTransform&) = delete;
  // Puts the saved transform back; a second call does nothing.
  void Restore();
  int GetLastStatus() const { return m_nStatus; }

 private:
  Gdiplus::Graphics* m_pGraphics;
  std::unique_ptr<Gdiplus::Matrix> m_pSaved;
  int m_nStatus = 0;
};

// Puts the graphics into the frame of a rotated area: the world transform becomes a fresh
// matrix translated to the rotation centre (canvas pixels, returned through pCentre) and
// rotated by minus the rotation. Release does not restore: the enclosing Render of the
// object restores the transform it saved. Callers draw the area's content offset by minus
// the centre.
class CAreaTransform {
 public:
  // The rotation and centre come from the area (CPaibanArea::GetFrameRotation).
  CAreaTransform(Gdiplus::Graphics* pGraphics, const CPaibanArea* pArea, POINT* pCentre);
  // The same from a known rotation (0.01 degree) and centre (document coordinates); pEngine
  // converts the centre to canvas pixels.
  CAreaTransform(Gdiplus::Graphics* pGraphics, int nRotation, POINT ptCentre, const CDrawObject* pEngine,
                 POINT* pCentre);
  ~CAreaTransform();
  CAreaTransform(const CAreaTransform&) = delete;
  CAreaTransform& operator=(const CAreaTransform&) = delete;
  int GetLastStatus() const { return m_nStatus; }

 private:
  void Enter(Gdiplus::Graphics* pGraphics, int nRotation, POINT ptCentre, const CDrawObject* pEngine, POINT* pCentre);

  std::unique_ptr<Gdiplus::Matrix> m_pSaved;
  int m_nStatus = 0;
};

// ---- Regions ----

// Fills a GDI region with the brush: rectangle by rectangle while a picture is rendered
// (g_pRenderClipRect set), else as one library region.
void FillRegion(Gdiplus::Graphics* pGraphics, const Gdiplus::Brush* pBrush, HRGN hRgn);

// ---- The document's measuring DC ----

// Pixels per inch of the units a printed page is laid out and drawn in (the screen's).
constexpr int PRINT_LAYOUT_DPI = 96;

class CDocumentDC {
 public:
  explicit CDocumentDC(CDrawObject* pEngine);
  ~CDocumentDC();
  CDocumentDC(const CDocumentDC&) = delete;
  CDocumentDC& operator=(const CDocumentDC&) = delete;
  CDC* GetDC() const { return m_pDC; }
  operator CDC*() const { return m_pDC; }

 private:
  void MapPrintedPage(CDrawEngineServices* p);

  std::unique_ptr<CDC> m_pMadeDC;  // the DC made here, when there was no drawing DC
  CDC* m_pDC = nullptr;
  int m_nSavedState = 0;
};

// ---- Program folder and version ----

// The program's folder, ending with a separator; empty until set at start.
LPCSTR GetProgramDirectory();
void SetProgramDirectory(LPCSTR pszDirectory);

// "major.minor.build" of a version number: 5450902 reads "1.4.5092".
void FormatVersionText(DWORD nVersion, CString& strText);
