// CParaPaibanArea: format runs, floating object lists, wrap segment words, hyperlinks, their
// persistence, and the engine services a paragraph area forwards to its document.
#include "model/paraarea.h"

#include "model/geometry.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/areadraw.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/floatingobjectcycle.h"
#include "model/geometry.h"
#include "model/numberingcounter.h"
#include "model/pagearea.h"
#include "model/paratablerows.h"
#include "model/shortstring.h"
#include "model/typetable.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CParaPaibanArea, CLinePaibanArea)

namespace {

CDrawObject* ParaAsObject(CObject* p) { return static_cast<CDrawObject*>(p); }

void DeleteObjects(CObArray& list) {
  for (int i = 0; i < list.GetSize(); ++i) delete ParaAsObject(list[i]);
  list.RemoveAll();
}

// Undo requests of areas without an engine.
std::vector<tagUndoRequest>& RecordedUndo() {
  static std::vector<tagUndoRequest> s_requests;
  return s_requests;
}

bool IsWrapMode(BYTE nMode) { return (nMode & (LAYOUT_WRAP_LEFT | LAYOUT_WRAP_RIGHT)) != 0; }

}  // namespace

// ---- tagUndoRequest ----

tagUndoRequest::tagUndoRequest(const tagUndoRequest& other) { *this = other; }

tagUndoRequest& tagUndoRequest::operator=(const tagUndoRequest& other) {
  if (this == &other) return *this;
  nKind = other.nKind;
  pArea = other.pArea;
  nStart = other.nStart;
  nEnd = other.nEnd;
  arrOldWords.Copy(other.arrOldWords);
  arrOldEnds.Copy(other.arrOldEnds);
  nLinkIndex = other.nLinkIndex;
  nLinkType = other.nLinkType;
  nLinkStart = other.nLinkStart;
  nLinkEnd = other.nLinkEnd;
  strLinkPath = other.strLinkPath;
  strLinkText = other.strLinkText;
  nCaret = other.nCaret;
  nFlag = other.nFlag;
  pObject = other.pObject;
  return *this;
}

// ---- Construction and destruction ----

CParaPaibanArea::CParaPaibanArea(CDrawObject* pParent) : CLinePaibanArea(pParent), m_nCellVAlign(0) {}

CParaPaibanArea::~CParaPaibanArea() {
  DeleteObjects(m_arrFrontObjects);
  DeleteObjects(m_arrWrapObjects);
  DeleteObjects(m_arrBehindObjects);
  DeleteHyperLinks();
  for (int i = 0; i < m_arrOwnLinkFiles.GetSize(); ++i) delete m_arrOwnLinkFiles[i];
  m_arrOwnLinkFiles.RemoveAll();
}

int CParaPaibanArea::GetObjectType() const { return PARA_AREA_TYPE_ID; }

void CParaPaibanArea::DeleteHyperLinks() {
  for (int i = 0; i < m_arrHyperLinks.GetSize(); ++i) {
    DetachLinkTargetFile(m_arrHyperLinks[i]);
    delete m_arrHyperLinks[i];
  }
  m_arrHyperLinks.RemoveAll();
}

// ---- Clearing, set-up and copying ----

void CParaPaibanArea::ClearContent() {
  CLinePaibanArea::ClearContent();
  ForgetNumberingCounters(0);
  m_nCellVAlign = 0;
  const WORD nWord = m_arrRunFormat.GetSize() > 0 ? m_arrRunFormat[0] : 0;
  m_arrRunFormat.RemoveAll();
  m_arrRunFormat.Add(nWord);
  m_arrRunEnd.RemoveAll();
  m_arrRunEnd.Add(1);
  m_arrWrapSegment.RemoveAll();
  m_arrWrapSegment.Add(0);
  m_arrLineLabel.RemoveAll();
  m_arrLineBreak.RemoveAll();
  DeleteObjects(m_arrFrontObjects);
  DeleteObjects(m_arrWrapObjects);
  DeleteObjects(m_arrBehindObjects);
  m_arrAroundBlocks.RemoveAll();
  DeleteHyperLinks();
}

BOOL CParaPaibanArea::InitAfterInsert(const int* pFontSize) {
  if (!CLinePaibanArea::InitAfterInsert(pFontSize)) return FALSE;
  ForgetNumberingCounters(0);
  m_arrRunFormat.RemoveAll();
  m_arrRunFormat.Add(0);
  m_arrRunEnd.RemoveAll();
  m_arrRunEnd.Add(1);
  m_arrWrapSegment.RemoveAll();
  m_arrWrapSegment.Add(0);
  m_arrLineLabel.RemoveAll();
  m_arrLineBreak.RemoveAll();
  // A set-up area starts empty: no floating objects, wrap blocks or links.
  DeleteObjects(m_arrFrontObjects);
  DeleteObjects(m_arrWrapObjects);
  DeleteObjects(m_arrBehindObjects);
  m_arrAroundBlocks.RemoveAll();
  DeleteHyperLinks();
  return TRUE;
}

void CParaPaibanArea::ClearText() {
  ForgetNumberingCounters(0);
  m_strText.Empty();
  m_arrAttr.RemoveAll();
  m_nCaret = 0;
  // One run and one line stay, both ending at 0; appending text moves them on.
  if (m_arrRunFormat.GetSize() == 0) m_arrRunFormat.Add(0);
  if (m_arrRunFormat.GetSize() > 1) m_arrRunFormat.RemoveAt(1, m_arrRunFormat.GetSize() - 1);
  m_arrRunEnd.RemoveAll();
  m_arrRunEnd.Add(0);
  CLineTable* tables[4] = {&m_arrLineEnd, &m_arrLineTop, &m_arrLineHeight, &m_arrLineAscent};
  const LONG defaults[4] = {0, LINE_AREA_FIRST_TOP, LINE_AREA_DEFAULT_LINE_HEIGHT, LINE_AREA_DEFAULT_LINE_HEIGHT};
  for (int i = 0; i < 4; ++i) {
    if (tables[i]->GetSize() > 1) tables[i]->RemoveAt(1, tables[i]->GetSize() - 1);
    if (tables[i]->GetSize() == 0) tables[i]->Add(defaults[i]);
  }
  m_arrLineEnd[0] = 0;
  m_arrWrapSegment.RemoveAll();
  m_arrWrapSegment.Add(0);
  m_arrLineLabel.RemoveAll();
  m_arrLineBreak.RemoveAll();
}

void CParaPaibanArea::CopyFrom(const CDrawObject* pSource) {
  CLinePaibanArea::CopyFrom(pSource);
  ForgetNumberingCounters(0);
  const CParaPaibanArea* pSrc = dynamic_cast<const CParaPaibanArea*>(pSource);
  if (pSrc == nullptr || pSrc == this) return;
  m_nCellVAlign = pSrc->m_nCellVAlign;
  m_arrRunFormat.Copy(pSrc->m_arrRunFormat);
  m_arrRunEnd.Copy(pSrc->m_arrRunEnd);

  // The floating objects are cloned through the type-id table. What the target held is
  // deleted (the copy is made into fresh areas, so this is normally nothing).
  auto cloneList = [this](const CObArray& from, CObArray& to, std::vector<CDrawObject*>* pMap) {
    DeleteObjects(to);
    for (int i = 0; i < from.GetSize(); ++i) {
      const CDrawObject* pObject = static_cast<const CDrawObject*>(from[i]);
      CDrawObject* pCopy = CreateObjectCopy(pObject);
      if (pCopy != nullptr) {
        pCopy->CopyFrom(pObject);
        pCopy->m_pParent = this;
        to.Add(pCopy);
      }
      if (pMap != nullptr) pMap->push_back(pCopy);
    }
  };
  std::vector<CDrawObject*> wrapClones;
  cloneList(pSrc->m_arrFrontObjects, m_arrFrontObjects, nullptr);
  cloneList(pSrc->m_arrBehindObjects, m_arrBehindObjects, nullptr);
  cloneList(pSrc->m_arrWrapObjects, m_arrWrapObjects, &wrapClones);
  m_arrWrapSegment.Copy(pSrc->m_arrWrapSegment);
  m_arrLineLabel.Copy(pSrc->m_arrLineLabel);
  m_arrLineBreak.RemoveAll();

  // Each block points at the clones of its objects.
  m_arrAroundBlocks.RemoveAll();
  for (int b = 0; b < pSrc->m_arrAroundBlocks.GetSize(); ++b) {
    CAroundBlock block(pSrc->m_arrAroundBlocks[b]);
    block.m_arrObjects.RemoveAll();
    const CAroundBlock& from = pSrc->m_arrAroundBlocks[b];
    for (int i = 0; i < from.m_arrObjects.GetSize(); ++i) {
      int nIndex = -1;
      for (int k = 0; k < pSrc->m_arrWrapObjects.GetSize(); ++k) {
        if (pSrc->m_arrWrapObjects[k] == from.m_arrObjects[i]) {
          nIndex = k;
          break;
        }
      }
      if (nIndex >= 0 && wrapClones[(size_t)nIndex] != nullptr) block.m_arrObjects.Add(wrapClones[(size_t)nIndex]);
    }
    m_arrAroundBlocks.Add(block);
  }

  DeleteHyperLinks();
  for (int i = 0; i < pSrc->m_arrHyperLinks.GetSize(); ++i) {
    tagHyperLink* pLink = new tagHyperLink;
    pLink->CopyFrom(*pSrc->m_arrHyperLinks[i]);
    m_arrHyperLinks.Add(pLink);
  }
}

