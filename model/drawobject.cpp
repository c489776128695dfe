// CDrawObject: the root's behaviour of every object operation, its persistent body, the copy
// through property chunks and the owner chain.
#include "model/drawobject.h"

#include <algorithm>

#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/geometry.h"
#include "model/paibanarea.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/winuser.h"

// Supplies the fallback answer for the operations that areas, the engine and the drawing code call
// on an object, so a derived class overrides just what differs. Position is stored relative to an
// anchor line of the parent, and GetRect turns it into a rectangle by asking the parent chain. The
// same chain leads to the host area and the engine, through which registration, removal, font
// lookup and picture export go. Load and Save write a fixed header followed by chunks, and the
// derived class takes part through LoadProperty and SaveProperties, which CopyFrom uses as well.
// An object outside a complete chain gets null, FALSE or a default from these lookups, so callers
// must expect that.
IMPLEMENT_DYNAMIC(CDrawObject, CObject)

CDrawObject::CDrawObject(int nWidth, int nHeight)
    : m_pParent(nullptr), m_nAnchorLine(0), m_x(0), m_y(0), m_nWidth(nWidth), m_nHeight(nHeight),
      m_nReserved1(0), m_nReserved2(0), m_nReserved3(0), m_nReserved4(0), m_nBaseline(0), m_nReserved5(0),
      m_nReserved6(0) {}

// The parent link is a plain pointer that is not freed here, and the object is not taken out of an
// area's lists either; Remove is the call that asks the area for that.
CDrawObject::~CDrawObject() = default;

// The framework's archive route stores nothing at the root; the persistent body goes through Load
// and Save.
void CDrawObject::Serialize(CArchive&) {}

// ---- Layout mode ----

BYTE CDrawObject::GetLayoutMode() const { return LAYOUT_INLINE; }
// The root ignores the requested mode and stays inline; a class that can float must override both
// this and GetLayoutMode.
void CDrawObject::SetLayoutMode(BYTE) {}
// Bit 0 alone decides this, while the front and behind tests compare the whole byte, so an extra
// bit in the mode makes those two fail.
BOOL CDrawObject::IsInline() const { return (GetLayoutMode() & 1) != 0; }
BOOL CDrawObject::IsInFrontOfText() const { return GetLayoutMode() == LAYOUT_IN_FRONT; }
BOOL CDrawObject::IsBehindText() const { return GetLayoutMode() == LAYOUT_BEHIND; }
// Either of the two top bits is enough. A mode of 0x10 is wrapped by the next test but not
// floating by this one.
BOOL CDrawObject::IsFloating() const { return (GetLayoutMode() & 0xC0) != 0; }
BOOL CDrawObject::IsTextWrapped() const { return (GetLayoutMode() & 0x30) != 0; }
BOOL CDrawObject::SupportsTextWrap() const { return FALSE; }
BOOL CDrawObject::IsBackgroundFill() const { return FALSE; }
BOOL CDrawObject::HasProperties() const { return FALSE; }

// ---- Neutral answers of the root ----

int CDrawObject::GetPoints(POINT*, int, int*, const POINT*) { return 0; }
int CDrawObject::GetAnchorPoint(POINT*, int, int*, const POINT*) { return 0; }

// Shifts the stored offset from the anchor, not an absolute position, and does not call OnMoved,
// so children are not laid out again from here.
void CDrawObject::MoveBy(int dx, int dy) {
  m_x += dx;
  m_y += dy;
}

void CDrawObject::ClearContent() {}

// At the root just the type counts: two objects of one type with different sizes compare equal
// unless the class overrides this.
BOOL CDrawObject::IsEqual(const CDrawObject* pOther) const {
  return pOther != nullptr && pOther->GetObjectType() == GetObjectType();
}

