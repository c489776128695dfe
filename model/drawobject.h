// CDrawObject: the root of everything that can stand in a document besides plain characters
// (typesetting areas, table rows, expression fields, formulas and every drawing). The engine
// and the areas handle objects only through the virtual operations declared here.
//
// Coordinates are 0.01 mm in the document's page stack. An object's rectangle follows from
// its anchor line and x/y (see GetRect). The persistent body of every object is
//   anchor line, x, y, width, height   five i32
//   chunk 2000                         the property chunks (SaveProperties), end tag
//   chunk 1999 (length 12)             reserved 1..4 and the baseline distance (i16 each),
//                                      reserved 5 and 6 (u8 each)
//   end tag
// The parent pointer is not stored; the loader sets it before Load.
//
// Owner chain: an object reaches the typesetting area that holds it and, at the top of the
// parent chain, the engine of its document (as a CDocumentEngine, model/documentengine.h).
// The services the root needs of areas and of the engine are virtual operations declared
// after the object operations (see "Services of typesetting areas" and "Services of the
// engine" below): the root answers them neutrally, the area classes and the engine answer
// them for real.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CFile;
class CWnd;
class CFontDescr;
class CPaibanArea;
class CDocumentEngine;
class CGeometryCombo;
namespace Gdiplus {
class Graphics;
}  // namespace Gdiplus

// Layout modes: how an object stands in the text.
enum : BYTE {
  LAYOUT_INLINE = 1,         // in the text flow, like a character
  LAYOUT_INLINE_BLOCK = 3,   // in the text flow, text only above and below it
  LAYOUT_WRAP_LEFT = 16,     // floating, text only on its left
  LAYOUT_WRAP_RIGHT = 32,    // floating, text only on its right
  LAYOUT_WRAP_BOTH = 48,     // floating, text on both sides
  LAYOUT_IN_FRONT = 64,      // floating in front of the text
  LAYOUT_BEHIND = 128,       // floating behind the text
};

// Tags of an object's body.
enum : WORD {
  OBJECT_CHUNK_PROPERTIES = 2000,
  OBJECT_CHUNK_EXTRA = 1999,
};

// Kinds of DeriveFont and ChangeFontAttribute.
enum : int {
  FONT_ATTR_FACE = 0,       // face name, character set and pitch-and-family
  FONT_ATTR_SIZE = 1,
  FONT_ATTR_COLOR = 2,
  FONT_ATTR_BOLD = 3,
  FONT_ATTR_ITALIC = 4,
  FONT_ATTR_UNDERLINE = 5,
};

// Values for a font attribute change; the kind says which of them counts.
struct tagFontAttributeValues {
  LPCSTR pszFace = nullptr;
  BYTE nCharSet = 0;
  BYTE nPitchAndFamily = 0;
  WORD nSize = 0;       // twips
  DWORD crColor = 0;    // ARGB
  BOOL bBold = FALSE;
  BOOL bItalic = FALSE;
  BOOL bUnderline = FALSE;
};

// Font size given to objects whose surrounding text has no font: 12 pt in 0.01 mm.
enum : int { DEFAULT_CONTEXT_FONT_HEIGHT = 423 };

// Object positions and sizes are 0.01 mm: no real one comes near 1 km (3,000 A4 pages). The
// reader refuses larger values as damage and the writer never writes them.
constexpr LONG OBJECT_COORD_LIMIT = 100000000;

class CDrawObject : public CObject {
  DECLARE_DYNAMIC(CDrawObject)
 public:
  CDrawObject(int nWidth, int nHeight);
  ~CDrawObject() override;
  CDrawObject(const CDrawObject&) = delete;
  CDrawObject& operator=(const CDrawObject&) = delete;

  // ---- Object operations, in their fixed order ----