// ---- Persistence ----

void CParaPaibanArea::Load(CFile* pFile) {
  ForgetNumberingCounters(0);
  // The tables are read by appending; what the area held before is dropped first.
  m_nCellVAlign = 0;
  m_arrRunFormat.RemoveAll();
  m_arrRunEnd.RemoveAll();
  m_arrWrapSegment.RemoveAll();
  m_arrLineLabel.RemoveAll();
  m_arrLineBreak.RemoveAll();
  DeleteObjects(m_arrFrontObjects);
  DeleteObjects(m_arrWrapObjects);
  DeleteObjects(m_arrBehindObjects);
  m_arrAroundBlocks.RemoveAll();
  DeleteHyperLinks();
  m_arrLineEnd.RemoveAll();
  m_arrLineTop.RemoveAll();
  m_arrLineHeight.RemoveAll();
  m_arrLineAscent.RemoveAll();
  CLinePaibanArea::Load(pFile);
}

void CParaPaibanArea::SaveProperties(CFile* pFile) const {
  CLinePaibanArea::SaveProperties(pFile);

  const int nRuns = std::min(m_arrRunFormat.GetSize(), m_arrRunEnd.GetSize());
  if (nRuns > 1 || (nRuns == 1 && (m_arrRunFormat[0] != 0 || m_arrRunEnd[0] != 1))) {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, PARA_CHUNK_RUNS, (DWORD)nRuns * 6);
    for (int i = 0; i < nRuns; ++i) {
      CChunkWriter::WriteU16(pFile, m_arrRunFormat[i]);
      CChunkWriter::WriteI32(pFile, m_arrRunEnd[i]);
    }
    chunk.EndChunk();
  }

  if (m_nCellVAlign != 0) {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, PARA_CHUNK_CELL_ALIGN, 1);
    CChunkWriter::WriteU8(pFile, m_nCellVAlign);
    chunk.EndChunk();
  }

  bool bAnyWrapWord = false;
  for (int i = 0; i < m_arrWrapSegment.GetSize(); ++i) bAnyWrapWord = bAnyWrapWord || m_arrWrapSegment[i] != 0;
  if (bAnyWrapWord) {
    const int nLines = GetLineCount();
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, PARA_CHUNK_WRAP_WORDS, (DWORD)nLines * 2);
    for (int i = 0; i < nLines; ++i)
      CChunkWriter::WriteU16(pFile, i < m_arrWrapSegment.GetSize() ? m_arrWrapSegment[i] : 0);
    chunk.EndChunk();
  }

  {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, PARA_CHUNK_WRAP_BLOCKS, 0);
    CChunkWriter::WriteU32(pFile, (DWORD)m_arrAroundBlocks.GetSize());
    for (int b = 0; b < m_arrAroundBlocks.GetSize(); ++b) {
      const CAroundBlock& block = m_arrAroundBlocks[b];
      CChunkWriter::WriteI32(pFile, block.m_nAnchorLine);
      CChunkWriter::WriteI32(pFile, block.m_nTopOffset);
      CChunkWriter::WriteI32(pFile, block.m_nBottomOffset);
      CChunkWriter::WriteU32(pFile, (DWORD)block.m_arrSegments.GetSize());
      for (int s = 0; s < block.m_arrSegments.GetSize(); ++s) {
        const CRect& rc = block.m_arrSegments[s];
        CChunkWriter::WriteI32(pFile, rc.left);
        CChunkWriter::WriteI32(pFile, rc.top);
        CChunkWriter::WriteI32(pFile, rc.right);
        CChunkWriter::WriteI32(pFile, rc.bottom);
      }
      const int nObjects = std::min(block.m_arrObjects.GetSize(), 0xFFFF);
      CChunkWriter::WriteU16(pFile, (WORD)nObjects);
      for (int i = 0; i < nObjects; ++i) {
        int nIndex = m_arrWrapObjects.GetSize();
        for (int k = 0; k < m_arrWrapObjects.GetSize(); ++k) {
          if (m_arrWrapObjects[k] == block.m_arrObjects[i]) {
            nIndex = k;
            break;
          }
        }
        CChunkWriter::WriteU16(pFile, (WORD)nIndex);
      }
    }
    chunk.EndChunk();
  }

  // Links between objects of two lists are written after the lists, in a chunk of their own.
  const CObArray* const lists[3] = {&m_arrFrontObjects, &m_arrBehindObjects, &m_arrWrapObjects};
  SaveFloatingLists(pFile, lists);

  if (m_arrHyperLinks.GetSize() > 0) {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, PARA_CHUNK_HYPERLINKS, 0);
    for (int i = 0; i < m_arrHyperLinks.GetSize(); ++i) {
      const tagHyperLink* pLink = m_arrHyperLinks[i];
      // The type byte's high bit ends the list; a link never has it.
      CChunkWriter::WriteU8(pFile, (BYTE)(pLink->m_nType & 0x7F));
      CChunkWriter::WriteI32(pFile, pLink->m_nStart);
      CChunkWriter::WriteI32(pFile, pLink->m_nEnd);
      WriteShortString(pLink->m_strPath, pFile);
      WriteShortString(pLink->m_strText, pFile);
      const int nFile = FindLinkTargetFile(pLink);
      CChunkWriter::WriteU16(pFile, nFile >= 0 && nFile < 0x7FFF ? (WORD)nFile : (WORD)0xFFFF);
    }
    CChunkWriter::WriteU8(pFile, 0xFF);
    chunk.EndChunk();
  }
}

namespace {

// The index a floating object is written under in its list (a document save leaves the
// engine's transient figure out), -1 when the list does not hold it.
int WrittenListIndex(const CObArray& list, const CDrawObject* pObject) {
  const tagObjectLinkHooks& hooks = GetObjectLinkHooks();
  int nWritten = 0;
  for (int i = 0; i < list.GetSize(); ++i) {
    const CDrawObject* p = ParaAsObject(list[i]);
    if (hooks.pfnIsTransientFigure != nullptr && hooks.pfnIsTransientFigure(p)) continue;
    if (p == pObject) return nWritten;
    ++nWritten;
  }
  return -1;
}

struct tagListPlace {
  WORD nTag;
  int nIndex;
};

tagListPlace FloatingPlace(const CObArray* const lists[3], const CDrawObject* pObject) {
  static const WORD kTags[3] = {AREA_CHUNK_FRONT_OBJECTS, AREA_CHUNK_BEHIND_OBJECTS, AREA_CHUNK_WRAP_OBJECTS};
  for (int l = 0; l < 3; ++l) {
    const int nIndex = WrittenListIndex(*lists[l], pObject);
    if (nIndex >= 0) return {kTags[l], nIndex};
  }
  return {0, -1};
}

}  // namespace

CObArray* CParaPaibanArea::FloatingListOfTag(WORD nTag) {
  switch (nTag) {
    case AREA_CHUNK_FRONT_OBJECTS: return &m_arrFrontObjects;
    case AREA_CHUNK_BEHIND_OBJECTS: return &m_arrBehindObjects;
    case AREA_CHUNK_WRAP_OBJECTS: return &m_arrWrapObjects;
    default: return nullptr;
  }
}

void CParaPaibanArea::SaveFloatingLists(CFile* pFile, const CObArray* const (&lists)[3]) const {
  static const WORD kTags[3] = {AREA_CHUNK_FRONT_OBJECTS, AREA_CHUNK_BEHIND_OBJECTS, AREA_CHUNK_WRAP_OBJECTS};
  const std::vector<const CDrawObject*> crossLinked = ObjectsLinkedAcrossLists(lists);
  const std::vector<const CDrawObject*>* pCrossLinked = crossLinked.empty() ? nullptr : &crossLinked;
  for (int l = 0; l < 3; ++l)
    if (lists[l]->GetSize() > 0) SaveObjectList(pFile, *lists[l], kTags[l], TRUE, pCrossLinked);
  if (pCrossLinked != nullptr) SaveListLinks(pFile, lists, crossLinked);
}

