// Table rows in areas: finding rows by line or by number.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "model/numberliteral.h"
#include "model/objecttypeid.h"
#include "model/paraarea.h"

CTableRowAccess* AsTableRow(CDrawObject* pObject) { return dynamic_cast<CTableRowAccess*>(pObject); }

CDrawObject* CPaibanArea::GetTableAtLine(int nLine) const {
  // Without objects in the text no line holds a table row (the spacing of every line asks).
  if (m_arrObjects.GetSize() == 0 || nLine < 0 || nLine >= GetLineCount()) return nullptr;
  CDrawObject* pObject = GetObjectAt(GetLineStart(nLine));
  if (pObject == nullptr || pObject->GetObjectType() != ObjectTypeId::Table) return nullptr;
  return AsTableRow(pObject) != nullptr ? pObject : nullptr;
}

CDrawObject* CPaibanArea::GetTableRow(int n) const {
  if (n < 0) return nullptr;
  const int nLines = GetLineCount();
  for (int nLine = 0; nLine < nLines; ++nLine) {
    CDrawObject* pRow = GetTableAtLine(nLine);
    if (pRow == nullptr) continue;
    if (n-- == 0) return pRow;
  }
  return nullptr;
}
