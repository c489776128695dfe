/*
 * Checks the layout left by edits by writing the document to memory, reading the bytes into a
 * second engine, laying that copy out afresh and comparing the two. One recursive walk lists the
 * areas of both documents in the same order, so they are paired by index and their path strings
 * confirm that each pair belongs together. Nested areas of the copy are laid out before the areas
 * around them, since an outer line takes its height from the objects in it. The result is the
 * first mismatch in words, or an empty string when nothing differs.
 */
#include "tests/support/engine/layout_agreement.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/docfile.h"
#include "engine/pelmora.h"
#include "engine/tolvex.h"
#include "model/chunk.h"
#include "model/geometry.h"
#include "model/pagearea.h"
#include "model/paraarea.h"
#include "platform/core/file.h"
#include "tests/support/model/layout_dump.h"

namespace enginetest {
namespace {

using tagNamedArea = std::pair<std::string, CPaibanArea*>;

// Declared ahead because the walk is mutually recursive: an area lists its objects, and an object
// lists the areas it owns.
void CollectAreas(CPaibanArea& area, const std::string& strPath, std::vector<tagNamedArea>& areas);

// The areas an object owns, as the rule check walks them: the object itself when it is an
// area, the text of a box, the slots of templates.
void CollectChildAreas(CDrawObject* pObject, const std::string& strPath, std::vector<tagNamedArea>& areas) {
  if (CPaibanArea* pArea = pObject->AsPaibanArea()) {
    CollectAreas(*pArea, strPath, areas);
    return;
  }
  CDrawObject* pText = nullptr;
  if (CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pObject)) {
    if ((pText = pGeometry->GetTextArea()) != nullptr) CollectChildAreas(pText, strPath + " > text", areas);
  }
  for (int i = 0;; ++i) {
    // There is no count to ask for, so the first null ends the walk and nothing after it is
    // visited.
    CPaibanArea* pChild = pObject->GetChildArea(i);
    if (pChild == nullptr) break;
    // A box may also hand out its text area by index. Skipping it here keeps it from being listed
    // twice, once as "text" and once as a numbered area.
    if (pText != nullptr && pChild == pText) continue;
    CollectAreas(*pChild, strPath + " > area " + std::to_string(i), areas);
  }
}

void CollectList(const CObArray& list, const char* pszList, const std::string& strPath,
                 std::vector<tagNamedArea>& areas) {
  // The index counts every entry of the list, including those skipped for not being drawing
  // objects. The text of the third front object gets the path "area > front object 2 > text".
  for (int i = 0; i < list.GetSize(); ++i)
    if (CDrawObject* pObject = dynamic_cast<CDrawObject*>(list[i]))
      CollectChildAreas(pObject, strPath + " > " + pszList + " object " + std::to_string(i), areas);
}

// The area first, then the areas nested in it (an area stands before every area inside it).
void CollectAreas(CPaibanArea& area, const std::string& strPath, std::vector<tagNamedArea>& areas) {
  // Adding the area before its children gives the order that DifferenceFromWholeLayout relies on
  // when it walks the list backwards to reach inner areas first.
  areas.emplace_back(strPath, &area);
  CollectList(area.m_arrObjects, "inline", strPath, areas);
  if (CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(&area)) {
    CollectList(pPara->m_arrFrontObjects, "front", strPath, areas);
    CollectList(pPara->m_arrBehindObjects, "behind", strPath, areas);
    CollectList(pPara->m_arrWrapObjects, "wrap", strPath, areas);
  }
}

// Reads the document's bytes into the empty engine as the document opener does, without a
// file (and leaving the reader's process-wide notes as they were).
bool ReadCopy(CPelmora& copy, const std::vector<BYTE>& bytes, std::string& strWhy) {
  const LONG nFileVersion = g_nFileVersion;
  const BYTE bUnknownContent = g_bUnknownContent;
  CMemFile stream;
  stream.Attach(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size(), 0);
  bool bRead = false;
  try {
    CString strText;
    if (!ReadDocumentHeader(copy, &stream, strText)) {
      strWhy = "the saved document's header does not read back";
    } else {
      // The chunk list is walked twice from this position, first for the styles and then for the
      // body, so the style tables are filled before the body loads wherever their chunk stands.
      const ULONGLONG nListStart = stream.GetPosition();
      WORD nTag = 0;
      DWORD nLength = 0;
      {
        CChunkReader reader;
        reader.Reset();
        while (reader.NextChunk(&stream, nTag, nLength))
          if (nTag == DOC_CHUNK_STYLES) ReadStyleTables(copy, &stream, FALSE);
      }
      EnsureDefaultStyles(copy);
      stream.Seek((LONGLONG)nListStart, CFile::begin);
      CChunkReader reader;
      reader.Reset();
      while (reader.NextChunk(&stream, nTag, nLength))
        if (nTag == DOC_CHUNK_BODY) {
          copy.Load(&stream);
          bRead = true;
        }
      if (!bRead) strWhy = "the saved document has no body";
    }
  } catch (CException* e) {
    e->Delete();
    strWhy = "the saved document does not read back";
    // An exception can come after the body was loaded, while looking for the next chunk, so the
    // flag is taken back and the copy counts as unread.
    bRead = false;
  }
  // Reached on failure too, as the exception is caught above. The bytes belong to the caller's
  // vector, so the stream lets go of them before it is destroyed.
  stream.Detach();
  g_nFileVersion = nFileVersion;
  g_bUnknownContent = bUnknownContent;
  return bRead;
}

std::string Line(const std::string& strPath, int nLine, const char* pszWhat, long nEdited, long nWhole) {
  return strPath + ": line " + std::to_string(nLine) + " " + pszWhat + " " + std::to_string(nEdited) +
         " after the edits, " + std::to_string(nWhole) + " in a whole layout";
}

std::string CompareArea(const std::string& strPath, const CPaibanArea& edited, const CPaibanArea& whole) {
  // Equal counts are settled first, because the loop below uses one index for both areas.
  if (edited.GetLineCount() != whole.GetLineCount())
    return strPath + ": " + std::to_string(edited.GetLineCount()) + " lines after the edits, " +
           std::to_string(whole.GetLineCount()) + " in a whole layout";
  for (int n = 0; n < edited.GetLineCount(); ++n) {
    if (edited.GetLineEnd(n) != whole.GetLineEnd(n))
      return Line(strPath, n, "ends at", edited.GetLineEnd(n), whole.GetLineEnd(n));
    if (edited.GetLineTop(n) != whole.GetLineTop(n))
      return Line(strPath, n, "has its top at", edited.GetLineTop(n), whole.GetLineTop(n));
    if (edited.GetLineHeight(n) != whole.GetLineHeight(n))
      return Line(strPath, n, "is high", edited.GetLineHeight(n), whole.GetLineHeight(n));
  }
  const CPagePaibanArea* pEdited = dynamic_cast<const CPagePaibanArea*>(&edited);
  const CPagePaibanArea* pWhole = dynamic_cast<const CPagePaibanArea*>(&whole);
  if (pEdited != nullptr && pWhole != nullptr) {
    if (pEdited->GetPageCount() != pWhole->GetPageCount())
      return strPath + ": " + std::to_string(pEdited->GetPageCount()) + " pages after the edits, " +
             std::to_string(pWhole->GetPageCount()) + " in a whole layout";
    // A page end is a line index, the first line no longer on the page, hence the wording "ends
    // before line".
    for (int p = 0; p < pEdited->GetPageCount(); ++p)
      if (pEdited->GetPageEnd(p) != pWhole->GetPageEnd(p))
        return strPath + ": page " + std::to_string(p) + " ends before line " + std::to_string(pEdited->GetPageEnd(p)) +
               " after the edits, before line " + std::to_string(pWhole->GetPageEnd(p)) + " in a whole layout";
  }
  return std::string();
}

}  // namespace