std::vector<const CDrawObject*> CParaPaibanArea::ObjectsLinkedAcrossLists(const CObArray* const (&lists)[3]) const {
  const tagObjectLinkHooks& hooks = GetObjectLinkHooks();
  std::vector<const CDrawObject*> objects;
  if (hooks.pfnGetDependentCount == nullptr || hooks.pfnGetDependent == nullptr) return objects;
  for (const CObArray* pList : lists) {
    for (int i = 0; i < pList->GetSize(); ++i) {
      const CDrawObject* pObject = ParaAsObject(pList->GetAt(i));
      if (!pObject->HasDependents() || WrittenListIndex(*pList, pObject) < 0) continue;
      const int nCount = hooks.pfnGetDependentCount(pObject);
      for (int d = 0; d < nCount; ++d) {
        const CDrawObject* pDependent = hooks.pfnGetDependent(pObject, d);
        if (pDependent == nullptr || WrittenListIndex(*pList, pDependent) >= 0) continue;
        if (FloatingPlace(lists, pDependent).nIndex >= 0) {
          objects.push_back(pObject);
          break;
        }
      }
    }
  }
  std::sort(objects.begin(), objects.end());
  return objects;
}

void CParaPaibanArea::SaveListLinks(CFile* pFile, const CObArray* const (&lists)[3],
                                    const std::vector<const CDrawObject*>& objects) const {
  const tagObjectLinkHooks& hooks = GetObjectLinkHooks();
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, PARA_CHUNK_LIST_LINKS, 0);
  CChunkWriter::WriteU32(pFile, (DWORD)objects.size());
  // In the order of the lists, so that the file does not depend on where objects are in memory.
  for (const CObArray* pList : lists) {
    for (int i = 0; i < pList->GetSize(); ++i) {
      const CDrawObject* pObject = ParaAsObject(pList->GetAt(i));
      if (!std::binary_search(objects.begin(), objects.end(), pObject)) continue;
      const tagListPlace place = FloatingPlace(lists, pObject);
      CChunkWriter::WriteU16(pFile, place.nTag);
      CChunkWriter::WriteU32(pFile, (DWORD)place.nIndex);
      struct tagEnd {
        tagListPlace place;
        int nParentAt;
      };
      std::vector<tagEnd> ends;
      const int nCount = hooks.pfnGetDependentCount(pObject);
      for (int d = 0; d < nCount && ends.size() < 0xFFFF; ++d) {
        const CDrawObject* pDependent = hooks.pfnGetDependent(pObject, d);
        if (pDependent == nullptr) continue;
        const tagListPlace end = FloatingPlace(lists, pDependent);
        if (end.nIndex < 0) continue;  // outside the area's lists: nothing to name
        int nParentAt = 0;
        const int nParents = hooks.pfnGetParentCount != nullptr ? hooks.pfnGetParentCount(pDependent) : 0;
        while (hooks.pfnGetParent != nullptr && nParentAt < nParents &&
               hooks.pfnGetParent(pDependent, nParentAt) != pObject)
          ++nParentAt;
        ends.push_back({end, std::min(nParentAt, 0xFFFF)});
      }
      CChunkWriter::WriteU16(pFile, (WORD)ends.size());
      for (const tagEnd& end : ends) {
        CChunkWriter::WriteU16(pFile, end.place.nTag);
        CChunkWriter::WriteU32(pFile, (DWORD)end.place.nIndex);
        CChunkWriter::WriteU16(pFile, (WORD)end.nParentAt);
      }
    }
  }
  chunk.EndChunk();
}

void CParaPaibanArea::LoadListLinks(CFile* pFile) {
  const tagObjectLinkHooks& hooks = GetObjectLinkHooks();
  struct tagParentLink {
    CDrawObject* pDependent;
    int nParentAt;
    CDrawObject* pParent;
  };
  std::vector<tagParentLink> parents;
  const DWORD nObjects = CChunkReader::ReadU32(pFile);
  for (DWORD e = 0; e < nObjects; ++e) {
    const CObArray* pList = FloatingListOfTag(CChunkReader::ReadU16(pFile));
    const DWORD nIndex = CChunkReader::ReadU32(pFile);
    if (pList == nullptr || nIndex >= (DWORD)pList->GetSize()) ThrowChunkFileError(FILE_ERROR_DAMAGED);
    CDrawObject* pObject = ParaAsObject(pList->GetAt((int)nIndex));
    const WORD nDependents = CChunkReader::ReadU16(pFile);
    for (WORD d = 0; d < nDependents; ++d) {
      const CObArray* pDependentList = FloatingListOfTag(CChunkReader::ReadU16(pFile));
      const DWORD nDependent = CChunkReader::ReadU32(pFile);
      const WORD nParentAt = CChunkReader::ReadU16(pFile);
      if (pDependentList == nullptr || nDependent >= (DWORD)pDependentList->GetSize()) continue;
      CDrawObject* pDependent = ParaAsObject(pDependentList->GetAt((int)nDependent));
      if (pDependent == pObject || hooks.pfnAppendDependent == nullptr || hooks.pfnInsertParent == nullptr) continue;
      hooks.pfnAppendDependent(pObject, pDependent);
      parents.push_back({pDependent, nParentAt, pObject});
    }
  }
  // Each dependent gets these parents at their places, the nearest first: the parents its
  // own list linked already stand in their order among them.
  std::stable_sort(parents.begin(), parents.end(),
                   [](const tagParentLink& a, const tagParentLink& b) { return a.nParentAt < b.nParentAt; });
  for (const tagParentLink& link : parents) {
    const int nParents = hooks.pfnGetParentCount != nullptr ? hooks.pfnGetParentCount(link.pDependent) : 0;
    hooks.pfnInsertParent(link.pDependent, std::min(link.nParentAt, nParents), link.pParent);
  }
}

int CParaPaibanArea::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (CLinePaibanArea::LoadProperty(pFile, nTag, nLength) != 0) return 1;
  switch (nTag) {
    case PARA_CHUNK_RUNS: {
      const DWORD nRuns = nLength / 6;
      for (DWORD i = 0; i < nRuns; ++i) {
        m_arrRunFormat.Add(CChunkReader::ReadU16(pFile));
        m_arrRunEnd.Add(CChunkReader::ReadI32(pFile));
      }
      return 1;
    }
    case PARA_CHUNK_CELL_ALIGN:
      if (nLength >= 1) m_nCellVAlign = CChunkReader::ReadU8(pFile);
      return 1;
    case PARA_CHUNK_WRAP_WORDS: {
      const DWORD nWords = nLength / 2;
      for (DWORD i = 0; i < nWords; ++i) m_arrWrapSegment.Add(CChunkReader::ReadU16(pFile));
      return 1;
    }
    case PARA_CHUNK_WRAP_BLOCKS: {
      const DWORD nBlocks = CChunkReader::ReadU32(pFile);
      // Each block takes at least 18 bytes: a count the chunk cannot hold is damage.
      if ((ULONGLONG)nBlocks * 18 > CChunkReader::GetRemaining(pFile)) ThrowChunkFileError(FILE_ERROR_DAMAGED);
      for (DWORD b = 0; b < nBlocks; ++b) {
        CAroundBlock block;
        block.m_nAnchorLine = CChunkReader::ReadI32(pFile);
        block.m_nTopOffset = CChunkReader::ReadI32(pFile);
        block.m_nBottomOffset = CChunkReader::ReadI32(pFile);
        const DWORD nSegments = CChunkReader::ReadU32(pFile);
        if ((ULONGLONG)nSegments * 16 > CChunkReader::GetRemaining(pFile)) ThrowChunkFileError(FILE_ERROR_DAMAGED);
        for (DWORD s = 0; s < nSegments; ++s) {
          CRect rc;
          rc.left = CChunkReader::ReadI32(pFile);
          rc.top = CChunkReader::ReadI32(pFile);
          rc.right = CChunkReader::ReadI32(pFile);
          rc.bottom = CChunkReader::ReadI32(pFile);
          block.m_arrSegments.Add(rc);
        }
        const WORD nObjects = CChunkReader::ReadU16(pFile);
        for (WORD i = 0; i < nObjects; ++i)
          block.m_arrObjects.Add(CAroundBlock::IndexAsObject(CChunkReader::ReadU16(pFile)));
        m_arrAroundBlocks.Add(block);
      }
      return 1;
    }
    // The lists are checked for construction parents and figure joins once the links
    // between them are read too (RebuildAfterLoad).
    case AREA_CHUNK_FRONT_OBJECTS: LoadObjectList(pFile, m_arrFrontObjects, FALSE); return 1;
    case AREA_CHUNK_BEHIND_OBJECTS: LoadObjectList(pFile, m_arrBehindObjects, FALSE); return 1;
    case AREA_CHUNK_WRAP_OBJECTS: LoadObjectList(pFile, m_arrWrapObjects, FALSE); return 1;
    case PARA_CHUNK_LIST_LINKS: LoadListLinks(pFile); return 1;
    case PARA_CHUNK_HYPERLINKS: {
      BYTE nType = CChunkReader::ReadU8(pFile);
      while ((nType & 0x80) == 0) {
        tagHyperLink* pLink = new tagHyperLink;
        try {
          pLink->m_nType = nType;
          pLink->m_nStart = CChunkReader::ReadI32(pFile);
          pLink->m_nEnd = CChunkReader::ReadI32(pFile);
          ReadShortString(pLink->m_strPath, pFile);
          ReadShortString(pLink->m_strText, pFile);
        } catch (...) {
          delete pLink;
          throw;
        }
        m_arrHyperLinks.Add(pLink);
        const SHORT nFile = CChunkReader::ReadI16(pFile);
        if (nFile >= 0) AttachLinkTargetFile(nFile, pLink);
        nType = CChunkReader::ReadU8(pFile);
      }
      return 1;
    }
    default:
      return 0;
  }
}

