/*
 * Keeps an ordered list of typed pointers to a solid's own fields and walks it to save, load or
 * exchange them. The list owns nothing, so the fields must outlive it, and its const methods still
 * write into the solid through the pointers. A payload list and a page list are built separately:
 * order means byte layout in the first and page index in the second. Each entry's kind decides the
 * cast, so the pointer stored with it must be of the matching type.
 */
#include "objects/solids/solidstyles.h"

#include <cassert>

#include "model/chunk.h"
#include "model/geometry.h"
#include "model/propertypagerecords.h"
#include "platform/core/file.h"

namespace {

// Bytes of a style record in the chunk: its fields and the end tag of its extension list.
constexpr DWORD kSolidStyleRecordBytes = 18;
constexpr DWORD kSolidSidesBytes = 2;

}  // namespace

tagLineStyle MakeHiddenLineStyle() {
  tagLineStyle s;
  s.m_nDash = SOLID_HIDDEN_DASH;
  s.m_crColor = 0xFF000000;
  s.m_nWidth = 25;
  return s;
}

// The adding methods return the list itself so that calls can be chained, and the order of the
// calls becomes the order of the records or pages.
CSolidStyleList& CSolidStyleList::Sides(SHORT* p) {
  m_entries.push_back(Entry{SIDES, 0, p});
  return *this;
}
CSolidStyleList& CSolidStyleList::Line(tagLineStyle* p) {
  m_entries.push_back(Entry{LINE, 0, p});
  return *this;
}
CSolidStyleList& CSolidStyleList::Fill(tagFillStyle* p) {
  m_entries.push_back(Entry{FILL, 0, p});
  return *this;
}
CSolidStyleList& CSolidStyleList::LinePage(UINT nCaption, tagLineStyle* p) {
  m_entries.push_back(Entry{LINE, nCaption, p});
  return *this;
}
CSolidStyleList& CSolidStyleList::FillPage(UINT nCaption, tagFillStyle* p) {
  m_entries.push_back(Entry{FILL, nCaption, p});
  return *this;
}
CSolidStyleList& CSolidStyleList::RotationPage() {
  m_entries.push_back(Entry{ROTATION, IDS_PROPERTY_PAGE_ROTATE, nullptr});
  return *this;
}

// For example, a side count, two line styles and three fills take 2 + 5 * 18 = 92 bytes. A
// rotation entry adds nothing, as Save writes nothing for it.
DWORD CSolidStyleList::GetPayloadLength() const {
  DWORD n = 0;
  for (const Entry& e : m_entries)
    n += e.nKind == SIDES ? kSolidSidesBytes : e.nKind == ROTATION ? 0 : kSolidStyleRecordBytes;
  return n;
}

void CSolidStyleList::Save(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, SOLID_CHUNK, 0);
  // Taken after BeginChunk so that the chunk header stays out of the length compared below.
  const ULONGLONG nStart = pFile->GetPosition();
  for (const Entry& e : m_entries) {
    switch (e.nKind) {
      case SIDES: CChunkWriter::WriteI16(pFile, *static_cast<SHORT*>(e.pField)); break;
      case LINE: static_cast<tagLineStyle*>(e.pField)->Write(pFile); break;
      case FILL: static_cast<tagFillStyle*>(e.pField)->Write(pFile); break;
      case ROTATION: break;
    }
  }
  // The readers of older programs take the records by this layout: it may not drift.
  assert(pFile->GetPosition() - nStart == GetPayloadLength());
  (void)nStart;
  chunk.EndChunk();
}

// The records carry no kind of their own here, so the list must be built in the same order as the
// one that saved them.
void CSolidStyleList::Load(CFile* pFile) const {
  for (const Entry& e : m_entries) {
    switch (e.nKind) {
      case SIDES: {
        // Checked before it is stored, so a damaged count leaves the solid's old one in place,
        // though records earlier in the list have already been replaced.
        const SHORT n = CChunkReader::ReadI16(pFile);
        // Vertex lists are sized by the count: a count no solid can have marks damage.
        if (n < SOLID_MIN_SIDES || n > SOLID_MAX_SIDES) ThrowChunkFileError(FILE_ERROR_DAMAGED);
        *static_cast<SHORT*>(e.pField) = n;
        break;
      }
      case LINE: static_cast<tagLineStyle*>(e.pField)->Read(pFile); break;
      case FILL: static_cast<tagFillStyle*>(e.pField)->Read(pFile); break;
      case ROTATION: break;
    }
  }
}

// Either array may be null, so a caller can ask for the count first. A kind other than line or
// fill gets the rotation class, so side counts belong in payload lists only.
int CSolidStyleList::GetPages(CRuntimeClass** ppPages, UINT* pCaptionIds) const {
  const int n = (int)m_entries.size();
  for (int i = 0; i < n; ++i) {
    const Entry& e = m_entries[i];
    const char* pszClass = e.nKind == LINE ? "CPropertyLine" : e.nKind == FILL ? "CPropertyFill" : "CPropertyRotate";
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(pszClass);
    if (pCaptionIds != nullptr) pCaptionIds[i] = e.nCaption;
  }
  return n;
}

void CSolidStyleList::GetPageData(CGeometryObject* pObject, int nPage, void* pPage) const {
  if (nPage < 0 || nPage >= (int)m_entries.size()) return;
  const Entry& e = m_entries[nPage];
  switch (e.nKind) {
    case LINE:
      if (auto* r = PropertyPageRecord<CLinePageRecord>(pPage)) r->m_LineStyle = *static_cast<tagLineStyle*>(e.pField);
      break;
    case FILL:
      if (auto* r = PropertyPageRecord<CFillPageRecord>(pPage)) r->m_FillStyle = *static_cast<tagFillStyle*>(e.pField);
      break;
    // The qualified call skips virtual dispatch: an override that forwards to this list would
    // otherwise call itself without end. The base gets its own page id because nPage is only a
    // position in this list.
    case ROTATION: pObject->CGeometryObject::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage); break;
    case SIDES: break;
  }
}

// Returns 1 in every case, also for an index outside the list, so the result does not tell whether
// a field changed.
int CSolidStyleList::SetPageData(CGeometryObject* pObject, int nPage, void* pPage) const {
  if (nPage < 0 || nPage >= (int)m_entries.size()) return 1;
  const Entry& e = m_entries[nPage];
  switch (e.nKind) {
    case LINE:
      if (auto* r = PropertyPageRecord<CLinePageRecord>(pPage)) *static_cast<tagLineStyle*>(e.pField) = r->m_LineStyle;
      break;
    case FILL:
      if (auto* r = PropertyPageRecord<CFillPageRecord>(pPage)) *static_cast<tagFillStyle*>(e.pField) = r->m_FillStyle;
      break;
    case ROTATION: pObject->CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage); break;
    case SIDES: break;
  }
  return 1;
}
