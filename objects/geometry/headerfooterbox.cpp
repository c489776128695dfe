/*
 * Lets one stored text box appear on many pages. GetPageShifts lists the vertical offset of each
 * visible copy, and hit tests, clicks and the drag outline run the text box code once per offset,
 * moving the box or its working points there and back. A click may leave the text area on the copy
 * that was hit while the frame returns to its home page. Saving and drawing therefore place the
 * area in the frame for the time they need it and then put it back.
 */
#include "objects/geometry/headerfooterbox.h"

#include <algorithm>

#include "model/areadraw.h"
#include "model/chunk.h"
#include "model/pagearea.h"
#include "model/propertypagerecords.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_HeaderFooterBox, CDrawObject_Geometry_Textbox)

namespace {

// Moves a box by a page offset for one test and back (the area follows the frame).
class CShiftedBox {
 public:
  // The const is cast away because the move is undone when the object goes out of scope, also on
  // an early return from the test.
  CShiftedBox(const CDrawObject* pBox, int nShift) : m_pBox(const_cast<CDrawObject*>(pBox)), m_nShift(nShift) {
    m_pBox->MoveBy(0, nShift);
  }
  ~CShiftedBox() { m_pBox->MoveBy(0, -m_nShift); }
  CShiftedBox(const CShiftedBox&) = delete;
  CShiftedBox& operator=(const CShiftedBox&) = delete;

 private:
  CDrawObject* m_pBox;
  int m_nShift;
};

// Rounds down for negative positions too, where plain division would round towards zero. With a
// pitch of 1000, y 999 is page 0, y -1 and y -1000 are page -1, and y -1001 is page -2. The pitch
// must be above zero, which the callers check.
int FloorPage(int y, int nPitch) { return y >= 0 ? y / nPitch : -((-y + nPitch - 1) / nPitch); }

}  // namespace

CDrawObject_Geometry_HeaderFooterBox::CDrawObject_Geometry_HeaderFooterBox()
    : m_bFirstPage(1), m_bOddPages(1), m_bEvenPages(1), m_bRelatedToHeading(0), m_nHeadingLevel(0) {}

int CDrawObject_Geometry_HeaderFooterBox::GetObjectType() const { return HEADER_FOOTER_BOX_TYPE_ID; }

BOOL CDrawObject_Geometry_HeaderFooterBox::SupportsTextWrap() const { return FALSE; }

BOOL CDrawObject_Geometry_HeaderFooterBox::IsPageDecoration() const { return TRUE; }

int CDrawObject_Geometry_HeaderFooterBox::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // The order here fixes the page numbers that GetPropertyData and SetPropertyData answer to: 0, 1
  // and 2.
  static const char* const kPages[3] = {"CPropertyHeaderFooter", "CPropertyLine", "CPropertyFill"};
  static const UINT kCaptions[3] = {IDS_PROPERTY_PAGE_HEADER_FOOTER, IDS_PROPERTY_PAGE_LINE, IDS_PROPERTY_PAGE_FILL};
  for (int i = 0; i < 3; ++i) {
    // Either array may be null, so a caller can ask for the count alone; an array that is given
    // needs room for three entries.
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return 3;
}

void CDrawObject_Geometry_HeaderFooterBox::GetPropertyData(int nPage, void* pPage) {
  if (nPage == 0) {
    CHeaderFooterPageRecord* p = PropertyPageRecord<CHeaderFooterPageRecord>(pPage);
    if (p == nullptr) return;
    p->m_bFirstPage = m_bFirstPage;
    p->m_bOddPages = m_bOddPages;
    p->m_bEvenPages = m_bEvenPages;
    p->m_bRelatedToHeading = m_bRelatedToHeading;
    p->m_nFirstListSel = 0;
    p->m_nSecondListSel = -1;
    p->m_pDocument = FindHostEngine();
  } else if (nPage == 1) {
    // Page 1 of this box is not the text box's page 1, so the number is translated before the
    // call, as for the fill page.
    CDrawObject_Geometry_Textbox::GetPropertyData(PROPERTY_PAGE_LINE, pPage);
  } else if (nPage == 2) {
    CDrawObject_Geometry_Textbox::GetPropertyData(PROPERTY_PAGE_FILL, pPage);
  }
}

