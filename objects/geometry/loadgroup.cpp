/*
 * Keeps the objects read from a group file until a click gives them a place, then passes them to
 * the document. LoadFile opens the file and LoadGroupFromStream has the installed reader fill
 * m_arrMembers; UnpackMembers later shifts those objects and adds them to the paragraph area. The
 * array owns its objects until UnpackMembers empties it, so both a failed load and the destructor
 * delete what it holds. LoadGroupFromStream only returns its error text, and LoadFile shows it.
 */
#include "objects/geometry/loadgroup.h"

#include "model/paraarea.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "platform/core/winfile.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_LoadGroup, CDrawObject_Basic_RectShapeObject)

namespace {

void ShowGroupError(const CString& strText) { MessageBoxA(nullptr, strText, "错误", MB_OK | MB_ICONSTOP); }

}  // namespace

CDrawObject_Geometry_LoadGroup::CDrawObject_Geometry_LoadGroup()
    : CDrawObject_Basic_RectShapeObject(4, LOAD_GROUP_NEW_WIDTH, LOAD_GROUP_NEW_HEIGHT) {}

CDrawObject_Geometry_LoadGroup::~CDrawObject_Geometry_LoadGroup() { DeleteMembers(); }

// Deletes from the end, so the group, stored last, goes before its members. Emptying the array
// afterwards drops the dead pointers, so a second call finds nothing to delete.
void CDrawObject_Geometry_LoadGroup::DeleteMembers() {
  for (int i = (int)m_arrMembers.GetSize() - 1; i >= 0; --i) delete m_arrMembers[i];
  m_arrMembers.RemoveAll();
}

int CDrawObject_Geometry_LoadGroup::GetObjectType() const { return LOAD_GROUP_TYPE_ID; }

BOOL CDrawObject_Geometry_LoadGroup::HasProperties() const { return FALSE; }

BOOL CDrawObject_Geometry_LoadGroup::CanRotate() const { return FALSE; }

CDrawObject* CDrawObject_Geometry_LoadGroup::GetMember(int i) const {
  return i >= 0 && i < (int)m_arrMembers.GetSize() ? static_cast<CDrawObject*>(m_arrMembers[i]) : nullptr;
}

BOOL CDrawObject_Geometry_LoadGroup::LoadFile(LPCSTR pszPath) {
  CFile file;
  if (pszPath == nullptr || !file.Open(pszPath, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
    CString str;
    str.Format("文件%s无法打开！", pszPath != nullptr ? (LPCSTR)AfxDisplayPath(pszPath) : "");
    ShowGroupError(str);
    return FALSE;
  }
  CString strError;
  BOOL bLoaded = FALSE;
  try {
    file.SeekToBegin();
    bLoaded = LoadGroupFromStream(&file, pszPath, strError);
    file.Close();
  } catch (CException* e) {
    // Abort closes the file without throwing again. The reader may have appended objects before it
    // threw, so they are deleted here. An error text it had already set is kept in preference to
    // the general one.
    e->Delete();
    file.Abort();
    DeleteMembers();
    bLoaded = FALSE;
    if (strError.IsEmpty()) strError.Format("文件%s无法打开！", (LPCSTR)AfxDisplayPath(pszPath));
  }
  if (!bLoaded) ShowGroupError(strError);
  return bLoaded;
}

BOOL CDrawObject_Geometry_LoadGroup::LoadGroupFromStream(CFile* pFile, LPCSTR pszName, CString& strError) {
  // A second load replaces the first: the reader appends, so old objects would otherwise stay in
  // front of the new ones.
  DeleteMembers();
  PFN_READ_OBJECT_GROUP pfnRead = GetObjectGroupReader();
  if (pFile == nullptr || pfnRead == nullptr) {
    strError.Format("%s不是有效的Sorvanta图形文件！", pszName != nullptr ? (LPCSTR)AfxDisplayPath(pszName) : "");
    return FALSE;
  }
  if (!pfnRead(this, pFile, pszName != nullptr ? pszName : "", m_arrMembers, strError)) {
    DeleteMembers();
    return FALSE;
  }
  return TRUE;
}

CDrawObject* CDrawObject_Geometry_LoadGroup::GetLoadedGroup() const {
  const int n = (int)m_arrMembers.GetSize();
  return n > 0 ? static_cast<CDrawObject*>(m_arrMembers[n - 1]) : nullptr;
}

// Corners run (0,0), (w,0), (w,h), (0,h): 4000 x 2000 gives (0,0), (4000,0), (4000,2000),
// (0,2000). Width and height are set even when there is no four-point array.
void CDrawObject_Geometry_LoadGroup::SetFrameSize(int nWidth, int nHeight) {
  if (m_pPoints != nullptr && m_nPointCount >= 4) {
    m_pPoints[0] = POINT{0, 0};
    m_pPoints[1] = POINT{nWidth, 0};
    m_pPoints[2] = POINT{nWidth, nHeight};
    m_pPoints[3] = POINT{0, nHeight};
  }
  m_nWidth = nWidth;
  m_nHeight = nHeight;
}

CDrawObject* CDrawObject_Geometry_LoadGroup::UnpackMembers() {
  CDrawObject* pLast = GetLoadedGroup();
  CParaPaibanArea* pArea = dynamic_cast<CParaPaibanArea*>(GetParentArea());
  if (pLast == nullptr || pArea == nullptr) return nullptr;
  // The place on the area's first line.
  if (m_nAnchorLine != 0) {
    m_y += pArea->GetLineTop(m_nAnchorLine) - pArea->GetLineTop(0);
    m_nAnchorLine = 0;
  }
  // Taken before the loop, which moves pLast as well. With the holder at x 5000 and the last
  // object at 1200, dx is 3800, and a member at 1000 lands on 4800.
  const LONG dx = m_x - pLast->m_x;
  const LONG dy = m_y - pLast->m_y;
  CObArray* pList = nullptr;
  const int nIndex = pArea->FindObjectIndexInList(this, pList);
  // Removed while nIndex still fits the list, before any object is added. The holder itself is not
  // deleted.
  if (nIndex >= 0 && pList != nullptr) pList->RemoveAt(nIndex);
  for (int i = 0; i < (int)m_arrMembers.GetSize(); ++i) {
    CDrawObject* pMember = static_cast<CDrawObject*>(m_arrMembers[i]);
    pMember->m_x += dx;
    pMember->m_y += dy;
    pMember->m_pParent = pArea;
    pMember->m_nAnchorLine = 0;
    pMember->SetLayoutMode(LAYOUT_IN_FRONT);
    pArea->AddFloatingObject(pMember);
    pMember->LayoutChildren();
  }
  // The area has the objects now; emptying the array without deleting keeps the holder's
  // destructor from destroying them.
  m_arrMembers.RemoveAll();
  return pLast;
}