int CDrawObject::FindText(CPaibanArea*, int) { return 0; }
BOOL CDrawObject::InitAfterInsert(const int*) { return TRUE; }
void CDrawObject::OnPlaced() {}
void CDrawObject::Recompute() {}
void CDrawObject::Materialize() {}
void CDrawObject::Refresh() {}
void CDrawObject::BroadcastUpdate() {}
CWnd* CDrawObject::GetHostedWindow() const { return nullptr; }
BOOL CDrawObject::HasChildAreas() const { return FALSE; }
CPaibanArea* CDrawObject::GetChildArea(int) const { return nullptr; }
// Both distances are ignored: after a move the children are simply laid out again, so a class with
// child areas can override LayoutChildren alone.
void CDrawObject::OnMoved(int, int) { LayoutChildren(); }
void CDrawObject::LayoutChildren() {}
CPaibanArea* CDrawObject::GetFirstChildArea() const { return nullptr; }

// The root reports its whole height with kind 3. Kind 1 is the one that makes GetBaselineOffset
// add a share of the font's ascent; with 3 the height is used as it is.
int CDrawObject::GetBaseline(int* pKind) const {
  if (pKind != nullptr) *pKind = 3;
  return m_nHeight;
}

int CDrawObject::GetPropertyPages(CRuntimeClass**, UINT*) { return 0; }
int CDrawObject::Remeasure() { return 0; }
// Returning 0 means the tag was not recognised, and Load then marks the document as having unknown
// content. An override should return nonzero for each tag it reads.
int CDrawObject::LoadProperty(CFile*, WORD, DWORD) { return 0; }
void CDrawObject::SaveProperties(CFile*) const {}
// The root has no members, so this is a plain Render, including its saving of the transform.
void CDrawObject::RenderWithMembers(Gdiplus::Graphics* pGraphics) { Render(pGraphics); }
void CDrawObject::Draw(Gdiplus::Graphics*, UINT) {}
CPaibanArea* CDrawObject::GetEditArea() const { return nullptr; }
// The point is not tested here: the object answers for itself, so the caller must already know
// that the point hits it.
CDrawObject* CDrawObject::ObjectFromPoint(int, int, int) { return this; }
CPaibanArea* CDrawObject::GetCaretTargetArea(UINT, BOOL) { return nullptr; }
void CDrawObject::ChangeFontAttribute(int, const tagFontAttributeValues&) {}
void CDrawObject::ApplyFont(const CFontDescr*) {}
void CDrawObject::RemapFontIndexes(const CWordArray&) {}
void CDrawObject::RemapParaFormats(const CWordArray&, const CWordArray&) {}
void CDrawObject::GetPropertyData(int, void*) {}
int CDrawObject::SetPropertyData(int, void*) { return 1; }
HCURSOR CDrawObject::GetCursor(int, int) { return LoadCursorA(nullptr, IDC_IBEAM); }
int CDrawObject::GetHandlePoints(CArray<CPoint, CPoint>*) { return 0; }
// The value for no handle is -1, because 0 is a usable handle index.
int CDrawObject::HitTestHandle(int, int) { return -1; }
BOOL CDrawObject::IsCompositeFigure() const { return FALSE; }
BOOL CDrawObject::CanMove() const { return TRUE; }
BOOL CDrawObject::CanRotate() const { return FALSE; }
BOOL CDrawObject::HitTestRotateHandle(int, int) { return FALSE; }
CRect& CDrawObject::GetOutlineBounds(CRect& rc) const { return GetRect(rc); }
BOOL CDrawObject::HasDependents() const { return FALSE; }
BOOL CDrawObject::IsComboMember() const { return FALSE; }
BOOL CDrawObject::HasConstructionParent() const { return FALSE; }
// Unlike its neighbours this one answers TRUE: an object that needs no links has none missing.
BOOL CDrawObject::HasRequiredLinks() const { return TRUE; }
CGeometryCombo* CDrawObject::GetCombo() const { return nullptr; }
BOOL CDrawObject::IsInSelectedCombo() const { return FALSE; }
BOOL CDrawObject::HasSelectedDependent() const { return FALSE; }
BOOL CDrawObject::IsFormulaLike() const { return FALSE; }
int CDrawObject::GetAnimationInterval() const { return 0; }
BOOL CDrawObject::StepAnimation(int) { return FALSE; }
void CDrawObject::GetStatusText(CString& str) const { str.Empty(); }