  // Objects are never serialised through class-library archives.
  void Serialize(CArchive& ar) override;
  virtual int GetObjectType() const = 0;
  virtual BYTE GetLayoutMode() const;
  virtual void SetLayoutMode(BYTE nMode);
  virtual BOOL IsInline() const;
  virtual BOOL IsInFrontOfText() const;
  virtual BOOL IsBehindText() const;
  virtual BOOL IsFloating() const;
  virtual BOOL IsTextWrapped() const;
  virtual BOOL SupportsTextWrap() const;
  virtual BOOL IsBackgroundFill() const;
  virtual BOOL HasProperties() const;
  // Characteristic points: nIndex -1 for all. pKind receives 0 or more for a point that may
  // be hot-joined, -1 otherwise. pSource null means the object's own points.
  virtual int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource);
  virtual int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource);
  virtual void MoveBy(int dx, int dy);
  // Copies the fields and, through the property chunks, every stored property of a source
  // of the same class. The parent is copied too; whoever places the copy sets its own.
  virtual void CopyFrom(const CDrawObject* pSource);
  virtual void ClearContent();
  virtual BOOL IsEqual(const CDrawObject* pOther) const;
  // Searches the object's text for the find pattern (the root area of a pattern document)
  // from nStart; nonzero on a hit.
  virtual int FindText(CPaibanArea* pPattern, int nStart);
  // Set-up after insertion; FALSE refuses the new object.
  virtual BOOL InitAfterInsert(const int* pFontSize);
  virtual void OnPlaced();
  virtual void Recompute();
  virtual void Materialize();
  virtual void Refresh();
  virtual void BroadcastUpdate();
  virtual CWnd* GetHostedWindow() const;
  virtual BOOL HasChildAreas() const;
  virtual void OnMoved(int dx, int dy);
  virtual void LayoutChildren();
  virtual CRect& GetRect(CRect& rc) const;
  virtual CRect& GetDrawBounds(CRect& rc) const;
  // (x, y) in canvas pixels.
  virtual BOOL HitTest(int x, int y) const;
  virtual CPaibanArea* GetFirstChildArea() const;
  // The typesetting areas the object owns (a template's slots), by index; null past the last
  // (and always for an object that owns none).
  virtual CPaibanArea* GetChildArea(int nIndex) const;
  // Distance from the top of the object to its reference line; *pKind 3 = lower edge,
  // 1 = centred on the text.
  virtual int GetBaseline(int* pKind) const;
  virtual int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds);
  virtual int GetContextFontHeight() const;
  virtual int Remeasure();
  virtual void Load(CFile* pFile);
  virtual void Save(CFile* pFile) const;
  // Handles a property chunk; 1 when some class level knew the tag, 0 otherwise.
  virtual int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength);
  virtual void SaveProperties(CFile* pFile) const;
  virtual void Render(Gdiplus::Graphics* pGraphics);
  virtual void RenderWithMembers(Gdiplus::Graphics* pGraphics);
  virtual void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags);
  virtual CPaibanArea* GetEditArea() const;
  virtual CDrawObject* ObjectFromPoint(int x, int y, int nExtra);
  virtual CPaibanArea* GetCaretTargetArea(UINT nKey, BOOL bEntering);
  virtual BOOL Remove();
  virtual void ReleaseCurrentArea();
  virtual void ChangeFontAttribute(int nKind, const tagFontAttributeValues& values);
  virtual void ApplyFont(const CFontDescr* pFont);
  virtual void RemapFontIndexes(const CWordArray& oldToNew);
  virtual void RemapParaFormats(const CWordArray& paraMap, const CWordArray& itemMap);
  // The property sheet's exchange: pPage is the page of index nPage, a CObject* (read its
  // record with PropertyPageRecord, model/propertypagerecords.h). GetPropertyData fills the
  // page; an index the object does not know leaves it untouched. SetPropertyData takes the
  // page back; FALSE refuses it (the sheet is shown again).
  virtual void GetPropertyData(int nPage, void* pPage);
  virtual int SetPropertyData(int nPage, void* pPage);
  virtual HCURSOR GetCursor(int x, int y);
  virtual int GetHandlePoints(CArray<CPoint, CPoint>* pHandles);
  // Handle index, -2 rotation handle, -3 special area, -1 none.
  virtual int HitTestHandle(int x, int y);
  virtual BOOL IsCompositeFigure() const;
  virtual BOOL CanMove() const;
  virtual BOOL CanRotate() const;
  virtual BOOL HitTestRotateHandle(int x, int y);
  virtual CRect& GetOutlineBounds(CRect& rc) const;
  virtual BOOL HasDependents() const;
  virtual BOOL IsComboMember() const;
  // Whether the object is built on another object: it has a construction parent that is not
  // a figure group. FALSE for objects outside the geometry family.
  virtual BOOL HasConstructionParent() const;
  // Whether the object may stand as loaded: one that cannot exist without the objects it is
  // built on answers FALSE when their links did not come with it (the file is damaged).
  virtual BOOL HasRequiredLinks() const;
  virtual CGeometryCombo* GetCombo() const;
  virtual BOOL IsInSelectedCombo() const;
  virtual BOOL HasSelectedDependent() const;
  virtual BOOL IsFormulaLike() const;
  virtual int GetAnimationInterval() const;
  virtual BOOL StepAnimation(int nStep);
  virtual void GetStatusText(CString& str) const;
  virtual CPaibanArea* GetParentArea() const;
  // The engine at the top of the parent chain, null when the chain ends in no engine.
  virtual CDocumentEngine* GetDocument() const;
  virtual void RegisterWithParent();
  // The object's picture: its bytes, whether the caller must free them (with free()), the
  // file-name extension of their format and the object's width and height. An object that
  // is not a picture renders itself alone into an enhanced metafile at 600 dpi ("emf").
  // FALSE leaves the out values untouched.
  virtual BOOL GetPictureData(BYTE** ppData, DWORD* pSize, BOOL* pFlag, CString* pExtension, int* pWidth,
                              int* pHeight);

  // ---- What the areas ask of the objects they hold (the families that differ answer) ----

  // A page decoration (a header or footer box) belongs to its page: it stays where it is
  // when the text above its anchor grows or shrinks, and a click into it works on the copy
  // drawn on the clicked page.
  virtual BOOL IsPageDecoration() const;
  // A band selection that starts inside the object selects among the objects of its text
  // area (text and picture boxes) rather than those of the area around it.
  virtual BOOL HostsBandSelection() const;
  // The lines of the object's text areas are never broken across pages (floating text).
  virtual BOOL KeepsTextOnOnePage() const;
  // Plus and minus typed into the object's math or chemistry slots stay as typed instead of
  // becoming full-width operators (the slots of labels: charges, indices, exponents).
  virtual BOOL KeepsTypedSigns() const;
  // The object's text depends on where it is drawn (a page number): it is re-measured each
  // time it is placed.
  virtual BOOL DependsOnPlacement() const;
  // Among floating objects under the same point the higher priority wins a click: 2 for
  // points, 1 for lines, 0 for everything else.
  virtual int GetHitPriority() const;

  // ---- Services of typesetting areas (the area classes override these) ----

  virtual BOOL IsTypesettingArea() const;
  virtual CPaibanArea* AsPaibanArea();
  // Position of the object's placeholder in the text, -1 when none.
  virtual int FindObjectPosition(const CDrawObject* pObject) const;
  virtual int GetTextLength() const;
  // Attribute word of a text byte (font index, 0x7FFF trail byte, 0x8000 + i placeholder).
  virtual WORD GetCharAttribute(int nPos) const;
  virtual CRect& GetLineRect(int nLine, CRect& rc) const;
  virtual int GetLineAscent(int nLine) const;
  virtual int GetLineContentWidth(int nLine) const;
  virtual BOOL LimitsObjectSize() const;
  virtual BOOL RemoveObject(CDrawObject* pObject);
  // The lists that hold objects by layout mode (null where an area has no such list).
  virtual CObArray* GetObjectList();
  virtual CObArray* GetWrapList();
  virtual CObArray* GetFrontList();
  virtual CObArray* GetBehindList();

  // ---- Services of the engine (the engine overrides these) ----

  virtual BOOL IsDocumentEngine() const;
  // The engine's interface of an object that is a document engine, null for every other.
  virtual CDocumentEngine* AsEngine();
  // Unit conversions at the engine's zoom and resolution; the root converts at 100 % and
  // 96 pixels per inch.
  virtual int HimetricToPixels(int n) const;
  virtual int PixelsToHimetric(int n) const;
  virtual CRect& DocRectToCanvas(CRect& rc) const;
  // Entry of the font table, null outside it.
  virtual const CFontDescr* GetFontDescr(int nIndex) const;
  // Index of an equal descriptor, added when missing and bAdd is set; -1 when none.
  virtual int FindOrAddFont(const CFontDescr& font, BOOL bAdd);
  // Ascent in pixels of the font made from the descriptor, -1 when it cannot be measured.
  virtual int GetFontAscentPixels(const CFontDescr& font) const;
  virtual CDrawObject* GetCurrentArea() const;
  virtual void SetCurrentArea(CDrawObject* pArea);
  // Inserts an inline object at the caret of the current area.
  virtual BOOL InsertObjectAtCaret(CDrawObject* pObject);
  // Page height minus the top and bottom margins.
  virtual int GetPageTextHeight() const;
  // Renders pOnly (null: everything) within the bounds into a picture of the given type.
  virtual BOOL RenderToPicture(const CRect& rcBounds, int nResolution, CDrawObject* pOnly, LPCSTR pszType,
                               BYTE** ppData, DWORD* pSize);

  // ---- Services of every object ----

  // The list of the parent area that holds the object for its current layout mode.
  CObArray* GetLayoutList() const;
  // Index of the font derived from font nFont by changing one attribute.
  int DeriveFont(int nFont, int nKind, LPCSTR pszFace, BYTE nCharSet, BYTE nPitchAndFamily, WORD nSize,
                 DWORD crColor, BOOL bBold, BOOL bItalic, BOOL bUnderline);
  // Distance from the object's top to the baseline it must sit on.
  int GetBaselineOffset(int nFont) const;
  // True when the object does not fit its place (line width or page height).
  BOOL IsOversized() const;

  // The nearest typesetting area above the object and the topmost object of its chain (the
  // engine when there is one), as objects.
  CDrawObject* FindHostArea() const;
  CDrawObject* FindHostEngine() const;

  static int DefaultHimetricToPixels(int n);
  static int DefaultPixelsToHimetric(int n);
  // Twips to 0.01 mm: 240 twips give 423.
  static int TwipsToHimetric(int nTwips);

  CDrawObject* m_pParent;
  LONG m_nAnchorLine;
  LONG m_x;
  LONG m_y;
  LONG m_nWidth;
  LONG m_nHeight;
  SHORT m_nReserved1;
  SHORT m_nReserved2;
  SHORT m_nReserved3;
  SHORT m_nReserved4;
  SHORT m_nBaseline;  // distance of the text baseline above the lower edge
  BYTE m_nReserved5;
  BYTE m_nReserved6;
};
