// CPelmoraSelection: the objects a document engine has in hand and the state of the mouse
// button that drags them: the selected object (with the serial that tells selections apart),
// the pending object the next click places, the transient figure collecting a multiple
// selection, the rotate mode and the press that started the current drag. It answers what
// geometry objects ask of their document (CGeometryEngineServices): these objects, the
// multi-selection made and turned into a figure, and figures and objects leaving the document;
// and what the areas ask of the selection (CAreaSelectionServices). It works on the engine's
// body, view, page set-up, undo history, typing state, caret and tables, and asks the window
// showing the document for the rest (the caret, the cursor, the prompt pane, the Delete key).
#pragma once

#include <vector>

#include "engine/selectionref.h"
#include "model/areaedit.h"
#include "model/geometry.h"
#include "platform/core/types.h"

class CDrawObject;
class CColumnPaibanArea;
class CEngineWindowServices;
class CGeometryCombo;
class CPelmoraCaret;
class CPelmoraPageSetup;
class CPelmoraTables;
class CPelmoraTyping;
class CPelmoraUndo;
class CPelmoraView;

// A figure that turning the multi-selection into a figure absorbed, as it stood just before:
// out of its area but not freed, with what its undo record needs to put it back.
struct tagAbsorbedFigure {
  CGeometryObject* pFigure = nullptr;
  std::vector<CGeometryObject*> members;  // in their order
  std::vector<bool> alsoInto;             // per member: a member of the absorbing figure already
  std::vector<CHotJoin> joins;
  LONG nListIndex = -1;  // its place in its layout list
};

class CPelmoraSelection final : public CGeometryEngineServices, public CAreaSelectionServices {
 public:
  // The body is the document's root area; the other parts are the engine's.
  CPelmoraSelection(CColumnPaibanArea& body, CPelmoraView& view, const CPelmoraPageSetup& pageSetup, CPelmoraUndo& undo,
                    CPelmoraTyping& typing, CPelmoraCaret& caret, CPelmoraTables& tables, CEngineWindowServices& window)
      : m_body(body),
        m_view(view),
        m_pageSetup(pageSetup),
        m_undo(undo),
        m_typing(typing),
        m_caret(caret),
        m_tables(tables),
        m_window(window) {}
  // A pending object that was never placed is still the engine's.
  ~CPelmoraSelection() override { DeletePending(); }
  CPelmoraSelection(const CPelmoraSelection&) = delete;
  CPelmoraSelection& operator=(const CPelmoraSelection&) = delete;

  // The selected object (not owned); setting another one advances the serial.
  CDrawObject* GetSelected() const { return m_pSelObject; }
  void SetSelected(CDrawObject* pObject) { m_pSelObject = pObject; }
  unsigned long GetSerial() const { return m_pSelObject.Serial(); }

  // The object waiting to be placed (owned until placed or dropped).
  CDrawObject* GetPending() const { return m_pPendingObject; }
  // The status bar's prompt follows (UpdatePromptPane).
  void SetPending(CDrawObject* pObject);
  void DeletePending();
  // The pending object whose set-up (InitAfterInsert, which may run a dialog) is running, null
  // when none. The command that made it owns it until the set-up returns: input that reaches
  // the document meanwhile may place it but neither drops nor frees it, nor starts another
  // insertion.
  CDrawObject* GetSettingUp() const { return m_pSettingUp; }
  void SetSettingUp(CDrawObject* pObject) { m_pSettingUp = pObject; }
  // Whether the pending object is the one whose set-up is running.
  BOOL IsPendingSettingUp() const { return m_pPendingObject != nullptr && m_pPendingObject == m_pSettingUp; }

  // The figure collecting a multiple selection, null when none.
  CGeometryCombo* GetMultiSel() const { return m_pMultiSel; }
  void SetMultiSel(CGeometryCombo* pFigure) { m_pMultiSel = pFigure; }