// ---- What areas ask of the objects they hold: no, at the root ----

BOOL CDrawObject::IsPageDecoration() const { return FALSE; }
BOOL CDrawObject::HostsBandSelection() const { return FALSE; }
BOOL CDrawObject::KeepsTextOnOnePage() const { return FALSE; }
BOOL CDrawObject::KeepsTypedSigns() const { return FALSE; }
BOOL CDrawObject::DependsOnPlacement() const { return FALSE; }
int CDrawObject::GetHitPriority() const { return 0; }

// ---- Services of areas and of the engine: neutral at the root ----

BOOL CDrawObject::IsTypesettingArea() const { return FALSE; }
CPaibanArea* CDrawObject::AsPaibanArea() { return nullptr; }
int CDrawObject::FindObjectPosition(const CDrawObject*) const { return -1; }
int CDrawObject::GetTextLength() const { return 0; }
WORD CDrawObject::GetCharAttribute(int) const { return 0; }
// An object without lines offers its whole rectangle as each line. With the ascent of 0 below, an
// inline child is then measured from the top left corner.
CRect& CDrawObject::GetLineRect(int, CRect& rc) const { return GetRect(rc); }
int CDrawObject::GetLineAscent(int) const { return 0; }
int CDrawObject::GetLineContentWidth(int) const { return m_nWidth; }
BOOL CDrawObject::LimitsObjectSize() const { return FALSE; }
BOOL CDrawObject::RemoveObject(CDrawObject*) { return FALSE; }
CObArray* CDrawObject::GetObjectList() { return nullptr; }
CObArray* CDrawObject::GetWrapList() { return nullptr; }
CObArray* CDrawObject::GetFrontList() { return nullptr; }
CObArray* CDrawObject::GetBehindList() { return nullptr; }

BOOL CDrawObject::IsDocumentEngine() const { return FALSE; }
CDocumentEngine* CDrawObject::AsEngine() { return nullptr; }
int CDrawObject::HimetricToPixels(int n) const { return DefaultHimetricToPixels(n); }
int CDrawObject::PixelsToHimetric(int n) const { return DefaultPixelsToHimetric(n); }
// The rectangle comes back unconverted at the root; the engine supplies the real mapping.
CRect& CDrawObject::DocRectToCanvas(CRect& rc) const { return rc; }
const CFontDescr* CDrawObject::GetFontDescr(int) const { return nullptr; }
int CDrawObject::FindOrAddFont(const CFontDescr&, BOOL) { return -1; }
// A negative ascent means unknown and makes GetBaselineOffset fall back to the font's nominal
// size.
int CDrawObject::GetFontAscentPixels(const CFontDescr&) const { return -1; }
CDrawObject* CDrawObject::GetCurrentArea() const { return nullptr; }
void CDrawObject::SetCurrentArea(CDrawObject*) {}
BOOL CDrawObject::InsertObjectAtCaret(CDrawObject*) { return FALSE; }
int CDrawObject::GetPageTextHeight() const { return 0; }
// Refusing here makes GetPictureData fail cleanly when the engine does not render pictures.
BOOL CDrawObject::RenderToPicture(const CRect&, int, CDrawObject*, LPCSTR, BYTE**, DWORD*) { return FALSE; }

