#include "uilib/docking/kitbarcontainer.h"

#include <algorithm>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitautohidebarsaveinfo.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitslider.h"

IMPLEMENT_DYNAMIC(CKitBarContainer, CObject)

namespace {

// A pane's smallest size in a container.
constexpr int kMinPartSize = 20;
// Deepest tree read from a layout (a damaged record could nest without end).
constexpr int kMaxReadDepth = 32;
int g_nReadDepth = 0;

BOOL IsShown(const CKitDockingControlBar* pBar) {
  return pBar != nullptr && pBar->GetSafeHwnd() != nullptr &&
         (::GetWindowLongA(pBar->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

}  // namespace

CKitBarContainer::~CKitBarContainer() {
  delete m_pLeftContainer;
  delete m_pRightContainer;
  if (m_pSlider != nullptr) {
    m_pSlider->SetContainer(nullptr);
    if (m_pSlider->GetSafeHwnd() != nullptr) m_pSlider->DestroyWindow();
    delete m_pSlider;
  }
}

int CKitBarContainer::Release() {
  --m_dwRefCount;
  int n = m_dwRefCount;
  if (n < 1 && m_pContainerManager) m_pContainerManager->OnContainerReleased(this);
  return n;
}

// ---- The tree ----

BOOL CKitBarContainer::IsEmpty() const {
  return m_pBarLeftTop == nullptr && m_pBarRightBottom == nullptr &&
         (m_pLeftContainer == nullptr || m_pLeftContainer->IsEmpty()) &&
         (m_pRightContainer == nullptr || m_pRightContainer->IsEmpty());
}

int CKitBarContainer::GetPartCount() const {
  return (m_pBarLeftTop != nullptr || m_pLeftContainer != nullptr ? 1 : 0) +
         (m_pBarRightBottom != nullptr || m_pRightContainer != nullptr ? 1 : 0);
}

BOOL CKitBarContainer::IsPartVisible(BOOL bFirst) const {
  const CKitDockingControlBar* pBar = bFirst ? m_pBarLeftTop : m_pBarRightBottom;
  const CKitBarContainer* pChild = bFirst ? m_pLeftContainer : m_pRightContainer;
  return pBar != nullptr ? IsShown(pBar) : (pChild != nullptr && pChild->IsVisible());
}

CKitBarContainer* CKitBarContainer::FindContainerOf(const CKitDockingControlBar* pBar, BOOL& bFirst) {
  if (pBar == nullptr) return nullptr;
  if (m_pBarLeftTop == pBar || m_pBarRightBottom == pBar) {
    bFirst = m_pBarLeftTop == pBar;
    return this;
  }
  for (CKitBarContainer* pChild : {m_pLeftContainer, m_pRightContainer}) {
    if (pChild == nullptr) continue;
    if (CKitBarContainer* pFound = pChild->FindContainerOf(pBar, bFirst)) return pFound;
  }
  return nullptr;
}

void CKitBarContainer::CollectBars(CObList& lstBars) const {
  if (m_pBarLeftTop != nullptr) lstBars.AddTail(m_pBarLeftTop);
  if (m_pLeftContainer != nullptr) m_pLeftContainer->CollectBars(lstBars);
  if (m_pBarRightBottom != nullptr) lstBars.AddTail(m_pBarRightBottom);
  if (m_pRightContainer != nullptr) m_pRightContainer->CollectBars(lstBars);
}

// ---- Layout ----

CSize CKitBarContainer::GetMinSize() const {
  auto partMin = [](const CKitDockingControlBar* pBar, const CKitBarContainer* pChild) {
    if (pBar != nullptr) return IsShown(pBar) ? CSize(kMinPartSize, kMinPartSize) : CSize(0, 0);
    return pChild != nullptr && pChild->IsVisible() ? pChild->GetMinSize() : CSize(0, 0);
  };
  const CSize first = partMin(m_pBarLeftTop, m_pLeftContainer);
  const CSize second = partMin(m_pBarRightBottom, m_pRightContainer);
  const BOOL bBoth = IsPartVisible(TRUE) && IsPartVisible(FALSE);
  const int nSlider = bBoth && m_pSlider != nullptr ? m_pSlider->GetThickness() : 0;
  if (m_bVertical) return CSize(first.cx + second.cx + nSlider, std::max(first.cy, second.cy));
  return CSize(std::max(first.cx, second.cx), first.cy + second.cy + nSlider);
}

void CKitBarContainer::Layout(const CRect& rect) {
  m_rect = rect;
  const BOOL bFirst = IsPartVisible(TRUE), bSecond = IsPartVisible(FALSE);
  auto place = [](CKitDockingControlBar* pBar, CKitBarContainer* pChild, const CRect& r) {
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
      pBar->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (pChild != nullptr) {
      pChild->Layout(r);
    }
  };
  CRect rectFirst = rect, rectSecond = rect;
  const BOOL bBoth = bFirst && bSecond;
  if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr) {
    m_pSlider->ShowWindow(bBoth ? SW_SHOWNA : SW_HIDE);
  }
  if (bBoth) {
    const int nThickness = m_pSlider != nullptr ? m_pSlider->GetThickness() : 0;
    const int nLength = (m_bVertical ? rect.Width() : rect.Height()) - nThickness;
    const int nFirst = std::max(0, nLength * m_nPercent / 100);
    if (m_bVertical) {
      rectFirst.right = rect.left + nFirst;
      rectSecond.left = rectFirst.right + nThickness;
    } else {
      rectFirst.bottom = rect.top + nFirst;
      rectSecond.top = rectFirst.bottom + nThickness;
    }
    if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr) {
      const CRect rectSlider = m_bVertical ? CRect(rectFirst.right, rect.top, rectSecond.left, rect.bottom)
                                           : CRect(rect.left, rectFirst.bottom, rect.right, rectSecond.top);
      m_pSlider->SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (bFirst) place(m_pBarLeftTop, m_pLeftContainer, rectFirst);
  if (bSecond) place(m_pBarRightBottom, m_pRightContainer, rectSecond);
}

void CKitBarContainer::MoveSliderTo(int nOffset) {
  const int nThickness = m_pSlider != nullptr ? m_pSlider->GetThickness() : 0;
  const int nLength = (m_bVertical ? m_rect.Width() : m_rect.Height()) - nThickness;
  if (nLength <= 0) return;
  // Both parts keep their smallest size.
  const int nMin = std::min(kMinPartSize, nLength / 2);
  const int nFirst = std::clamp(nOffset, nMin, nLength - nMin);
  m_nPercent = std::clamp(nFirst * 100 / nLength, 1, 99);
  Layout(m_rect);
}

// ---- The record ----

namespace {

void WriteBar(CArchive& ar, CKitDockingControlBar* pBar) {
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) {
    ar << (int)0;
    return;
  }
  auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pBar);
  if (pTabbed != nullptr && pBar->GetDlgCtrlID() == -1) {
    // A tabbed bar without tabs has no record to write: its part reads back empty (its id
    // alone would announce a record that is not there).
    if (pTabbed->GetTabsNum() <= 0) {
      ar << (int)0;
      return;
    }
    ar << (int)-1;
    pTabbed->SaveSiblingBarIDs(ar);
    ar.WriteObject(pTabbed);
    ar << (DWORD)pTabbed->GetStyle();
    pTabbed->SerializeTabWindow(ar);
    return;
  }
  ar << (int)pBar->GetDlgCtrlID();
}

// A part read back: the bar with that id, or a tabbed bar made from its record (a child of the
// manager's window), or null for an empty part or a bar the program no longer has.
CKitDockingControlBar* ReadBar(CArchive& ar, CKitBarContainerManager& manager) {
  int nID = 0;
  ar >> nID;
  if (nID == 0) return nullptr;
  if (nID != -1) return manager.FindBarByID((UINT)nID);
  CList<UINT, UINT> lstIDs;
  CKitBaseTabbedBar::LoadSiblingBarIDs(ar, lstIDs);
  // Any class the archive names; only a tabbed bar is taken.
  CObject* pObject = ar.ReadObject(nullptr);
  auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pObject);
  if (pTabbed == nullptr) {
    delete pObject;
    AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
  }
  DWORD dwStyle = 0;
  try {
    ar >> dwStyle;
  } catch (CException*) {
    delete pTabbed;
    throw;
  }
  CWnd* pParent = manager.GetParentWnd();
  // The tabbed bar lives in the manager's window whatever the record says of its style.
  const DWORD dwCreate = (dwStyle & WS_VISIBLE) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (pParent == nullptr || !pTabbed->CreateEx(0, nullptr, "", dwCreate, CRect(0, 0, 100, 100), pParent, (UINT)-1,
                                               KIT_CBRS_FLOAT | KIT_CBRS_CLOSE)) {
    delete pTabbed;
    AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
  }
  // From here the window owns the object (a tabbed bar made from a record deletes itself).
  pTabbed->SerializeTabWindow(ar);
  std::vector<UINT> ids;
  for (POSITION pos = lstIDs.GetHeadPosition(); pos != nullptr;) ids.push_back(lstIDs.GetNext(pos));
  manager.NoteLoadedTabbedBar(pTabbed, std::move(ids));
  return pTabbed;
}

}  // namespace

