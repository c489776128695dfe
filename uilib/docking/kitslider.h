// CKitSlider: the splitter between docked panes. A slider of a container lies between the
// container's two parts; dragging it moves the border between them. Vertical sliders (between
// a left and a right part) have the vertical style bit, horizontal ones the horizontal bit.
// The container that a slider serves owns it.
#pragma once

#include "uilib/docking/kitbasecontrolbar.h"

class CArchive;
class CKitBarContainer;
class CKitDockingControlBar;

class CKitSlider : public CKitBaseControlBar {
  DECLARE_DYNCREATE(CKitSlider)
 public:
  static constexpr DWORD SS_HORZ = 0x1;
  static constexpr DWORD SS_VERT = 0x2;
  static constexpr int kDefaultThickness = 4;

  CKitSlider() = default;

  // A visible child of the parent with the style bits, the thickness across and the id.
  BOOL CreateSlider(DWORD dwSliderStyle, CWnd* pParent, UINT nID = (UINT)-1);
  BOOL IsVertical() const { return (m_dwSliderStyle & SS_VERT) != 0; }
  DWORD GetSliderStyle() const { return m_dwSliderStyle; }
  int GetThickness() const { return m_nThickness; }
  // The container whose two parts the slider divides (the container sets it).
  void SetContainer(CKitBarContainer* pContainer) { m_pContainer = pContainer; }
  CKitBarContainer* GetContainer() const { return m_pContainer; }

  // The slider's own record: its id, a second id, its rectangle in the parent's client
  // coordinates, the visible flag, the style, the thickness, the default-slider flag and the
  // two drag limits. Reading it back keeps the fields; the window is made by CreateFromRecord.
  void Serialize(CArchive& ar) override;
  BOOL CreateFromRecord(CWnd* pParent);
  CRect GetStoredRect() const { return m_rectStored; }
  // The first pane of the slider's own layout: none, the panes lie in its container's parts.
  virtual CKitDockingControlBar* GetFirstBar() const { return nullptr; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  DWORD m_dwSliderStyle = SS_VERT;
  int m_nThickness = kDefaultThickness;
  CKitBarContainer* m_pContainer = nullptr;
  BOOL m_bDragging = FALSE;
  CPoint m_ptDragLast{0, 0};
  // Read from a record.
  UINT m_nStoredID = (UINT)-1;
  CRect m_rectStored;
  BOOL m_bStoredVisible = TRUE;
  BOOL m_bDefaultSlider = FALSE;
  int m_nMinOffset = 0;
  int m_nMaxOffset = 0;
};
