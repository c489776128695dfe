// The dialogs new shapes ask through, as hooks the program installs: the drawing objects do
// not open dialogs of their own. The editor installs its side-count and
// branch-count dialogs and the property sheet; tests install hooks that answer from a script.
//
// Without installed hooks every dialog answers Cancel, so that no shape is inserted behind
// the user's back.
#pragma once

#include "platform/core/types.h"

class CDrawObject;
class CWnd;

class CShapeDialogs {
 public:
  virtual ~CShapeDialogs() = default;

  // The side-count dialog (3 to 64 sides) starting at nSides; TRUE on OK with nSides set.
  virtual BOOL AskSideCount(CWnd* pParent, int& nSides);
  // The branch-count dialog of a multi-branch link line (2 to 32 lines led out) starting at
  // nCount; TRUE on OK with nCount set.
  virtual BOOL AskBranchCount(CWnd* pParent, int& nCount);
  // The terminal counts of a junction block: left and right, 1 to 32 each and together at
  // least 3, starting at nLeft and nRight; TRUE on OK with both set.
  virtual BOOL AskCircuitCounts(CWnd* pParent, int& nLeft, int& nRight);
  // The count question of the string ids (title, prompt): the number chosen in nMin to nMax,
  // starting at nStart, or nMin - 1 when cancelled (a punched tape's holes).
  virtual int AskCountByStringId(CWnd* pParent, UINT nTitleId, UINT nPromptId, int nMin, int nMax, int nStart);
  // The object's property sheet (a practice grid asks for its characters at insertion): IDOK
  // after its pages were written back, IDCANCEL otherwise.
  virtual int RunPropertySheet(CDrawObject* pObject);
  // The rounded-corner radius in millimetres (1 to 500), starting at dRadius; TRUE on OK with
  // dRadius set.
  virtual BOOL AskRoundJoinRadius(CWnd* pParent, double& dRadius);
};

// Installs the hooks (not owned; null restores the answer-Cancel default) and returns the
// previous ones.
CShapeDialogs* SetShapeDialogs(CShapeDialogs* pDialogs);
// The installed hooks, or the default (also while a sample is set up); never null.
CShapeDialogs* GetShapeDialogs();
