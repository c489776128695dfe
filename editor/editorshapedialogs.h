// CEditorShapeDialogs: the editor's answers to what new shapes ask while they are inserted.
// The application installs it at start.
#pragma once

#include "objects/shapes/shapedialogs.h"

class CEditorShapeDialogs : public CShapeDialogs {
 public:
  // The process-wide instance the application installs.
  static CEditorShapeDialogs& Instance();
  // Installs the instance as the shapes' dialogs; returns the hooks it replaced.
  static CShapeDialogs* Install();

  // "设置多边形边数".
  BOOL AskSideCount(CWnd* pParent, int& nSides) override;
  // "电路连接线".
  BOOL AskBranchCount(CWnd* pParent, int& nCount) override;
  // "电路连接组件".
  BOOL AskCircuitCounts(CWnd* pParent, int& nLeft, int& nRight) override;
  // The count dialog with the string ids' title and prompt.
  int AskCountByStringId(CWnd* pParent, UINT nTitleId, UINT nPromptId, int nMin, int nMax, int nStart) override;
  // The object property sheet, through the engine's dialogs.
  int RunPropertySheet(CDrawObject* pObject) override;
  // "导角半径".
  BOOL AskRoundJoinRadius(CWnd* pParent, double& dRadius) override;
};