std::string DifferenceFromWholeLayout(CPelmora& doc) {
  CMemFile file;
  WriteDocument(doc, &file);
  const std::vector<BYTE> bytes(file.GetData(), file.GetData() + file.GetLength());
  CTolvex copy(nullptr, 0, 0, 800, 600);
  std::string strWhy;
  if (!ReadCopy(copy, bytes, strWhy)) return strWhy;

  std::vector<tagNamedArea> edited;
  std::vector<tagNamedArea> whole;
  CollectAreas(doc, "area", edited);
  CollectAreas(copy, "area", whole);
  // The pairing by index below needs lists of equal length.
  if (edited.size() != whole.size())
    return std::to_string(edited.size()) + " areas in the document, " + std::to_string(whole.size()) + " read back";
  // From the innermost area out: each nested area laid out whole without its parent; the
  // document last, its lines taking the objects (rows, templates, boxes) at the sizes they
  // have.
  for (size_t i = whole.size(); i-- > 1;) {
    // The index drops before the body runs: with three areas the loop visits 2, then 1, and leaves
    // 0, the document itself, for the call after it.
    CPaibanArea* pArea = whole[i].second;
    if (pArea->GetLineCount() > 0) pArea->LayoutLines(-1000001, -1);
  }
  copy.LayoutLines(-1000000, -1);
  for (size_t i = 0; i < edited.size(); ++i) {
    // Equal counts can still hide a different structure, such as a front object read back as a
    // wrap object, so the paths must match before the lines are compared.
    if (edited[i].first != whole[i].first)
      return "area " + edited[i].first + " of the document is " + whole[i].first + " read back";
    const std::string strDifference = CompareArea(edited[i].first, *edited[i].second, *whole[i].second);
    if (!strDifference.empty()) return strDifference;
  }
  return std::string();
}

// The caller takes layoutBefore ahead of the edit, and the edit must be the newest undo group. The
// expectations do not stop the test, so the redo runs even after a failed undo check, and the
// document ends with the edit applied.
void ExpectUndoAndRedoLaidOutAsWhole(CPelmora& doc, const std::string& layoutBefore) {
  doc.UndoLastGroup();
  EXPECT_EQ(layoutBefore, testsupport::DumpLayout(doc)) << "the undo gives back the layout before the edit";
  EXPECT_LAID_OUT_AS_WHOLE(doc) << "undone";
  doc.RedoNextGroup();
  EXPECT_LAID_OUT_AS_WHOLE(doc) << "done again";
}

}  // namespace enginetest