int CDrawObject_Geometry_HeaderFooterBox::SetPropertyData(int nPage, void* pPage) {
  if (nPage == 1) return CDrawObject_Geometry_Textbox::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
  if (nPage == 2) return CDrawObject_Geometry_Textbox::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
  if (nPage != 0) return TRUE;
  CHeaderFooterPageRecord* p = PropertyPageRecord<CHeaderFooterPageRecord>(pPage);
  if (p == nullptr) return TRUE;
  // Any nonzero value from the page is stored as 1.
  m_bFirstPage = p->m_bFirstPage != 0 ? 1 : 0;
  m_bOddPages = p->m_bOddPages != 0 ? 1 : 0;
  m_bEvenPages = p->m_bEvenPages != 0 ? 1 : 0;
  m_bRelatedToHeading = p->m_bRelatedToHeading != 0 ? 1 : 0;
  if (p->m_nFirstListSel < 0) {
    m_nHeadingLevel = HEADER_FOOTER_NO_LEVEL;
    return TRUE;
  }
  // The second list counts the level records in use as headings (kind 0 or 1).
  int n = p->m_nSecondListSel;
  // Turns a position in the shortened list into a level index. With kinds 0, 2, 1, 0 and position
  // 1, index 0 uses up one count, index 1 is skipped and index 2 is stored. A negative position or
  // one past the end leaves the level unchanged.
  for (int i = 0; i < 32 && n >= 0; ++i) {
    if (p->m_arrLevelKinds[i] > 1) continue;
    if (n-- == 0) m_nHeadingLevel = (BYTE)i;
  }
  return TRUE;
}

int CDrawObject_Geometry_HeaderFooterBox::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  // The text box sees the chunk first; 0 is returned only when neither knows the tag.
  if (CDrawObject_Geometry_Textbox::LoadProperty(pFile, nTag, nLength) != 0) return 1;
  if (nTag != HEADER_FOOTER_CHUNK) return 0;
  m_bFirstPage = CChunkReader::ReadU8(pFile);
  m_bOddPages = CChunkReader::ReadU8(pFile);
  m_bEvenPages = CChunkReader::ReadU8(pFile);
  m_bRelatedToHeading = CChunkReader::ReadU8(pFile);
  m_nHeadingLevel = CChunkReader::ReadU8(pFile);
  return 1;
}

void CDrawObject_Geometry_HeaderFooterBox::SaveProperties(CFile* pFile) const {
  CDrawObject_Geometry_Textbox::SaveProperties(pFile);
  CChunkWriter chunk;
  // The length of 5 is one byte for each value below, and LoadProperty reads them in the same
  // order.
  chunk.BeginChunk(pFile, HEADER_FOOTER_CHUNK, 5);
  CChunkWriter::WriteU8(pFile, m_bFirstPage);
  CChunkWriter::WriteU8(pFile, m_bOddPages);
  CChunkWriter::WriteU8(pFile, m_bEvenPages);
  CChunkWriter::WriteU8(pFile, m_bRelatedToHeading);
  CChunkWriter::WriteU8(pFile, m_nHeadingLevel);
}

void CDrawObject_Geometry_HeaderFooterBox::Save(CFile* pFile) const {
  // The area stands on its home page in the file: a copy clicked on another page moved it
  // there only for the caret.
  const LONG nAreaX = m_pArea->m_x;
  const LONG nAreaY = m_pArea->m_y;
  const LONG nAreaAnchor = m_pArea->m_nAnchorLine;
  // PlaceArea changes the area although Save is const, so the three values noted above are put
  // back after the write.
  const_cast<CDrawObject_Geometry_HeaderFooterBox*>(this)->PlaceArea();
  CDrawObject_Geometry_Textbox::Save(pFile);
  m_pArea->m_x = nAreaX;
  m_pArea->m_y = nAreaY;
  m_pArea->m_nAnchorLine = nAreaAnchor;
}