BOOL CParaPaibanArea::CheckRuns() {
  const int nLength = m_strText.GetLength();
  const std::string& s = m_strText.str();
  bool bSound = m_arrRunFormat.GetSize() == m_arrRunEnd.GetSize() && m_arrRunEnd.GetSize() > 0;
  LONG nPrevious = 0;
  for (int i = 0; bSound && i < m_arrRunEnd.GetSize(); ++i) {
    const LONG nEnd = m_arrRunEnd[i];
    // Each run ends just after a paragraph mark, after the previous run.
    if (nEnd <= nPrevious || nEnd > nLength || s[(size_t)nEnd - 1] != '\r') bSound = false;
    nPrevious = nEnd;
  }
  if (bSound && nPrevious == nLength) return TRUE;

  // Rebuilt from the text: one run per paragraph with the word of the stored run that held
  // the paragraph's start (0 when none did), neighbours with one word joined.
  std::vector<WORD> words;
  std::vector<LONG> ends;
  const int nStored = std::min(m_arrRunFormat.GetSize(), m_arrRunEnd.GetSize());
  int nStart = 0;
  for (int i = 0; i < nLength; ++i) {
    if (s[(size_t)i] != '\r') continue;
    WORD nWord = 0;
    LONG nLow = 0;
    for (int r = 0; r < nStored; ++r) {
      const LONG nEnd = m_arrRunEnd[r];
      if (nEnd > nLow && nStart >= nLow && nStart < nEnd) {
        nWord = m_arrRunFormat[r];
        break;
      }
      if (nEnd > nLow) nLow = nEnd;
    }
    if (!words.empty() && words.back() == nWord)
      ends.back() = i + 1;
    else {
      words.push_back(nWord);
      ends.push_back(i + 1);
    }
    nStart = i + 1;
  }
  if (words.empty()) {  // no text: one run at 0
    words.push_back(m_arrRunFormat.GetSize() > 0 ? m_arrRunFormat[0] : 0);
    ends.push_back(nLength);
  }
  m_arrRunFormat.RemoveAll();
  m_arrRunEnd.RemoveAll();
  for (size_t i = 0; i < words.size(); ++i) {
    m_arrRunFormat.Add(words[i]);
    m_arrRunEnd.Add(ends[i]);
  }
  return FALSE;
}

void CParaPaibanArea::RebuildAfterLoad() {
  for (CObArray* pList : {&m_arrFrontObjects, &m_arrBehindObjects, &m_arrWrapObjects}) FinishLoadedLinks(*pList, 0);
  ForgetNumberingCounters(0);
  CLinePaibanArea::RebuildAfterLoad();
  if (m_arrRunFormat.GetSize() == 0) m_arrRunFormat.Add(0);
  if (m_arrRunEnd.GetSize() == 0) m_arrRunEnd.Add(1);
  // Run tables from a file must describe this text; otherwise they are rebuilt from it and
  // the area is laid out again.
  const BOOL bRunsSound = CheckRuns();

  // Format words that point outside the document's tables name nothing: they become 0.
  const int nParas = GetParaDescrCount();
  const int nItems = GetItemDescrCount();
  for (int i = 0; i < m_arrRunFormat.GetSize(); ++i) {
    const int w = m_arrRunFormat[i];
    bool bValid;
    if (w < PARA_FORMAT_ITEM_BASE)
      bValid = nParas < 0 || w < nParas;
    else if (w < PARA_FORMAT_HEADING_BASE)
      bValid = nItems < 0 || w - PARA_FORMAT_ITEM_BASE < nItems;
    else if (w < PARA_FORMAT_CONTENTS_BASE)
      bValid = w - PARA_FORMAT_HEADING_BASE < PARA_FORMAT_LEVEL_COUNT;
    else
      bValid = w - PARA_FORMAT_CONTENTS_BASE < PARA_FORMAT_LEVEL_COUNT;
    if (!bValid) m_arrRunFormat[i] = 0;
  }

  // Wrap blocks get their objects; a block naming an object the wrap list lacks is dropped.
  const int nLines = GetLineCount();
  for (int b = m_arrAroundBlocks.GetSize() - 1; b >= 0; --b) {
    CAroundBlock& block = m_arrAroundBlocks[b];
    bool bResolved = true;
    for (int i = 0; i < block.m_arrObjects.GetSize(); ++i) {
      const int nIndex = CAroundBlock::ObjectAsIndex(block.m_arrObjects[i]);
      if (nIndex < 0 || nIndex >= m_arrWrapObjects.GetSize()) {
        bResolved = false;
        break;
      }
      block.m_arrObjects[i] = ParaAsObject(m_arrWrapObjects[nIndex]);
    }
    if (!bResolved) {
      m_arrAroundBlocks.RemoveAt(b);
      continue;
    }
    // A block anchored outside the line table is kept on the nearest line.
    if (block.m_nAnchorLine < 0) block.m_nAnchorLine = 0;
    if (block.m_nAnchorLine >= nLines) block.m_nAnchorLine = nLines > 0 ? nLines - 1 : 0;
  }

  // One wrap segment word per line.
  if (m_arrWrapSegment.GetSize() != nLines) m_arrWrapSegment.SetSize(nLines);

  // The merges are judged by the rows' lines: a text read without a line for every row (a
  // range kept for undo holds one line) is laid out first, so that no merge is cut for want
  // of the line of a row it covers.
  BOOL bLaidOut = FALSE;
  for (int i = 0; i < m_arrObjects.GetSize() && !bLaidOut; ++i) {
    CDrawObject* pObject = ParaAsObject(m_arrObjects[i]);
    if (AsTableRow(pObject) == nullptr) continue;
    const int nPos = FindObjectPosition(pObject);
    if (nPos < 0) continue;
    const int nLine = LineFromPosition(nPos);
    if (GetLineStart(nLine) != nPos || GetLineEnd(nLine) != nPos + 2) {
      LayoutLines(-1000001, 0);
      bLaidOut = TRUE;
    }
  }
  const int nRowLines = GetLineCount();
  if (m_arrWrapSegment.GetSize() != nRowLines) m_arrWrapSegment.SetSize(nRowLines);
  // The vertical merges read from a file are made to fit the rows read: a merge reaching past
  // its table ends at the table's last row, a covered cell with nothing above it is ordinary.
  for (int l = 0; l < nRowLines; ++l)
    if (GetTableAtLine(l) != nullptr && (l == 0 || GetTableAtLine(l - 1) == nullptr)) UpdateTableMerges(l);

  if (!bRunsSound && !bLaidOut) LayoutLines(-1000001, 0);
}

// ---- Paragraphs ----

int CParaPaibanArea::ParagraphFromPosition(int nPos) const {
  const int nRuns = m_arrRunEnd.GetSize();
  // The layout and the drawing ask line after line, so the answer is mostly the paragraph of
  // the last question or the one after it: those are tried first (their ends tell whether the
  // position lies in them, whatever was edited since).
  auto holds = [&](int i) {
    return i >= 0 && i < nRuns && m_arrRunEnd[i] > nPos && (i == 0 || m_arrRunEnd[i - 1] <= nPos);
  };
  if (holds(m_nLastParagraph)) return m_nLastParagraph;
  if (holds(m_nLastParagraph + 1)) return ++m_nLastParagraph;
  // The run ends rise: the first end beyond the position is found by halving. A question a
  // few paragraphs further down (the layout moving whole pages of lines asks once a page)
  // first steps on from the last answer by growing strides, then halves within the last one.
  int nLow = 0;
  int nHigh = nRuns;
  if (m_nLastParagraph >= 0 && m_nLastParagraph < nRuns && m_arrRunEnd[m_nLastParagraph] <= nPos) {
    nLow = m_nLastParagraph + 1;
    for (int nStride = 2; nLow + nStride < nRuns; nStride *= 2) {
      if (m_arrRunEnd[nLow + nStride] > nPos) {
        nHigh = nLow + nStride;
        break;
      }
      nLow += nStride;
    }
  }
  while (nLow < nHigh) {
    const int nMid = nLow + (nHigh - nLow) / 2;
    if (m_arrRunEnd[nMid] > nPos)
      nHigh = nMid;
    else
      nLow = nMid + 1;
  }
  if (nLow < nRuns) return m_nLastParagraph = nLow;
  return nRuns > 0 ? nRuns - 1 : 0;
}

