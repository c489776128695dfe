// The definition pages of curves typed as formulas: y = f(x) or x = f(y) (dialog 303), polar
// r = f(w) or w = f(r) (304) and parametric x(t), y(t) (310), over the common base
// CPropertyGeometryAnalyticCurve, which holds the list of the functions a formula may use and
// a small coordinate system in which the page previews the curve: the analytic coordinate
// system drawn in the page's pixels, and a curve of the page's kind plotted on it.
//
// Taking a page back compiles its formulas; an empty formula or one that does not compile
// keeps the sheet open on its edit. "检查(&C)" and "预览(&V)" compile and preview the page's
// formula without handing anything to the curve: it changes only on OK.
#pragma once

#include <memory>

#include "editor/properties/propertygeometryanalytic.h"
#include "objects/analytic/analyticcoordinate.h"
#include "objects/analytic/analyticdefine.h"
#include "objects/table/exprcode.h"
#include "platform/core/types.h"

class CTransExpr;

// Trims the formula text in place and compiles it with the translator into the translator's
// code buffer: the code length, or 0. An empty text gives 0 without a word; a text that does
// not compile shows the translator's message (caption "语法错误").
WORD CompileCurveExpression(CString& strText, CTransExpr& trans);

class CPropertyGeometryAnalyticCurve : public CPropertyGeometryAnalytic {
  DECLARE_DYNAMIC(CPropertyGeometryAnalyticCurve)
 public:
  enum : UINT {
    IDC_CHECK = 1321,
    IDC_PREVIEW = 1322,
    IDC_FROM_EDIT = 1327,
    IDC_TO_EDIT = 1328,
    IDC_PREVIEW_AREA = 1356,
    IDC_FUNCTIONS = 1068,
  };
  explicit CPropertyGeometryAnalyticCurve(UINT nIDTemplate);

  // Fills the function list, sets the preview system up (no axis names or grid lines, one
  // tick a unit) and fits it into the preview area.
  BOOL OnInitDialog() override;
  // Compiles and, when the formula is right, says so and previews it.
  afx_msg void OnCheckFormula();
  afx_msg void OnPreview();
  afx_msg void OnPaint();

  // Whether the preview curve holds compiled code.
  virtual bool HasPreviewCurve() const = 0;

  // The preview rectangle (page pixels), the system drawn in it and the curve plotted on it (of
  // the page's kind; the page makes it).
  CRect m_rcPreview;
  CDrawObject_Geometry_Analytic_Coordinate_Preview m_PreviewSystem;
  std::unique_ptr<CDrawObject_Geometry_Analytic_Define> m_pPreviewCurve;

 protected:
  // Copies the page's curve into the preview curve and repaints the preview.
  virtual void UpdatePreview() = 0;
  // Fits the system into the rectangle: its lengths are scaled alike so that its width is the
  // rectangle's, and its pixel offset is the rectangle's top-left corner.
  void FitPreviewSystem(const CRect& rc);
  // A variable table of one number variable.
  static void SetVariable(CVariableArray& variables, LPCSTR pszName);
  DECLARE_MESSAGE_MAP()
};

// y = f(x) (form 0) or x = f(y) (form 1).
class CPropertyGeometryAnalyticDigitalCurve : public CPropertyGeometryAnalyticCurve,
                                              public CAnalyticFormulaPageRecord {
  DECLARE_DYNCREATE(CPropertyGeometryAnalyticDigitalCurve)
 public:
  enum : UINT { IDD = 303, IDC_FORMULA = 1323, IDC_FORMULA_LABEL = 1324, IDC_PI = 1325 };
  CPropertyGeometryAnalyticDigitalCurve();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Writes the form's equation start and variable, and names the formula's variable.
  afx_msg void OnFormChanged();
  bool HasPreviewCurve() const override;

  CVariableArray m_arrVariables;

 protected:
  // What the form names: the text before the edit, and the variable of the formula.
  struct tagForm {
    const char* pszLabel;
    const char* pszVariable;
  };
  static const tagForm kFunctionForms[2];
  static const tagForm kPolarForms[2];
  CPropertyGeometryAnalyticDigitalCurve(UINT nIDTemplate, const tagForm* pForms, bool bPolar);
  void UpdatePreview() override;
  DECLARE_MESSAGE_MAP()

 private:
  const tagForm* m_pForms;
  bool m_bPolar;
};

// r = f(w) (form 0) or w = f(r) (form 1), the angle in units of π while "角度以π为单位(&P)" is
// checked.
class CPropertyGeometryAnalyticPolarCurve : public CPropertyGeometryAnalyticDigitalCurve {
  DECLARE_DYNCREATE(CPropertyGeometryAnalyticPolarCurve)
 public:
  enum : UINT { IDD = 304 };
  CPropertyGeometryAnalyticPolarCurve();
};

// x(t) and y(t); x(t) is compiled (and refused) first.
class CPropertyGeometryAnalyticEquationCurve : public CPropertyGeometryAnalyticCurve,
                                               public CAnalyticParametricPageRecord {
  DECLARE_DYNCREATE(CPropertyGeometryAnalyticEquationCurve)
 public:
  enum : UINT { IDD = 310, IDC_X_FORMULA = 1326, IDC_Y_FORMULA = 1324 };
  CPropertyGeometryAnalyticEquationCurve();
  void DoDataExchange(CDataExchange* pDX) override;
  bool HasPreviewCurve() const override;

  CVariableArray m_arrVariables;

 protected:
  void UpdatePreview() override;
};