BOOL CDrawObject_Geometry_HeaderFooterBox::IsVisibleOnPage(int nPage) const {
  // Pages count from 0, so index 0 is the first page and even indexes are the odd-numbered pages:
  // index 2 is page 3. The first page has to pass both tests.
  if (nPage == 0 && m_bFirstPage == 0) return FALSE;
  return (nPage % 2 == 0 ? m_bOddPages : m_bEvenPages) != 0;
}

std::vector<int> CDrawObject_Geometry_HeaderFooterBox::GetPageShifts() const {
  std::vector<int> shifts;
  const CPagePaibanArea* pPages = dynamic_cast<const CPagePaibanArea*>(FindHostEngine());
  const CAreaDrawHost* pHost = GetAreaDrawHost(FindHostEngine());
  const int nPitch = pPages != nullptr ? pPages->GetPageHeight() : 0;
  // Without a page layout or a drawing host the box has one copy, at its own place. When pages
  // exist but none in view shows the box, the list stays empty.
  if (pHost == nullptr || nPitch <= 0) {
    shifts.push_back(0);
    return shifts;
  }
  CRect rc;
  GetRect(rc);
  // Shifts count from the page the frame's top lies on, so the home copy has shift 0.
  const int nHome = FloorPage(rc.top, nPitch);
  int nFirst = 0;
  int nLast = 0;
  pHost->GetVisiblePageRange(nFirst, nLast);
  // Only the document's own pages, however far the window reaches.
  if (pPages->GetPageCount() > 0) nLast = std::min(nLast, pPages->GetPageCount() - 1);
  for (int p = std::max(nFirst, 0); p <= nLast; ++p) {
    if (!IsVisibleOnPage(p)) continue;
    // With a pitch of 3000 and home page 1, page 0 gets -3000 and page 2 gets 3000. The product is
    // formed in 64 bits, and pages beyond the coordinate limit are dropped before it is narrowed
    // to int.
    const long long nShift = (long long)(p - nHome) * nPitch;
    if (nShift > OBJECT_COORD_LIMIT || nShift < -OBJECT_COORD_LIMIT) continue;
    shifts.push_back((int)nShift);
  }
  return shifts;
}

BOOL CDrawObject_Geometry_HeaderFooterBox::HitTest(int x, int y) const {
  // The list is built once, before the first move, so shifting the box does not change the home
  // page it counts from.
  for (int nShift : GetPageShifts()) {
    CShiftedBox shifted(this, nShift);
    if (CDrawObject_Geometry_Textbox::HitTest(x, y)) return TRUE;
  }
  return FALSE;
}

int CDrawObject_Geometry_HeaderFooterBox::HitTestHandle(int x, int y) {
  for (int nShift : GetPageShifts()) {
    CShiftedBox shifted(this, nShift);
    // Only a copy that contains the point is asked for its handle, and the first one found
    // decides.
    if (!CDrawObject_Geometry_Textbox::HitTest(x, y)) continue;
    // The working points stand where the copy is drawn.
    if (m_pWorkPoints != nullptr)
      for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i].y += nShift;
    const int nHandle = CDrawObject_Geometry_Textbox::HitTestHandle(x, y);
    if (m_pWorkPoints != nullptr)
      for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i].y -= nShift;
    return nHandle;
  }
  // A point in no copy is tested against the box where it stands.
  return CDrawObject_Geometry_Textbox::HitTestHandle(x, y);
}