void CKitBarContainer::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteBar(ar, m_pBarLeftTop);
    WriteBar(ar, m_pBarRightBottom);
    if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr) {
      ar << (int)m_pSlider->GetDlgCtrlID();
      m_pSlider->Serialize(ar);
    } else {
      ar << (int)0;
    }
    ar << (int)(m_pLeftContainer != nullptr);
    if (m_pLeftContainer != nullptr) m_pLeftContainer->Serialize(ar);
    ar << (int)(m_pRightContainer != nullptr);
    if (m_pRightContainer != nullptr) m_pRightContainer->Serialize(ar);
    return;
  }
  if (m_pContainerManager == nullptr) AfxThrowArchiveException(CArchiveException::genericException);
  if (g_nReadDepth >= kMaxReadDepth) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  struct Depth {
    Depth() { ++g_nReadDepth; }
    ~Depth() { --g_nReadDepth; }
  } depth;
  m_pBarLeftTop = ReadBar(ar, *m_pContainerManager);
  m_pBarRightBottom = ReadBar(ar, *m_pContainerManager);
  // The same pane named twice keeps its first place.
  if (m_pBarRightBottom == m_pBarLeftTop) m_pBarRightBottom = nullptr;
  int nSliderID = 0;
  ar >> nSliderID;
  if (nSliderID != 0) {
    auto* pSlider = new CKitSlider;
    try {
      pSlider->Serialize(ar);
    } catch (CException*) {
      delete pSlider;
      throw;
    }
    if (!pSlider->CreateFromRecord(m_pContainerManager->GetParentWnd())) {
      delete pSlider;
      AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    }
    m_pSlider = pSlider;
    m_pSlider->SetContainer(this);
    m_bVertical = m_pSlider->IsVertical();
  }
  for (CKitBarContainer** ppChild : {&m_pLeftContainer, &m_pRightContainer}) {
    int nPresent = 0;
    ar >> nPresent;
    if (nPresent == 0) continue;
    *ppChild = new CKitBarContainer(m_pContainerManager);
    (*ppChild)->m_pParentContainer = this;
    (*ppChild)->Serialize(ar);
  }
  // A part holds one bar or one child: a record with both keeps the bar.
  if (m_pBarLeftTop != nullptr && m_pLeftContainer != nullptr) {
    delete m_pLeftContainer;
    m_pLeftContainer = nullptr;
  }
  if (m_pBarRightBottom != nullptr && m_pRightContainer != nullptr) {
    delete m_pRightContainer;
    m_pRightContainer = nullptr;
  }
}