int CParaPaibanArea::ParagraphOfLine(int nLine) const {
  if (nLine >= GetLineCount()) return m_arrRunEnd.GetSize() > 0 ? m_arrRunEnd.GetSize() - 1 : 0;
  int nStart = 0;
  int nEnd = 0;
  GetLineTextRange(nLine, nStart, nEnd);
  return ParagraphFromPosition(nStart);
}

BOOL CParaPaibanArea::IsParagraphStartLine(int nLine) const {
  if (nLine == 0) return TRUE;
  const int nStart = GetLineStart(nLine);
  return nStart > 0 && StartsParagraphText(nStart);
}

WORD CParaPaibanArea::GetParaFormatWord(int nParagraph) const {
  // An area whose runs are not set up yet (while it is being built) has the plain word 0.
  if (m_arrRunFormat.GetSize() == 0 && nParagraph == 0) return 0;
  return m_arrRunFormat[nParagraph];
}

int CParaPaibanArea::GetParagraphStart(int nParagraph) const {
  if (nParagraph < 0 || nParagraph >= m_arrRunEnd.GetSize()) AfxThrowInvalidArgException();
  return nParagraph == 0 ? 0 : m_arrRunEnd[nParagraph - 1];
}

int CParaPaibanArea::GetParagraphEnd(int nParagraph) const { return m_arrRunEnd[nParagraph]; }

void CParaPaibanArea::SetParagraphFormatWord(int nParagraph, WORD nWord) {
  m_arrRunFormat[nParagraph] = nWord;
  ForgetNumberingCounters(nParagraph);
}

BOOL CParaPaibanArea::SetParagraphFormatAt(int nStart, int nEnd, const CParaDescr& descr) {
  if (nStart < 0 || nStart >= nEnd || nEnd > GetTextLength()) return FALSE;
  const int nRun = ParagraphFromPosition(nEnd - 1);
  if (m_arrRunEnd[nRun] != nEnd) return FALSE;
  // A run ends just after a paragraph mark: it is split only where a paragraph starts.
  const bool bSplit = GetParagraphStart(nRun) < nStart;
  if (bSplit && m_strText[nStart - 1] != '\r') return FALSE;
  auto* pEngine = dynamic_cast<CPagePaibanArea*>(FindHostEngine());
  if (pEngine == nullptr) return FALSE;
  const int nWord = pEngine->FindOrAddParaDescr(descr);
  if (nWord < 0 || nWord >= PARA_FORMAT_ITEM_BASE || nWord == m_arrRunFormat[nRun]) return FALSE;
  if (bSplit) {
    // The part before nStart keeps the old word.
    m_arrRunEnd.InsertAt(nRun, nStart);
    m_arrRunFormat.InsertAt(nRun, m_arrRunFormat.GetAt(nRun));
  }
  m_arrRunFormat[bSplit ? nRun + 1 : nRun] = static_cast<WORD>(nWord);
  ForgetNumberingCounters(nRun);
  return TRUE;
}

int CParaPaibanArea::GetParaFormat(WORD nWord, CItemDescr** ppItem, CParaDescr** ppPara) const {
  if (ppItem != nullptr) *ppItem = nullptr;
  if (ppPara != nullptr) *ppPara = nullptr;
  int nPara = nWord;
  if (nWord >= PARA_FORMAT_ITEM_BASE) {
    tagNumberingRecord record;
    if (!GetNumberingRecord(nWord, &record)) return -1;
    nPara = record.nParaDescr;
    if (ppItem != nullptr) *ppItem = GetItemRecord(nWord);
  }
  CParaDescr* pPara = GetParaDescr(nPara);
  if (pPara == nullptr) {
    if (ppItem != nullptr) *ppItem = nullptr;
    return -1;
  }
  if (ppPara != nullptr) *ppPara = pPara;
  return nWord;
}

int CParaPaibanArea::GetParaFormat(int nLine, CParaDescr** ppPara, tagNumberingRecord* pRecord,
                                   int* pParagraph) const {
  if (ppPara != nullptr) *ppPara = nullptr;
  if (nLine >= 0 && GetTableAtLine(nLine) != nullptr) return -1;
  int nParagraph;
  if (nLine == -1) {
    LONG nPos = m_nCaret;
    const LONG nAnchor = GetSelectionAnchor();
    if (nAnchor >= 0 && nAnchor < nPos) nPos = nAnchor;
    nParagraph = ParagraphFromPosition(nPos);
  } else {
    nParagraph = ParagraphOfLine(nLine);
  }
  if (pParagraph != nullptr) *pParagraph = nParagraph;
  const WORD nWord = GetParaFormatWord(nParagraph);
  CParaDescr* pPara = nullptr;
  if (GetParaFormat(nWord, nullptr, &pPara) < 0) return -1;
  if (nWord >= PARA_FORMAT_ITEM_BASE && pRecord != nullptr) GetNumberingRecord(nWord, pRecord);
  if (ppPara != nullptr) *ppPara = pPara;
  return nWord;
}

void CParaPaibanArea::RemapParaFormats(const CWordArray& paraMap, const CWordArray& itemMap) {
  ForgetNumberingCounters(0);
  // A descriptor or item the maps do not hold makes a plain paragraph (descriptor 0).
  for (int i = 0; i < m_arrRunFormat.GetSize(); ++i) {
    const WORD w = m_arrRunFormat[i];
    if (w < PARA_FORMAT_ITEM_BASE)
      m_arrRunFormat[i] = w < paraMap.GetSize() ? paraMap[w] : 0;
    else if (w < PARA_FORMAT_HEADING_BASE)
      m_arrRunFormat[i] = w - PARA_FORMAT_ITEM_BASE < itemMap.GetSize()
                              ? (WORD)(itemMap[w - PARA_FORMAT_ITEM_BASE] + PARA_FORMAT_ITEM_BASE)
                              : (WORD)0;
  }
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) ParaAsObject(m_arrObjects[i])->RemapParaFormats(paraMap, itemMap);
}

// ---- Lines ----

BOOL CParaPaibanArea::ShowsParagraphMark(int nLine) const {
  if (GetTableAtLine(nLine) != nullptr) return FALSE;
  return CLinePaibanArea::ShowsParagraphMark(nLine);
}

WORD CParaPaibanArea::GetLineWrapWord(int nLine) const { return m_arrWrapSegment[nLine]; }

void CParaPaibanArea::SetLineWrapWord(int nLine, WORD nWord) { m_arrWrapSegment[nLine] = nWord; }

void CParaPaibanArea::InsertLine(int nIndex, int nEnd, int nHeight, int nAscent) {
  const bool bLabels = m_arrLineLabel.GetSize() == GetLineCount();
  const bool bBreaks = m_arrLineBreak.GetSize() == GetLineCount();
  CLinePaibanArea::InsertLine(nIndex, nEnd, nHeight, nAscent);
  if (nIndex > m_arrWrapSegment.GetSize()) m_arrWrapSegment.SetSize(nIndex);
  m_arrWrapSegment.InsertAt(nIndex, (WORD)0);
  if (bLabels && nIndex <= m_arrLineLabel.GetSize())
    m_arrLineLabel.InsertAt(nIndex, -1);
  else
    m_arrLineLabel.RemoveAll();
  if (bBreaks && nIndex <= m_arrLineBreak.GetSize())
    m_arrLineBreak.InsertAt(nIndex, -1);
  else
    m_arrLineBreak.RemoveAll();
}

BOOL CParaPaibanArea::RemoveLines(int nFirst, int nCount) {
  const bool bLabels = m_arrLineLabel.GetSize() == GetLineCount();
  const bool bBreaks = m_arrLineBreak.GetSize() == GetLineCount();
  if (!CLinePaibanArea::RemoveLines(nFirst, nCount)) return FALSE;
  if (nFirst < m_arrWrapSegment.GetSize())
    m_arrWrapSegment.RemoveAt(nFirst, std::min(nCount, m_arrWrapSegment.GetSize() - nFirst));
  if (bLabels)
    m_arrLineLabel.RemoveAt(nFirst, std::min(nCount, m_arrLineLabel.GetSize() - nFirst));
  else
    m_arrLineLabel.RemoveAll();
  if (bBreaks)
    m_arrLineBreak.RemoveAt(nFirst, std::min(nCount, m_arrLineBreak.GetSize() - nFirst));
  else
    m_arrLineBreak.RemoveAll();
  return TRUE;
}

