// CPelmoraSelection: the objects a document engine has in hand and the state of the mouse
// button that drags them: the selected object (with the serial that tells selections apart),
// the pending object the next click places, the transient figure collecting a multiple
// selection, the rotate mode and the press that started the current drag.
#pragma once

#include "engine/selectionref.h"
#include "platform/core/types.h"

class CDrawObject;
class CGeometryCombo;

class CPelmoraSelection {
 public:
  CPelmoraSelection() = default;
  // A pending object that was never placed is still the engine's.
  ~CPelmoraSelection() { DeletePending(); }
  CPelmoraSelection(const CPelmoraSelection&) = delete;
  CPelmoraSelection& operator=(const CPelmoraSelection&) = delete;

  // The selected object (not owned); setting another one advances the serial.
  CDrawObject* GetSelected() const { return m_pSelObject; }
  void SetSelected(CDrawObject* pObject) { m_pSelObject = pObject; }
  unsigned long GetSerial() const { return m_pSelObject.Serial(); }

  // The object waiting to be placed (owned until placed or dropped).
  CDrawObject* GetPending() const { return m_pPendingObject; }
  void SetPending(CDrawObject* pObject) { m_pPendingObject = pObject; }
  void DeletePending();

  // The figure collecting a multiple selection, null when none.
  CGeometryCombo* GetMultiSel() const { return m_pMultiSel; }
  void SetMultiSel(CGeometryCombo* pFigure) { m_pMultiSel = pFigure; }

  BYTE GetRotateMode() const { return m_bRotateMode; }
  void SetRotateMode(BYTE bRotate) { m_bRotateMode = bRotate; }

  // The left button is held (the drag it started runs).
  BYTE GetButtonDown() const { return m_bButtonDown; }
  void SetButtonDown(BYTE bDown) { m_bButtonDown = bDown; }
  // The press came with the right button.
  BYTE GetRightClick() const { return m_bRightClick; }
  void SetRightClick(BYTE bRight) { m_bRightClick = bRight; }
  // A double click replays its press.
  BYTE GetDoubleClick() const { return m_bDoubleClick; }
  void SetDoubleClick(BYTE bDouble) { m_bDoubleClick = bDouble; }
  // The button held down was pressed by a double click.
  BYTE GetDoubleClickHeld() const { return m_bDoubleClickHeld; }
  void SetDoubleClickHeld(BYTE bHeld) { m_bDoubleClickHeld = bHeld; }

 private:
  CSelectionRef m_pSelObject;               // not owned; its serial tells selections apart
  CDrawObject* m_pPendingObject = nullptr;  // owned until placed or dropped
  CGeometryCombo* m_pMultiSel = nullptr;    // figure group collecting a multiple selection
  BYTE m_bRotateMode = 0;
  BYTE m_bButtonDown = 0;
  BYTE m_bRightClick = 0;
  BYTE m_bDoubleClick = 0;
  BYTE m_bDoubleClickHeld = 0;
};