  // The object the save-as-picture command saves: the selected geometry object, else the
  // formula holding the caret, else the first formula of the text selection; null without one.
  CDrawObject* GetPictureObject() const;
  // Makes the object-group (".svo") or picture file the pending object, in front of the text;
  // FALSE, with nothing pending, for any other file or one that does not load, and while the
  // set-up of another pending object runs.
  BOOL BeginInsertObjectFile(LPCSTR pszPath);

  // The figure DetachMultiSelection last made afresh, of members that belonged to no figure
  // before (a construction on a lone object, a line joined to a lone line); null once it is
  // disposed, or when the figure made absorbed others. A placement records the figure it made
  // in the step of its object.
  CGeometryObject* GetMadeFigure() const { return m_pMadeFigure; }
  void ForgetMadeFigure() {
    m_pMadeFigure = nullptr;
    m_pPlacementStep = nullptr;
  }
  // The newest record of the step a placement began at its press (a construction on a
  // multi-selection groups it first): the object's insertion joins that step when it is still
  // the newest record of the history then. Forgotten with the made figure.
  void BeginPlacementStep(const CObject* pNewest) { m_pPlacementStep = pNewest; }
  const CObject* GetPlacementStep() const { return m_pPlacementStep; }
  // While a list is given, DisposeFigure takes figures out of their areas and keeps them there
  // instead of deleting them: a placement that merged figures records them (null ends it).
  void KeepDisposedFigures(std::vector<CGeometryObject*>* pKept) { m_pKeptFigures = pKept; }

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

  // ---- What geometry objects ask ----

  CDrawObject* GetPendingObject() const override { return m_pPendingObject; }
  CGeometryObject* GetMultiSelection() const override;
  BOOL IsRotateMode() const override { return m_bRotateMode != 0; }
  BOOL IsMouseButtonDown() const override { return m_bButtonDown != 0; }
  // Refused (0) for null, the selected object itself, the multi-selection figure, any
  // figure, a member already collected, and while the selected object is no geometry
  // object. Without a multi-selection a new figure is made from the selected object and put
  // into that object's area. With bUpdate the figure recomputes its frame. 1 when added.
  int AddToMultiSelection(CDrawObject* pObject, BOOL bUpdate) override;
  // The multi-selection (of two members or more) becomes an ordinary figure, absorbing the
  // other figures its members belong to; null without one or with fewer than two members.
  CGeometryObject* DetachMultiSelection() override { return DetachMultiSelection(nullptr); }
  // The same; with a list, the figures absorbed are kept in it, in the order they were
  // absorbed, instead of being deleted (whoever records the grouping takes them over).
  CGeometryObject* DetachMultiSelection(std::vector<tagAbsorbedFigure>* pAbsorbed);
  // The object becomes the selected one; the window is invalidated.
  void SetSelectedObject(CDrawObject* pObject) override;
  // Takes the figure out of its area and deletes it. The selection, the animation and the
  // multi-selection forget it; a history that names it is emptied first (during a replay,
  // which cannot lose its records, the figure is kept instead). While disposed figures are
  // kept (KeepDisposedFigures) it goes to that list instead.
  void DisposeFigure(CGeometryObject* pFigure) override;
  // The object is selected and deleted with the Delete key while the history refuses records
  // (a pending object stops being pending first), then freed once it is out of its area.
  void DeleteUnrecorded(CDrawObject* pObject) override;
  // Whether a record of the history refers to the object, to one of its construction
  // parents, or to an object it holds: deleting it for good would leave the record naming
  // freed memory.
  BOOL HistoryNames(const CDrawObject* pObject) const;
  // The page set-up's answer.
  BOOL IsPointOnPageOfY(int x, int y, int nRefY) const override;
  // The drag the mouse runs: the handle it holds and the canvas points of its press and of
  // its last move.
  CDragState& GetDragState() override { return m_drag; }
  const CDragState& GetDragState() const { return m_drag; }

