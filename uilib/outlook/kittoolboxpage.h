// CKitToolBoxPage: one page of a toolbox, a bar window holding tool buttons. In list mode each
// tool has a row with its image and label; in icon mode the tools stand in a grid of images and
// their labels show as tooltips. The page scrolls by rows (a tool not wholly in sight gets an
// empty rectangle), keeps one selected and one hot tool, and tells the toolbox that holds it
// of clicks and context menus: a docking toolbox (CKitToolBox) or a toolbox on a tasks pane.
// The page owns its tools and its image strip.
#pragma once

#include <vector>

#include "uilib/base/kittoolbarimages.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/outlook/kittoolboxlayout.h"

class CKitToolBox;
class CKitToolBoxButton;
class CKitToolBoxPageOwner;
class CToolTipCtrl;

class CKitToolBoxPage : public CKitControlBar {
  DECLARE_DYNCREATE(CKitToolBoxPage)
 public:
  // The kind of tooltip a page keeps (the tooltip manager's kind bit).
  static constexpr UINT kToolTipKind = 0x80;

  CKitToolBoxPage();
  ~CKitToolBoxPage() override;

  // Creates the page's window, hidden, as a child of the window that shows it.
  BOOL Create(CWnd* pParentWnd, UINT nID);
  using CKitControlBar::Create;

  // ---- Tools ----
  // The images of the tools: a bitmap resource cut into images of that size.
  BOOL LoadImages(UINT uiResID, CSize sizeImage);
  // Appends a tool (label, image in the strip, tooltip id); answers its index.
  int AddTool(LPCSTR lpszLabel, int iImage, UINT nToolID);
  int GetToolCount() const { return (int)m_Buttons.size(); }
  CKitToolBoxButton* GetTool(int nTool) const;
  // The first tool with that tooltip id, null for none.
  CKitToolBoxButton* FindToolByID(UINT nToolID) const;
  // 0 list, 1 icons (CKitToolBoxLayout::Mode); a change lays the tools out again.
  void SetMode(int nMode);
  int GetMode() const { return m_nMode; }
  CKitToolBarImages& GetImages() { return m_Images; }
  CSize GetImageSize() const { return m_sizeImage; }
  CKitToolBoxLayout GetLayout() const;

  // ---- Selection and hot tool ----
  // The tool at a client point, -1 when none or when the page is not the window under it.
  virtual int HitTest(CPoint point);
  // Selects a tool (-1: none). FALSE for an index past the tools.
  BOOL SetSelected(int nTool);
  int GetSelected() const { return m_nSelected; }
  // Marks the tool as the one under the mouse (-1: none) and redraws at once.
  void HighlightTool(int nTool);
  int GetHotTool() const { return m_nHot; }
  // Drops the selection, the hot tool and its mark (another page of the toolbox was chosen).
  void ClearSelection();
  void RedrawTool(int nTool);

  // ---- Scrolling ----
  // Scrolls so that nPixels at the top are hidden: by whole rows, a row partly hidden counts.
  void SetScrollOffset(int nPixels);
  // Scrolls to a row (at least 0) and lays the tools out.
  void SetScrollRows(int nRows);
  int GetScrollRows() const { return m_nScrollRows; }
  int GetRowsBelow() const { return m_nRowsBelow; }
  // The height that shows every tool unscrolled at the page's present width.
  int GetRequiredHeight() const;
  // Places the tools in the client area (empty rectangles for those out of sight) and redraws.
  void LayoutTools();

  // ---- The toolbox that holds the page ----
  void SetToolBox(CKitToolBox* pToolBox) { m_pToolBox = pToolBox; }
  CKitToolBox* GetToolBox() const { return m_pToolBox; }
  void SetTasksToolBox(CKitToolBoxPageOwner* pToolBoxEx) { m_pToolBoxEx = pToolBoxEx; }
  CKitToolBoxPageOwner* GetTasksToolBox() const { return m_pToolBoxEx; }

  CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Scrolled back to the top and laid out again; the toolbox's scroll buttons follow.
  void AdjustLayout() override;
  void DoPaint(CDC* pDC) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateToolTips();
  void OnClick(CPoint point);
  void OnHover(CPoint point);
  void OnToolboxContextMenu(CPoint ptScreen, WPARAM wParam, LPARAM lParam);
  LRESULT OnNeedToolTipText(LPARAM lParam);

  std::vector<CKitToolBoxButton*> m_Buttons;  // owned
  CSize m_sizeImage{0, 0};
  int m_nSelected = -1;
  int m_nHot = -1;
  CKitToolBox* m_pToolBox = nullptr;
  CKitToolBoxPageOwner* m_pToolBoxEx = nullptr;
  int m_nScrollRows = 0;
  int m_nRowsBelow = 0;
  CKitToolBarImages m_Images;
  int m_nMode = CKitToolBoxLayout::kList;
  CToolTipCtrl* m_pToolTip = nullptr;
};