// Conversions: multiply before dividing, then add 0.5 and truncate toward zero.
static int RoundConvert(double v) { return (int)(v + 0.5); }
// The arithmetic is in double, so a large n cannot overflow in the product. For example 100 gives
// 3.78 + 0.5, cut to 4, while -100 gives -3.78 + 0.5, cut to -3: negative values do not mirror
// positive ones.
int CDrawObject::DefaultHimetricToPixels(int n) { return RoundConvert(n * 96.0 / 2540.0); }
// One pixel gives 26.46 + 0.5, cut to 26, and 26 converts back to 1 pixel.
int CDrawObject::DefaultPixelsToHimetric(int n) { return RoundConvert(n * 2540.0 / 96.0); }
// 1440 twips make 2540 units; a size of 240 twips gives 423.33 + 0.5, cut to 423.
int CDrawObject::TwipsToHimetric(int nTwips) { return RoundConvert(nTwips * 2540.0 / 1440.0); }

// ---- Geometry ----

CRect& CDrawObject::GetRect(CRect& rc) const {
  // Without a parent the stored offset is already the position. The result goes into rc only at
  // the end, after the parent has been asked with separate rectangles.
  LONG left = m_x;
  LONG top = m_y;
  if (m_pParent != nullptr) {
    // An anchor line past the parent area's lines stands for its last line, as the layout takes
    // it: the scratch area that reads kept text back for an undo carries the anchor line the
    // text's area had in its own parent, which its scratch parent may not have.
    LONG nAnchorLine = m_nAnchorLine;
    if (const CPaibanArea* pArea = dynamic_cast<const CPaibanArea*>(m_pParent))
      nAnchorLine = std::min<LONG>(nAnchorLine, pArea->GetLineCount() - 1);
    // A negative line means there is no line to stand on, either because it was stored so or
    // because the area has no lines (a count of 0 turns the anchor into -1). Both offsets then
    // start at the parent's corner.
    if (nAnchorLine < 0) {
      CRect rcParent;
      m_pParent->GetRect(rcParent);
      left += rcParent.left;
      top += rcParent.top;
    } else if (IsInline()) {
      // An inline object is placed from the left end of its line and from the baseline, so m_y is
      // usually negative for what rises above it. With a line at left 1000 and top 5000, an ascent
      // of 400 and offsets 200 and -300, the object starts at (1200, 5100).
      CRect rcLine;
      m_pParent->GetLineRect(nAnchorLine, rcLine);
      left += rcLine.left;
      top += rcLine.top + m_pParent->GetLineAscent(nAnchorLine);
    } else {
      // Other modes mix two origins: across from the parent's left edge, so an indented line does
      // not shift the object, and down from the top of the anchor line. The line's top is used
      // without adding the parent's, so GetLineRect must answer in the same coordinates as
      // GetRect.
      CRect rcParent, rcLine;
      m_pParent->GetRect(rcParent);
      m_pParent->GetLineRect(nAnchorLine, rcLine);
      left += rcParent.left;
      top += rcLine.top;
    }
  }
  rc.SetRect(left, top, left + m_nWidth, top + m_nHeight);
  return rc;
}

CRect& CDrawObject::GetDrawBounds(CRect& rc) const { return GetRect(rc); }