  // ---- Commands on the selected objects (engine/grouping.cpp, engine/arrange.cpp) ----

  // Dissolves the transient multi-selection figure; 0 when there was none.
  BOOL ClearMultiSelection();
  // The multi-selection (of two members or more) becomes an ordinary figure, absorbing the
  // figures its members belonged to, as one recorded undo step; null, with nothing recorded,
  // without one.
  CGeometryObject* GroupMultiSelection();
  // Command 31006: the multi-selection becomes a figure and is selected.
  void GroupObjects();
  // Dissolves the figure that is (or holds) the selected object.
  void UngroupObjects();
  // Command 57642: the whole body text becomes the selection.
  void SelectAll();
  // Command 20110: the property sheet of the selected object (or of the formula holding the
  // caret).
  void OnObjectProperties();
  // After a pick in the document the kept property sheet or formula dialog comes back.
  void ResumePickDialog();
  // 1 to top, 2 to bottom, 3 up one, 4 down one (floating objects only).
  void ChangeObjectOrder(int nOrder);
  // Even distribution and alignment of a multi-selection (the first member selected is the
  // reference of the alignments).
  void DistributeHorizontally();
  void DistributeVertically();
  void AlignLeft();
  void AlignHorzCenter();
  void AlignRight();
  void AlignTop();
  void AlignVertCenter();
  void AlignBottom();
  // Commands 51404 to 51407: g_nMoveMode becomes the mode, or 0 when it was that mode.
  void ToggleMoveMode(int nMode);
  // End of a rubber-band selection: the band in document coordinates and its start point.
  void SelectObjectsInRect(const CRect& rcBand, CPoint ptStart);
  // Command 51174: the drawing options.
  void OnDrawingOptions();

  // ---- What the areas ask (CAreaSelectionServices) ----

  CDrawObject* GetSelectedObject() const override;
  // SetSelectedObject under the interface's name.
  void SelectObject(CDrawObject* pObject) override;
  void DeselectObject() override;
  CDrawObject* GetTransientCombo() const override;
  void ForgetTransientCombo() override;
  // Without a selected object the picked one becomes it; in add mode a member of the
  // transient figure picked again leaves it, another object joins (AddToMultiSelection); in
  // remove mode a member leaves. A figure left with fewer than two members dissolves.
  void PickForMultiSelection(CDrawObject* pObject, int nMode) override;
  int GetMultiSelectMode() const override;
  void ClearSelectionModes() override;
  BOOL IsLeftButtonDown() const override;
  BOOL IsLabelEditing() const override;

 private:
  CColumnPaibanArea& m_body;
  CPelmoraView& m_view;
  const CPelmoraPageSetup& m_pageSetup;
  CPelmoraUndo& m_undo;
  CPelmoraTyping& m_typing;
  CPelmoraCaret& m_caret;
  CPelmoraTables& m_tables;
  CEngineWindowServices& m_window;
  CSelectionRef m_pSelObject;               // not owned; its serial tells selections apart
  CDrawObject* m_pPendingObject = nullptr;  // owned until placed or dropped
  CGeometryCombo* m_pMultiSel = nullptr;    // figure group collecting a multiple selection
  CDrawObject* m_pSettingUp = nullptr;      // not owned: the pending object in its set-up
  CGeometryObject* m_pMadeFigure = nullptr;                 // not owned: see GetMadeFigure
  const CObject* m_pPlacementStep = nullptr;                // not owned, only compared
  std::vector<CGeometryObject*>* m_pKeptFigures = nullptr;  // not owned: see KeepDisposedFigures
  BYTE m_bRotateMode = 0;
  BYTE m_bButtonDown = 0;
  BYTE m_bRightClick = 0;
  BYTE m_bDoubleClick = 0;
  BYTE m_bDoubleClickHeld = 0;
  CDragState m_drag;  // the drag the mouse runs
};