void CParaPaibanArea::SetLaidOutBreak(int nLine, int nBreak) {
  const int nLines = GetLineCount();
  if (nLine < 0 || nLine >= nLines) return;
  if (m_arrLineBreak.GetSize() != nLines) {
    m_arrLineBreak.RemoveAll();
    for (int i = 0; i < nLines; ++i) m_arrLineBreak.Add(-1);
  }
  m_arrLineBreak[nLine] = nBreak;
}

void CParaPaibanArea::SetLaidOutLabel(int nLine, int nPixels) {
  const int nLines = GetLineCount();
  if (nLine < 0 || nLine >= nLines) return;
  if (m_arrLineLabel.GetSize() != nLines) {
    m_arrLineLabel.RemoveAll();
    for (int i = 0; i < nLines; ++i) m_arrLineLabel.Add(-1);
  }
  m_arrLineLabel[nLine] = nPixels;
}

void CParaPaibanArea::ShiftAnchoredObjects(int nLine, int nDelta) {
  CLinePaibanArea::ShiftAnchoredObjects(nLine, nDelta);
  const int nLines = GetLineCount();
  const int nClamp = nLine >= nLines ? std::max(nLines - 1, 0) : nLine;
  auto shift = [&](CObArray& list, bool bSkipHeaderFooter) {
    for (int i = 0; i < list.GetSize(); ++i) {
      CDrawObject* pObject = ParaAsObject(list[i]);
      if (bSkipHeaderFooter && pObject->IsPageDecoration()) continue;
      if (pObject->m_nAnchorLine < nLine) continue;
      pObject->m_nAnchorLine = std::max<LONG>(pObject->m_nAnchorLine + nDelta, nClamp);
      pObject->LayoutChildren();
    }
  };
  shift(m_arrFrontObjects, true);
  shift(m_arrBehindObjects, true);
  shift(m_arrWrapObjects, false);
  m_blockAnchors.ShiftAnchors(m_arrAroundBlocks, nLine, nDelta, nClamp);
}

void CParaPaibanArea::FindBlocksAnchoredOn(int nFirst, int nLast, std::vector<int>& found) const {
  m_blockAnchors.Find(m_arrAroundBlocks, nFirst, nLast, found);
}

void CParaPaibanArea::ShiftPositions(int nDelta, int nPos) {
  if (nPos < 0) nPos = m_nCaret;
  // The counters kept for the numbering count the marks of the runs before them.
  ForgetNumberingCounters(ParagraphFromPosition(nPos));
  CLinePaibanArea::ShiftPositions(nDelta, nPos);
  // The positions of objects waiting for the layout follow the text (bytes inserted at a
  // paragraph's start stay in that paragraph).
  m_anchorQueue.ShiftPositions(nDelta, nPos);

  // Runs. An insertion moves every run end from the run of the position on; the new bytes
  // belong to that run, so a typed paragraph mark extends its run.
  const int nRuns = m_arrRunEnd.GetSize();
  const int nFirstRun = ParagraphFromPosition(nPos);
  if (nDelta >= 0) {
    m_arrRunEnd.ShiftFrom(nFirstRun, nDelta);
    // No run loses bytes.
  } else {
    // A deletion keeps ends before the deleted bytes (those of the runs before the position's
    // run), moves those after them back and puts those inside them at the position. The ends
    // rise, so those inside come first and every end from the first one behind them moves
    // back by the same amount.
    const int n = -nDelta;
    int nRun = nFirstRun;
    while (nRun < nRuns && m_arrRunEnd.GetAt(nRun) <= nPos) ++nRun;
    for (; nRun < nRuns && m_arrRunEnd.GetAt(nRun) < nPos + n; ++nRun) m_arrRunEnd.SetAt(nRun, nPos);
    m_arrRunEnd.ShiftFrom(nRun, nDelta);
    // A deletion that took a paragraph mark joins paragraphs: a run end that no longer
    // follows a mark moves to the end of the joined paragraph, so runs still hold whole
    // paragraphs and the joined one keeps the first one's format. Only ends put at the
    // position can be such ends: an end behind it follows the byte it followed before.
    // The text is read by index: it keeps a gap at the edit point, which a read as one
    // string would close on every keystroke.
    const CGapText& s = m_strText;
    const LONG nLength = s.GetLength();
    LONG nJoinedEnd = nPos;
    for (int k = nFirstRun; k < nRuns && m_arrRunEnd.GetAt(k) <= nPos; ++k) {
      const LONG e = m_arrRunEnd.GetAt(k);
      if (e <= 0 || e >= nLength) continue;
      if (s[e - 1] == '\r') continue;
      LONG nMark = e;
      while (nMark < nLength && s[nMark] != '\r') ++nMark;
      const LONG nJoined = nMark < nLength ? nMark + 1 : nLength;
      m_arrRunEnd.SetAt(k, nJoined);
      nJoinedEnd = std::max(nJoinedEnd, nJoined);
    }
    // Runs that lost all their bytes go with their words; behind the ends that moved up to
    // a joined paragraph's end the ends rise as they did.
    for (int i = std::max(nFirstRun, 0); i < m_arrRunEnd.GetSize();) {
      const LONG nPrevious = i > 0 ? m_arrRunEnd[i - 1] : 0;
      if (m_arrRunEnd[i] <= nPrevious && m_arrRunEnd.GetSize() > 1) {
        m_arrRunEnd.RemoveAt(i);
        if (i < m_arrRunFormat.GetSize()) m_arrRunFormat.RemoveAt(i);
        continue;
      }
      if (m_arrRunEnd[i] > nJoinedEnd) break;
      ++i;
    }
  }

  // Links follow the text; a link left without any character is removed (undoably).
  for (int i = 0; i < m_arrHyperLinks.GetSize();) {
    tagHyperLink* pLink = m_arrHyperLinks[i];
    const LONG nOldStart = pLink->m_nStart;
    const LONG nOldEnd = pLink->m_nEnd;
    pLink->ShiftRange(nPos, nDelta);
    bool bKeep = !pLink->IsGone();
    if (bKeep) {
      bKeep = false;
      const int nStop = std::min<int>(pLink->m_nEnd, m_arrAttr.GetSize());
      for (int k = std::max<int>(pLink->m_nStart, 0); k < nStop; ++k) {
        if (m_arrAttr[k] < ATTR_TRAIL_BYTE) {
          bKeep = true;
          break;
        }
      }
    }
    if (bKeep) {
      ++i;
      continue;
    }
    tagUndoRequest request;
    request.nKind = UNDO_REQUEST_TEXT_HYPERLINK;
    request.nLinkIndex = i;
    request.nLinkType = pLink->m_nType;
    request.nLinkStart = nOldStart;
    request.nLinkEnd = nOldEnd;
    request.strLinkPath = pLink->m_strPath;
    request.strLinkText = pLink->m_strText;
    request.pArea = this;
    request.nCaret = m_nCaret;
    request.nFlag = 1;
    m_arrHyperLinks.RemoveAt(i);
    DetachLinkTargetFile(pLink);
    delete pLink;
    PushUndoRecord(request);
  }
}

// ---- Object lists ----

CObArray* CParaPaibanArea::GetWrapList() { return &m_arrWrapObjects; }
CObArray* CParaPaibanArea::GetFrontList() { return &m_arrFrontObjects; }
CObArray* CParaPaibanArea::GetBehindList() { return &m_arrBehindObjects; }

CObArray* CParaPaibanArea::GetListForMode(BYTE nMode) {
  if ((nMode & LAYOUT_INLINE) != 0) return &m_arrObjects;
  if (IsWrapMode(nMode)) return &m_arrWrapObjects;
  if (nMode == LAYOUT_IN_FRONT) return &m_arrFrontObjects;
  return &m_arrBehindObjects;
}

int CParaPaibanArea::FindObjectIndexInList(const CDrawObject* pObject, CObArray*& pList) const {
  if (pObject == nullptr) return -1;
  if (pList == nullptr) {
    // A figure group stands in the in-front list whatever layout mode it took over from its
    // first member.
    CParaPaibanArea* pSelf = const_cast<CParaPaibanArea*>(this);
    pList = IsFigureGroup(pObject) ? &pSelf->m_arrFrontObjects : pSelf->GetListForMode(pObject->GetLayoutMode());
  }
  for (int i = 0; i < pList->GetSize(); ++i)
    if ((*pList)[i] == pObject) return i;
  return -1;
}

