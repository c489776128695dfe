// What the document engine's electron-transfer arrow command needs of the equation and the
// arrow classes, which implement these interfaces.
#pragma once

class CDrawObject;
class CPaibanArea;

// An electron-transfer equation keeps the arrows drawn over it; the equation owns them.
// (Its text area is GetTextArea of the geometry base.)
class CTransferEquationServices {
 public:
  virtual ~CTransferEquationServices() = default;
  virtual void AppendTransferArrow(CDrawObject* pArrow) = 0;
};

// An electron-transfer arrow carries a label area (the equation text above it); the arrow
// owns it. The arrow's own Remove and RegisterWithParent take it out of and back into its
// equation's arrow list, so that undo and redo of its insertion work on that list.
class CTransferArrowServices {
 public:
  virtual ~CTransferArrowServices() = default;
  virtual void SetLabelArea(CPaibanArea* pLabel) = 0;
};
