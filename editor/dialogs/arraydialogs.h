// The array-copy dialogs: how many copies of the selected drawing the engine lays out in a
// rectangle ("按矩形阵列化图形"), along a straight line ("按直线阵列化图形"), round a circle ("按圆
// 阵列化图形") or on a selected line ("在已知直线上阵列化图形"), and how far apart. Gaps and radii
// are millimetres. The caller reads the members after OK.
#pragma once

#include "platform/app/dialog.h"

struct tagNMHDR;

enum : int {
  IDC_ARRAY_HORZ_COUNT = 1551,
  IDC_ARRAY_VERT_COUNT = 1552,
  IDC_ARRAY_HORZ_GAP = 1553,
  IDC_ARRAY_VERT_GAP = 1554,
  IDC_ARRAY_HORZ_COUNT_SPIN = 1555,
  IDC_ARRAY_VERT_COUNT_SPIN = 1556,
  IDC_ARRAY_HORZ_GAP_SPIN = 1557,
  IDC_ARRAY_VERT_GAP_SPIN = 1558,
  IDC_ARRAY_COUNT = 1559,
  IDC_ARRAY_COUNT_SPIN = 1560,
  IDC_ARRAY_RADIUS = 1483,
  IDC_ARRAY_RADIUS_SPIN = 1561,
  IDC_ARRAY_AT_START = 1562,
  IDC_ARRAY_AT_END = 1064,
};

class CDrawObjectArrayRectDialog : public CDialog {
 public:
  explicit CDrawObjectArrayRectDialog(CWnd* pParent = nullptr);

  int m_nHorzCount;
  int m_nVertCount;
  double m_dHorzGap;
  double m_dVertGap;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSpinHorzCount(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinVertCount(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinHorzGap(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinVertGap(tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()
};

class CDrawObjectArrayLineDialog : public CDialog {
 public:
  explicit CDrawObjectArrayLineDialog(CWnd* pParent = nullptr);

  int m_nCount;
  double m_dHorzGap;
  double m_dVertGap;

 protected:
  // Refuses two gaps both below 1 mm: the copies would stand on one another.
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSpinCount(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinHorzGap(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinVertGap(tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()
};

class CDrawObjectArrayCircleDialog : public CDialog {
 public:
  explicit CDrawObjectArrayCircleDialog(CWnd* pParent = nullptr);

  int m_nCount;
  double m_dRadius;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSpinCount(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinRadius(tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()
};

class CDrawObjectArrayBeyondLineDialog : public CDialog {
 public:
  explicit CDrawObjectArrayBeyondLineDialog(CWnd* pParent = nullptr);

  int m_nCount;
  int m_bAtStart;  // a copy stands on the line's start
  int m_bAtEnd;    // a copy stands on the line's end

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSpinCount(tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()
};