int CParaPaibanArea::FindObjectIndex(const CDrawObject* pObject, const CObArray* pList) const {
  CObArray* pUsed = const_cast<CObArray*>(pList);
  return FindObjectIndexInList(pObject, pUsed);
}

CPaibanArea* CParaPaibanArea::FindTextBoxAreaAt(int x, int y) {
  CObArray* lists[4] = {GetFrontList(), GetWrapList(), GetObjectList(), GetBehindList()};
  for (CObArray* pList : lists) {
    for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i) {
      CGeometryObject* pBox = dynamic_cast<CGeometryObject*>(pList->GetAt(i));
      if (pBox == nullptr || !pBox->HostsBandSelection()) continue;
      CRect rc;
      if (!pBox->GetRect(rc).PtInRect(CPoint(x, y))) continue;
      CDrawObject* pText = pBox->GetTextArea();
      CPaibanArea* pTextArea = pText != nullptr ? pText->AsPaibanArea() : nullptr;
      if (pTextArea == nullptr) continue;
      CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pTextArea);
      CPaibanArea* pInner = pPara != nullptr ? pPara->FindTextBoxAreaAt(x, y) : nullptr;
      return pInner != nullptr ? pInner : pTextArea;
    }
  }
  return nullptr;
}

BOOL CParaPaibanArea::RemoveObject(CDrawObject* pObject) {
  if (pObject == nullptr) return FALSE;
  if (pObject->IsInline() && !IsFigureGroup(pObject)) return CLinePaibanArea::RemoveObject(pObject);
  CObArray* pList = nullptr;
  const int nIndex = FindObjectIndexInList(pObject, pList);
  if (nIndex < 0) return FALSE;
  pList->RemoveAt(nIndex);
  return TRUE;
}

void CParaPaibanArea::AddFloatingObject(CDrawObject* pObject) {
  if (pObject == nullptr) return;
  pObject->m_pParent = this;
  // Figure groups always go in front of the text (see FindObjectIndexInList).
  CObArray* pList = IsFigureGroup(pObject) ? &m_arrFrontObjects : GetListForMode(pObject->GetLayoutMode());
  pList->Add(pObject);
}

CDrawObject* CParaPaibanArea::NextFloatingObject(int& nCursor) const {
  int nIndex = nCursor++;
  if (nIndex < 0) return nullptr;
  if (nIndex < m_arrFrontObjects.GetSize()) return ParaAsObject(m_arrFrontObjects[nIndex]);
  nIndex -= m_arrFrontObjects.GetSize();
  if (nIndex < m_arrBehindObjects.GetSize()) return ParaAsObject(m_arrBehindObjects[nIndex]);
  return nullptr;
}

void CParaPaibanArea::ReadPastedObjects(CFile* pFile, CObArray& objects) {
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  while (reader.NextChunk(pFile, nTag, nLength)) {
    if (nTag == AREA_CHUNK_FRONT_OBJECTS) {
      LoadObjectList(pFile, objects);
    } else if (nTag == AREA_CHUNK_OBJECT) {
      CDrawObject* pObject = CreateObjectByTypeId((LONG)CChunkReader::ReadU32(pFile));
      if (pObject == nullptr) return;
      pObject->m_pParent = this;
      try {
        pObject->Load(pFile);
      } catch (...) {
        delete pObject;
        throw;
      }
      objects.Add(pObject);
      tagUndoRequest request;
      request.nKind = UNDO_REQUEST_DRAW_OBJECT;
      request.pArea = this;
      request.pObject = pObject;
      request.nFlag = 1;
      PushUndoRecord(request);
    } else {
      g_bUnknownContent = 1;
    }
  }
}

HCURSOR CParaPaibanArea::GetCursor(int x, int y) {
  if (CDrawObject* pObject = ObjectFromPoint(x, y, 0)) return pObject->GetCursor(x, y);
  return LoadCursorA(nullptr, IDC_IBEAM);
}

// ---- Hyperlinks ----

int CParaPaibanArea::AddHyperLink(tagHyperLink* pLink) { return m_arrHyperLinks.Add(pLink); }

tagHyperLink* CParaPaibanArea::FindHyperLinkAt(int nPos) const {
  for (int i = 0; i < m_arrHyperLinks.GetSize(); ++i) {
    tagHyperLink* pLink = m_arrHyperLinks[i];
    if (pLink->m_nStart <= nPos && nPos < pLink->m_nEnd) return pLink;
  }
  return nullptr;
}

BOOL CParaPaibanArea::OnLButtonUp(int x, int y) {
  const BOOL bResult = CLinePaibanArea::OnLButtonUp(x, y);
  const bool bCtrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  if ((IsReplayingDoubleClick() || bCtrl) && GetSelectedObject() == nullptr) {
    if (tagHyperLink* pLink = FindHyperLinkAt(m_nCaret)) {
      ReleaseCapture();
      EndButtonDown();
      OpenLinkTarget(pLink);
    }
  }
  return bResult;
}

// ---- Engine services ----

CParaPaibanArea* CParaPaibanArea::GetEngineParaArea() const {
  CPaibanArea* pEngine = GetEngineArea();
  if (pEngine == nullptr || pEngine == this) return nullptr;
  return dynamic_cast<CParaPaibanArea*>(pEngine);
}

int CParaPaibanArea::GetParaDescrCount() const {
  if (const CParaPaibanArea* p = GetEngineParaArea()) return p->GetParaDescrCount();
  return -1;  // unknown without a document
}

CParaDescr* CParaPaibanArea::GetParaDescr(int nIndex) const {
  if (const CParaPaibanArea* p = GetEngineParaArea()) return p->GetParaDescr(nIndex);
  return nullptr;
}

int CParaPaibanArea::GetItemDescrCount() const {
  if (const CParaPaibanArea* p = GetEngineParaArea()) return p->GetItemDescrCount();
  return -1;
}

BOOL CParaPaibanArea::GetNumberingRecord(WORD nWord, tagNumberingRecord* pRecord) const {
  if (const CParaPaibanArea* p = GetEngineParaArea()) return p->GetNumberingRecord(nWord, pRecord);
  return FALSE;
}

CItemDescr* CParaPaibanArea::GetItemRecord(WORD nWord) const {
  if (const CParaPaibanArea* p = GetEngineParaArea()) return p->GetItemRecord(nWord);
  return nullptr;
}

void CParaPaibanArea::FormatNumberingLabel(WORD nWord, const tagNumberingRecord& record, int nCounter, int nLevel,
                                           const int* pLevelCounters, CString& strText) const {
  if (const CParaPaibanArea* p = GetEngineParaArea()) {
    p->FormatNumberingLabel(nWord, record, nCounter, nLevel, pLevelCounters, strText);
    return;
  }
  // Without a document: a fixed text stands as it is; a number's format text has its
  // fields ("%" style "%") replaced by the counter in decimal, "%%" gives "%", and the part
  // from a '#' on (the level sections) is left out.
  strText.Empty();
  if (record.nKind == 0) {
    strText = record.strText;
    return;
  }
  const std::string& f = record.strText.str();
  CString strNumber;
  strNumber.Format("%d", nCounter);
  bool bNumber = false;
  for (size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (c == '#') break;
    if (c != '%') {
      strText += c;
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '%') {
      strText += '%';
      ++i;
      continue;
    }
    const size_t nClose = f.find('%', i + 1);
    if (nClose == std::string::npos) break;
    strText += strNumber;
    bNumber = true;
    i = nClose;
  }
  if (!bNumber) strText += strNumber;
}

LONG CParaPaibanArea::GetSelectionAnchor() const {
  if (const CParaPaibanArea* p = GetEngineParaArea()) return p->GetSelectionAnchor();
  return -1;
}

BOOL CParaPaibanArea::PushUndoRecord(const tagUndoRequest& request) {
  if (CParaPaibanArea* p = GetEngineParaArea()) return p->PushUndoRecord(request);
  RecordedUndo().push_back(request);
  return TRUE;
}

int CParaPaibanArea::FindLinkTargetFile(const tagHyperLink* pLink) const {
  if (const CParaPaibanArea* p = GetEngineParaArea()) return p->FindLinkTargetFile(pLink);
  for (int i = 0; i < m_arrOwnLinkFiles.GetSize(); ++i) {
    const CPtrArray* pLinks = m_arrOwnLinkFiles[i];
    for (int k = 0; k < pLinks->GetSize(); ++k)
      if ((*pLinks)[k] == pLink) return i;
  }
  return -1;
}

void CParaPaibanArea::AttachLinkTargetFile(int nIndex, tagHyperLink* pLink) {
  if (CParaPaibanArea* p = GetEngineParaArea()) {
    p->AttachLinkTargetFile(nIndex, pLink);
    return;
  }
  if (nIndex < 0) return;
  while (m_arrOwnLinkFiles.GetSize() <= nIndex) m_arrOwnLinkFiles.Add(new CPtrArray);
  m_arrOwnLinkFiles[nIndex]->Add(pLink);
}

