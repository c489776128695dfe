// The one-line typesetting areas that hold every piece of chemistry text: the text of chemical
// equations, of electron-dot symbols and their slots, of the inline chemistry formula and the
// labels of electron-transfer arrows (CChemistryEquationPaibanArea, 9810), and the atom or group
// label of a structural formula (CChemistryMoleculaFloatPaibanArea, 9830).
//
// They are placed by their owner like formula slots (x and y in the owner's own system, the
// owner's parent area as their own) and differ from other one-line areas only in typing: a
// digit typed after a letter or ")" becomes a subscript (a copy of the typing font at 3/5 of
// its size with the baseline lowered, CHEMISTRY_SUBSCRIPT_SHIFT), the next printable character
// goes back to the font in front of it, and the signs + - = * / : are typed full width. An
// atom label takes only the characters of a group formula. Both save as plain one-line areas.
#pragma once

#include "model/objecttypeid.h"
#include "objects/formula/formulaslotareas.h"

enum : LONG {
  CHEMISTRY_AREA_TYPE_ID = ObjectTypeId::ChemistryEquationPaibanArea,
  CHEMISTRY_LABEL_AREA_TYPE_ID = ObjectTypeId::ChemistryMoleculaFloatPaibanArea,
};

// Baseline-shift word of a chemistry subscript font: the baseline lowered by 16 % of its size.
enum : SHORT { CHEMISTRY_SUBSCRIPT_SHIFT = 16 };
// Cursor shown over an atom label that is not being edited (the selected-object cursor).
enum : UINT { CHEMISTRY_OBJECT_CURSOR = 5905 };

class CChemistryEquationPaibanArea : public CFormulaCharPaibanArea {
  DECLARE_DYNCREATE(CChemistryEquationPaibanArea)
 public:
  explicit CChemistryEquationPaibanArea(CDrawObject* pParent = nullptr);

  int GetObjectType() const override;
  // The owner's layout mode (inline in a formula, in front of the text in an equation).
  BYTE GetLayoutMode() const override;
  // An empty line whose end mark has a Times New Roman copy of the document's first font (at
  // that font's size, whatever size is asked for); width half its height, line height and
  // ascent from that font.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // The subscript and revert rules on the typing font, then the common typing step.
  BOOL OnChar(UINT nChar) override;
  // The room from the area's left edge up to the paper's right edge.
  int GetLineContentWidth(int nLine) const override;
  BOOL IsMathInput() const override;
  BOOL IsChemistryInput() const override;

  // The typing font a byte typed at the caret gets under the chemistry rules, given the
  // current typing font; adds the subscript font to the document's table when needed.
  WORD ChemistryTypingFont(UINT nChar, WORD nTyping);
};

class CChemistryMoleculaFloatPaibanArea : public CChemistryEquationPaibanArea {
  DECLARE_DYNCREATE(CChemistryMoleculaFloatPaibanArea)
 public:
  explicit CChemistryMoleculaFloatPaibanArea(CDrawObject* pParent = nullptr);

  int GetObjectType() const override;
  // The I-beam only while the label lies on the chain of areas holding the caret (or the
  // selected object), else the object cursor.
  HCURSOR GetCursor(int x, int y) override;
  BOOL IsLabelTextArea() const override;
  // Digits, letters, + and -, Backspace and Delete; every other byte is dropped.
  BOOL OnChar(UINT nChar) override;
};

// Whether a byte may be typed into an atom label.
BOOL IsAtomLabelByte(UINT nChar);