CDrawObject* CDrawObject_Geometry_HeaderFooterBox::ObjectFromPoint(int x, int y, int nExtra) {
  // The area may still stand on the copy an earlier click put it on: each page's copy is
  // tested from the home page, and a point in none of them leaves the area where it was.
  const LONG nAreaX = m_pArea->m_x;
  const LONG nAreaY = m_pArea->m_y;
  const LONG nAreaAnchor = m_pArea->m_nAnchorLine;
  PlaceArea();
  for (int nShift : GetPageShifts()) {
    MoveBy(0, nShift);
    CDrawObject* pFound = CDrawObject_Geometry_Textbox::ObjectFromPoint(x, y, nExtra);
    // The base's MoveBy is named on purpose: it takes back the frame alone, where the plain MoveBy
    // would take the area along as well.
    CDrawObject_Basic_RectShapeObject::MoveBy(0, -nShift);
    // The area stays on the clicked page's copy, where the caret is then put.
    if (pFound == m_pArea) return m_pArea;
    // This copy was not hit, so the area follows the frame back and the next shift starts from the
    // home page again.
    m_pArea->MoveBy(0, -nShift);
  }
  m_pArea->m_x = nAreaX;
  m_pArea->m_y = nAreaY;
  m_pArea->m_nAnchorLine = nAreaAnchor;
  return this;
}

void CDrawObject_Geometry_HeaderFooterBox::DrawDragOutline(CDragState& drag, Gdiplus::Graphics* pGraphics) {
  if (m_pWorkPoints == nullptr) return;
  for (int nShift : GetPageShifts()) {
    // The shift is taken back after each outline; otherwise the offsets would add up from page to
    // page.
    for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i].y += nShift;
    CDrawObject_Geometry_Textbox::DrawDragOutline(drag, pGraphics);
    for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i].y -= nShift;
  }
}

void CDrawObject_Geometry_HeaderFooterBox::DrawText(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr) return;
  const CPagePaibanArea* pPages = dynamic_cast<const CPagePaibanArea*>(FindHostEngine());
  CRect rc;
  GetRect(rc);
  // The page is taken from where the frame stands at this moment. Without a page layout the text
  // is drawn regardless of the page settings.
  if (pPages != nullptr && pPages->GetPageHeight() > 0 &&
      !IsVisibleOnPage(FloorPage(rc.top, pPages->GetPageHeight())))
    return;
  // The area is drawn where the frame is now (it may stand on another page's copy), and
  // nothing of it outside the frame.
  const LONG nAreaX = m_pArea->m_x;
  const LONG nAreaY = m_pArea->m_y;
  const LONG nAreaAnchor = m_pArea->m_nAnchorLine;
  PlaceArea();
  const Gdiplus::GraphicsState state = pGraphics->Save();
  // The 1 keeps the far edge inside the clip: corners at 10 and 50 need a width of 41 to cover
  // both columns.
  pGraphics->IntersectClip(Gdiplus::Rect(pPoints[0].x, pPoints[0].y, pPoints[1].x - pPoints[0].x + 1,
                                         pPoints[3].y - pPoints[0].y + 1));
  // The text itself goes through the graphics' device context: it is clipped there too, in
  // canvas pixels.
  CRect rcFrame;
  GetRect(rcFrame);
  const CPoint topLeft = DocToCanvasPoint(rcFrame.left, rcFrame.top);
  const CPoint bottomRight = DocToCanvasPoint(rcFrame.right, rcFrame.bottom);
  int nSavedDC = 0;
  // The graphics cannot be used while its device context is held, so the context is released
  // before the text is drawn and fetched again afterwards.
  if (HDC hdc = pGraphics->GetHDC()) {
    nSavedDC = SaveDC(hdc);
    IntersectClipRect(hdc, topLeft.x, topLeft.y, bottomRight.x + 1, bottomRight.y + 1);
    pGraphics->ReleaseHDC(hdc);
  }
  CDrawObject_Geometry_Textbox::DrawText(pGraphics, pPoints);
  // Zero means that no state was saved, and then there is nothing to restore.
  if (nSavedDC != 0) {
    if (HDC hdc = pGraphics->GetHDC()) {
      RestoreDC(hdc, nSavedDC);
      pGraphics->ReleaseHDC(hdc);
    }
  }
  // Takes the frame's clip off again, so that later drawing on the same graphics is not cut to
  // this box.
  pGraphics->Restore(state);
  m_pArea->m_x = nAreaX;
  m_pArea->m_y = nAreaY;
  m_pArea->m_nAnchorLine = nAreaAnchor;
}