void CParaPaibanArea::DetachLinkTargetFile(tagHyperLink* pLink) {
  if (CParaPaibanArea* p = GetEngineParaArea()) {
    p->DetachLinkTargetFile(pLink);
    return;
  }
  for (int i = 0; i < m_arrOwnLinkFiles.GetSize(); ++i) {
    CPtrArray* pLinks = m_arrOwnLinkFiles[i];
    for (int k = pLinks->GetSize() - 1; k >= 0; --k)
      if ((*pLinks)[k] == pLink) pLinks->RemoveAt(k);
  }
}

int CParaPaibanArea::GetLinkTargetFileCount() const {
  if (const CParaPaibanArea* p = GetEngineParaArea()) return p->GetLinkTargetFileCount();
  return m_arrOwnLinkFiles.GetSize();
}

BOOL CParaPaibanArea::OpenLinkTarget(tagHyperLink* pLink) {
  if (CParaPaibanArea* p = GetEngineParaArea()) return p->OpenLinkTarget(pLink);
  return FALSE;
}

void CParaPaibanArea::ScrollCaretIntoView() {
  if (CParaPaibanArea* p = GetEngineParaArea()) p->ScrollCaretIntoView();
}

BOOL CParaPaibanArea::IsReplayingDoubleClick() const {
  if (const CParaPaibanArea* p = GetEngineParaArea()) return p->IsReplayingDoubleClick();
  return FALSE;
}

CDrawObject* CParaPaibanArea::GetSelectedObject() const {
  if (const CParaPaibanArea* p = GetEngineParaArea()) return p->GetSelectedObject();
  return nullptr;
}

void CParaPaibanArea::EndButtonDown() {
  if (CParaPaibanArea* p = GetEngineParaArea()) p->EndButtonDown();
}

int CParaPaibanArea::GetRecordedUndoCount() { return (int)RecordedUndo().size(); }

const tagUndoRequest& CParaPaibanArea::GetRecordedUndo(int nIndex) {
  if (nIndex < 0 || nIndex >= (int)RecordedUndo().size()) AfxThrowInvalidArgException();
  return RecordedUndo()[(size_t)nIndex];
}

void CParaPaibanArea::ClearRecordedUndoRequests() { RecordedUndo().clear(); }

// ---- The paragraph part of a text range ----

void CParaPaibanArea::SaveRangeFormats(CFile* pFile, int nStart, int nEnd) const {
  // 1. The runs of the range, with ends relative to its start.
  const int p0 = ParagraphFromPosition(nStart);
  const int p1 = ParagraphFromPosition(nEnd);
  {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, PARA_CHUNK_RUNS, (DWORD)(p1 - p0 + 1) * 6);
    for (int r = p0; r < p1; ++r) {
      CChunkWriter::WriteU16(pFile, m_arrRunFormat[r]);
      CChunkWriter::WriteI32(pFile, m_arrRunEnd[r] - nStart);
    }
    CChunkWriter::WriteU16(pFile, m_arrRunFormat[p1]);
    CChunkWriter::WriteI32(pFile, nEnd - nStart);
    chunk.EndChunk();
  }

  // 2. The whole lines of the range: those that lie entirely inside [start, end).
  const int c = LineFromPosition(nStart);
  const int e = LineFromPosition(nEnd);
  const int nFirst = nStart == GetLineStart(c) ? c : c + 1;
  const int nLast = nEnd >= GetLineEnd(e) && nEnd != GetLineStart(e) ? e : e - 1;
  if (nFirst > nLast) return;

  // 3. The band between the neighbouring lines, in document coordinates.
  CRect rcArea;
  GetRect(rcArea);
  const bool bTopLimit = nFirst > 0;
  const bool bBottomLimit = nLast < GetLineCount() - 1;
  const int nBandTop = bTopLimit ? rcArea.top + GetLineTop(nFirst - 1) + GetLineHeight(nFirst - 1) : 0;
  const int nBandBottom = bBottomLimit ? rcArea.top + GetLineTop(nLast + 1) : 0;
  CRect rcLineC;
  GetLineRect(c, rcLineC);

  // 4. The floating objects wholly inside the band, y taken from the top of line c, with the
  // links between two of their lists (a figure in front with members behind, a point on a line
  // behind the text), as the area's own save writes them.
  const CObArray* const lists[3] = {&m_arrFrontObjects, &m_arrBehindObjects, &m_arrWrapObjects};
  CObArray inside[3];
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < lists[k]->GetSize(); ++i) {
      CDrawObject* pObject = ParaAsObject((*lists[k])[i]);
      CRect rc;
      pObject->GetRect(rc);
      if (bTopLimit && rc.top < nBandTop) continue;
      if (bBottomLimit && rc.bottom > nBandBottom) continue;
      inside[k].Add(pObject);
    }
  }
  std::vector<std::pair<CDrawObject*, LONG>> saved;
  for (const CObArray& list : inside) {
    for (int i = 0; i < list.GetSize(); ++i) {
      CDrawObject* pObject = ParaAsObject(list[i]);
      CRect rc;
      pObject->GetRect(rc);
      saved.emplace_back(pObject, pObject->m_y);
      pObject->m_y = rc.top - rcLineC.top;
    }
  }
  const CObArray* const insideLists[3] = {&inside[0], &inside[1], &inside[2]};
  try {
    SaveFloatingLists(pFile, insideLists);
  } catch (...) {
    for (const auto& [pObject, y] : saved) pObject->m_y = y;
    throw;
  }
  for (const auto& [pObject, y] : saved) pObject->m_y = y;
}

void CParaPaibanArea::Draw(Gdiplus::Graphics* pGraphics, UINT) { DrawParaArea(this, pGraphics); }
void CParaPaibanArea::DrawBehindLayer(Gdiplus::Graphics* pGraphics) { DrawParaBehindLayer(this, pGraphics); }
void CParaPaibanArea::DrawFrontLayer(Gdiplus::Graphics* pGraphics) { DrawParaFrontLayer(this, pGraphics); }

BOOL CParaPaibanArea::FindObject(CDrawObject* pPattern, BOOL bFromStart) {
  CObArray* lists[4] = {&m_arrObjects, &m_arrWrapObjects, &m_arrFrontObjects, &m_arrBehindObjects};
  for (CObArray* pList : lists)
    if (FindObjectInList(pList, pPattern, bFromStart)) return TRUE;
  return FALSE;
}

CDrawObject* CParaPaibanArea::InsertPicture(const BYTE* pData, DWORD nSize, LPCSTR pszExtension, BYTE nMode, int nPos,
                                            int nLeft, int nTop, int nRight, int nBottom) {
  if (nMode == LAYOUT_INLINE || nMode == LAYOUT_INLINE_BLOCK)
    return CLinePaibanArea::InsertPicture(pData, nSize, pszExtension, nMode, nPos, nLeft, nTop, nRight, nBottom);
  CDrawObject* pPicture = MakePictureObject(pData, nSize, pszExtension, nRight - nLeft, nBottom - nTop);
  if (pPicture == nullptr) return nullptr;
  pPicture->m_pParent = this;
  pPicture->SetLayoutMode(nMode);
  AnchorObjectAt(nLeft, nTop, pPicture);
  GetListForMode(nMode)->Add(pPicture);
  if (nMode == LAYOUT_WRAP_LEFT || nMode == LAYOUT_WRAP_RIGHT || nMode == LAYOUT_WRAP_BOTH)
    UpdateAroundBlocks(pPicture, 0);
  return pPicture;
}

// The selection cycling among the floating objects is CFloatingObjectCycle's.
void CParaPaibanArea::NoteRemovedFromGroup(CDrawObject* pObject) {
  CFloatingObjectCycle::NoteRemovedFromGroup(pObject);
}
CDrawObject* CParaPaibanArea::GetLastRemovedFromGroup() { return CFloatingObjectCycle::GetLastRemovedFromGroup(); }
CDrawObject* CParaPaibanArea::FindMatchingFloatingObject(const CDrawObject* pObject) const {
  return CFloatingObjectCycle(*this).FindMatching(pObject);
}
CDrawObject* CParaPaibanArea::SelectNextObject() { return CFloatingObjectCycle(*this).SelectNext(); }

// The table merges and cell values are CParaTableRows'.
void CParaPaibanArea::UpdateTableMerges(int nLine) { CParaTableRows(*this).UpdateMerges(nLine); }
int CParaPaibanArea::GetTableCellValue(double* pValue, int nRow, int nColumn, CString** ppText) const {
  return CParaTableRows(*this).GetCellValue(pValue, nRow, nColumn, ppText);
}