// The right and bottom edges lie outside, so neighbours sharing an edge never both claim a point.
// The point is in canvas pixels when an engine is found; without one it is compared with the
// unconverted rectangle.
BOOL CDrawObject::HitTest(int x, int y) const {
  CRect rc;
  GetRect(rc);
  if (const CDrawObject* pEngine = FindHostEngine()) pEngine->DocRectToCanvas(rc);
  return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

// ---- Persistence ----

void CDrawObject::Load(CFile* pFile) {
  // These five values have no tags, so their order and width must match Save exactly. The anchor
  // line is not range checked with the others; GetRect copes with one past the last line.
  m_nAnchorLine = CChunkReader::ReadI32(pFile);
  m_x = CChunkReader::ReadI32(pFile);
  m_y = CChunkReader::ReadI32(pFile);
  m_nWidth = CChunkReader::ReadI32(pFile);
  m_nHeight = CChunkReader::ReadI32(pFile);
  // Larger values only come from damaged files and would overflow the layout's sums.
  for (LONG v : {m_x, m_y, m_nWidth, m_nHeight})
    if (v > OBJECT_COORD_LIMIT || v < -OBJECT_COORD_LIMIT) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  while (reader.NextChunk(pFile, nTag, nLength)) {
    // The properties form a chunk list of their own inside this chunk, closed by its own end tag,
    // hence the second reader.
    if (nTag == OBJECT_CHUNK_PROPERTIES) {
      CChunkReader props;
      props.Reset();
      WORD nPropTag;
      DWORD nPropLength;
      while (props.NextChunk(pFile, nPropTag, nPropLength)) {
        // The derived class must read exactly the value that belongs to the tag. A tag it does not
        // know sets the global flag and reading continues.
        if (LoadProperty(pFile, nPropTag, nPropLength) == 0) g_bUnknownContent = 1;
      }
    } else if (nTag == OBJECT_CHUNK_EXTRA) {
      // Five 16-bit and two 8-bit values make the 12 bytes that Save declares; adding a field
      // means changing both sides and that length.
      m_nReserved1 = CChunkReader::ReadI16(pFile);
      m_nReserved2 = CChunkReader::ReadI16(pFile);
      m_nReserved3 = CChunkReader::ReadI16(pFile);
      m_nReserved4 = CChunkReader::ReadI16(pFile);
      m_nBaseline = CChunkReader::ReadI16(pFile);
      m_nReserved5 = CChunkReader::ReadU8(pFile);
      m_nReserved6 = CChunkReader::ReadU8(pFile);
    } else {
      g_bUnknownContent = 1;
    }
  }
}

// The header comes first, then the property chunk, the extra chunk and the closing tag, in the
// layout Load expects. The object itself is not changed by the bounding below.
void CDrawObject::Save(CFile* pFile) const {
  CChunkWriter::WriteI32(pFile, m_nAnchorLine);
  // Written within the range the reader accepts, so that a saved document always opens again
  // (a damaged document laid out again while loading can push an object far off).
  const auto bounded = [](LONG v) { return std::max(-OBJECT_COORD_LIMIT, std::min(v, OBJECT_COORD_LIMIT)); };
  CChunkWriter::WriteI32(pFile, bounded(m_x));
  CChunkWriter::WriteI32(pFile, bounded(m_y));
  CChunkWriter::WriteI32(pFile, bounded(m_nWidth));
  CChunkWriter::WriteI32(pFile, bounded(m_nHeight));
  {
    CChunkWriter props;
    props.BeginChunk(pFile, OBJECT_CHUNK_PROPERTIES, 0);
    SaveProperties(pFile);
    // Ends the inner list, so that the property loop in Load stops here instead of reading on into
    // the extra chunk.
    CChunkWriter::WriteEndTag(pFile);
    props.EndChunk();
  }
  CChunkWriter extra;
  extra.BeginChunk(pFile, OBJECT_CHUNK_EXTRA, 12);
  CChunkWriter::WriteI16(pFile, m_nReserved1);
  CChunkWriter::WriteI16(pFile, m_nReserved2);
  CChunkWriter::WriteI16(pFile, m_nReserved3);
  CChunkWriter::WriteI16(pFile, m_nReserved4);
  CChunkWriter::WriteI16(pFile, m_nBaseline);
  CChunkWriter::WriteU8(pFile, m_nReserved5);
  CChunkWriter::WriteU8(pFile, m_nReserved6);
  extra.EndChunk();
  // Ends the object's outer chunk list; whatever the caller writes next lies beyond this object.
  CChunkWriter::WriteEndTag(pFile);
}

// The copy gets the same parent pointer but is not entered in any of that parent's lists;
// RegisterWithParent does that. State that a derived class keeps outside its property chunks is
// not carried over here, so such a class has to copy it itself.
void CDrawObject::CopyFrom(const CDrawObject* pSource) {
  if (pSource == nullptr || pSource == this) return;
  m_pParent = pSource->m_pParent;
  m_nAnchorLine = pSource->m_nAnchorLine;
  m_x = pSource->m_x;
  m_y = pSource->m_y;
  m_nWidth = pSource->m_nWidth;
  m_nHeight = pSource->m_nHeight;
  m_nReserved1 = pSource->m_nReserved1;
  m_nReserved2 = pSource->m_nReserved2;
  m_nReserved3 = pSource->m_nReserved3;
  m_nReserved4 = pSource->m_nReserved4;
  m_nBaseline = pSource->m_nBaseline;
  m_nReserved5 = pSource->m_nReserved5;
  m_nReserved6 = pSource->m_nReserved6;

  // The source writes its properties to memory and this object reads them back, so a property
  // supported by saving and loading is copied without further code.
  CMemFile mem(1024);
  pSource->SaveProperties(&mem);
  // SaveProperties does not close the list itself; without this tag the loop below would have no
  // end mark.
  CChunkWriter::WriteEndTag(&mem);
  // Writing leaves the position at the end, so it must go back before reading.
  mem.SeekToBegin();
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  // Unknown tags cannot come from a source of the same class; they are ignored here.
  while (reader.NextChunk(&mem, nTag, nLength)) LoadProperty(&mem, nTag, nLength);
}

// ---- Drawing ----

void CDrawObject::Render(Gdiplus::Graphics* pGraphics) {
  if (pGraphics == nullptr) return;
  // Draw may change the world transform as it likes, because the one found here is put back
  // afterwards. CAreaTransform depends on this.
  Gdiplus::Matrix saved;
  pGraphics->GetTransform(&saved);
  Draw(pGraphics, 0);
  pGraphics->SetTransform(&saved);
}

// Each output pointer may be null, and none is written unless the engine succeeds. Width and
// height are those of the draw bounds in document units, not pixels of the picture.
BOOL CDrawObject::GetPictureData(BYTE** ppData, DWORD* pSize, BOOL* pFlag, CString* pExtension, int* pWidth,
                                 int* pHeight) {
  CDrawObject* pEngine = FindHostEngine();
  if (pEngine == nullptr) return FALSE;
  LPCSTR pszKind = "emf";
  CRect rc;
  GetDrawBounds(rc);
  BYTE* pData = nullptr;
  DWORD nSize = 0;
  if (!pEngine->RenderToPicture(rc, 600, this, pszKind, &pData, &nSize)) return FALSE;
  if (ppData != nullptr) *ppData = pData;
  if (pSize != nullptr) *pSize = nSize;
  if (pFlag != nullptr) *pFlag = 1;
  if (pExtension != nullptr) *pExtension = pszKind;
  if (pWidth != nullptr) *pWidth = rc.Width();
  if (pHeight != nullptr) *pHeight = rc.Height();
  return TRUE;
}

// ---- Owner chain ----

CDrawObject* CDrawObject::FindHostArea() const {
  // The search starts at the parent, so an area asking for its host gets the area around it and
  // never itself.
  for (CDrawObject* p = m_pParent; p != nullptr; p = p->m_pParent)
    if (p->IsTypesettingArea()) return p;
  return nullptr;
}

CDrawObject* CDrawObject::FindHostEngine() const {
  const CDrawObject* p = this;
  // A broken chain must not loop forever: no document nests deeper than this.
  for (int nDepth = 0; p->m_pParent != nullptr && nDepth < 100000; ++nDepth) p = p->m_pParent;
  // The climb began at the object itself, so the engine finds itself, while a detached object ends
  // at a top that is no engine and yields null.
  return p->IsDocumentEngine() ? const_cast<CDrawObject*>(p) : nullptr;
}

CPaibanArea* CDrawObject::GetParentArea() const {
  CDrawObject* pArea = FindHostArea();
  return pArea != nullptr ? pArea->AsPaibanArea() : nullptr;
}

CDocumentEngine* CDrawObject::GetDocument() const {
  CDrawObject* pEngine = FindHostEngine();
  return pEngine != nullptr ? pEngine->AsEngine() : nullptr;
}

// Chooses the one list of the host area that matches the object's mode. A mode change therefore
// has to take the object out of its old list before the new mode is set, or this lookup points to
// the wrong one.
CObArray* CDrawObject::GetLayoutList() const {
  CDrawObject* pArea = FindHostArea();
  if (pArea == nullptr) return nullptr;
  // A figure group stands in front of the text whatever mode it took from its first member.
  if (IsFigureGroup(this)) return pArea->GetFrontList();
  const BYTE nMode = GetLayoutMode();
  if (nMode & 1) return pArea->GetObjectList();
  if (nMode == LAYOUT_IN_FRONT) return pArea->GetFrontList();
  if (nMode == LAYOUT_BEHIND) return pArea->GetBehindList();
  // What remains after inline, front and behind is treated as wrapped, including a mode with none
  // of the known bits.
  return pArea->GetWrapList();
}

// Inline objects enter the text at the caret, through the engine; others are appended to the list
// for their mode. The list does not check for duplicates, so a second call would enter a floating
// object twice.
void CDrawObject::RegisterWithParent() {
  if (IsInline()) {
    CDrawObject* pEngine = FindHostEngine();
    if (pEngine == nullptr) return;
    // The caret may stand in another area than the one the object was made for, so the parent is
    // switched before the insertion. It stays switched even if the insertion fails, as that result
    // is not passed on.
    if (CDrawObject* pArea = pEngine->GetCurrentArea()) m_pParent = pArea;
    pEngine->InsertObjectAtCaret(this);
    return;
  }
  if (CObArray* pList = GetLayoutList()) pList->Add(this);
}

// Moves the current area out of this object, for instance when the caret is in a cell nested
// inside it. Call it while the parent link still stands, since both the engine and the replacement
// area are found through that link.
void CDrawObject::ReleaseCurrentArea() {
  CDrawObject* pEngine = FindHostEngine();
  if (pEngine == nullptr) return;
  // Meeting this object on the way up proves that the current area is the object or lies inside
  // it; otherwise nothing changes.
  for (CDrawObject* p = pEngine->GetCurrentArea(); p != nullptr; p = p->m_pParent) {
    if (p == this) {
      if (CDrawObject* pArea = FindHostArea()) pEngine->SetCurrentArea(pArea);
      return;
    }
  }
}

BOOL CDrawObject::Remove() {
  CDrawObject* pArea = FindHostArea();
  return pArea != nullptr ? pArea->RemoveObject(this) : FALSE;
}

// ---- Fonts of the surrounding text ----

int CDrawObject::GetContextFontHeight() const {
  CDrawObject* pArea = FindHostArea();
  CDrawObject* pEngine = FindHostEngine();
  if (pArea == nullptr) return DEFAULT_CONTEXT_FONT_HEIGHT;
  const int nPos = pArea->FindObjectPosition(this);
  if (nPos < 0) return DEFAULT_CONTEXT_FONT_HEIGHT;
  int nFont = -1;
  // The nearest character before the object decides. Attribute values from 0x7FFF up are not font
  // indexes and are skipped: with 0x8001 just before the object and 2 before that, font 2 is
  // taken.
  for (int i = nPos - 1; i >= 0 && nFont < 0; --i) {
    WORD w = pArea->GetCharAttribute(i);
    if (w < 0x7FFF) nFont = w;
  }
  const int nLength = pArea->GetTextLength();
  // Reached with no font yet only if nothing usable stands before the object, as at the start of a
  // text; then the first character after it with a font counts.
  for (int i = nPos + 1; i < nLength && nFont < 0; ++i) {
    WORD w = pArea->GetCharAttribute(i);
    if (w < 0x7FFF) nFont = w;
  }
  if (nFont < 0 || pEngine == nullptr) return DEFAULT_CONTEXT_FONT_HEIGHT;
  const CFontDescr* pFont = pEngine->GetFontDescr(nFont);
  if (pFont == nullptr) return DEFAULT_CONTEXT_FONT_HEIGHT;
  // The descriptor's size is in twips, so 210 gives 370.
  return TwipsToHimetric(pFont->m_nSize);
}

// Changes one attribute of a font and returns the index of the result; the shared descriptor is
// copied first, because other text may use it. Only the arguments that belong to nKind are read.
// Without an engine the old index comes back, and an unknown base index starts from a default
// descriptor.
int CDrawObject::DeriveFont(int nFont, int nKind, LPCSTR pszFace, BYTE nCharSet, BYTE nPitchAndFamily, WORD nSize,
                            DWORD crColor, BOOL bBold, BOOL bItalic, BOOL bUnderline) {
  CDrawObject* pEngine = FindHostEngine();
  if (pEngine == nullptr) return nFont;
  CFontDescr font;
  if (const CFontDescr* pBase = pEngine->GetFontDescr(nFont)) font.CopyFrom(*pBase);
  switch (nKind) {
    case FONT_ATTR_FACE:
      // Clearing the field and copying at most LF_FACESIZE - 1 bytes keeps the last byte 0, so a
      // longer name is cut but still terminated.
      std::memset(font.m_lf.lfFaceName, 0, sizeof(font.m_lf.lfFaceName));
      if (pszFace != nullptr) std::strncpy(font.m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
      font.m_lf.lfCharSet = nCharSet;
      font.m_lf.lfPitchAndFamily = nPitchAndFamily;
      break;
    case FONT_ATTR_SIZE: font.m_nSize = nSize; break;
    case FONT_ATTR_COLOR: font.m_crColor = crColor; break;
    // 700 lies above the limit of 699 at which CDescrFont starts to draw bold.
    case FONT_ATTR_BOLD: font.m_lf.lfWeight = bBold ? 700 : 400; break;
    case FONT_ATTR_ITALIC: font.m_lf.lfItalic = bItalic ? 1 : 0; break;
    case FONT_ATTR_UNDERLINE: font.m_lf.lfUnderline = bUnderline ? 1 : 0; break;
    default: break;
  }
  return pEngine->FindOrAddFont(font, TRUE);
}

// For kind 1 half the font's ascent is added to the object's own baseline, and the stored shift
// m_nBaseline is then subtracted. With a baseline of 500, an ascent that converts to 423 and a
// shift of 100, the result is 500 + 211 - 100 = 611.
int CDrawObject::GetBaselineOffset(int nFont) const {
  int nKind = 0;
  int d = GetBaseline(&nKind);
  if (nKind == 1) {
    CDrawObject* pEngine = FindHostEngine();
    CFontDescr font;
    if (pEngine != nullptr) {
      if (const CFontDescr* p = pEngine->GetFontDescr(nFont)) font.CopyFrom(*p);
    }
    const int nAscent = pEngine != nullptr ? pEngine->GetFontAscentPixels(font) : -1;
    if (nAscent >= 0)
      d += pEngine->PixelsToHimetric(nAscent) / 2;
    else
      d += TwipsToHimetric(font.m_nSize) / 2;
  }
  return d - m_nBaseline;
}

// Tells whether the object is wider than its anchor line's content or higher than a page's text;
// an exact fit is not oversized.
BOOL CDrawObject::IsOversized() const {
  CDrawObject* pArea = FindHostArea();
  if (pArea == nullptr) return FALSE;
  // A nested area is checked only if it asks for it; an area without a parent is always checked.
  if (pArea->m_pParent != nullptr && !pArea->LimitsObjectSize()) return FALSE;
  if (m_nWidth > pArea->GetLineContentWidth(m_nAnchorLine)) return TRUE;
  CDrawObject* pEngine = FindHostEngine();
  // The page height comes from the engine, so without one only the width can make the object
  // oversized.
  return pEngine != nullptr && m_nHeight > pEngine->GetPageTextHeight();
}
