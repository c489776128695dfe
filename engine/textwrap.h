// The text-wrap command and the change of an object's layout mode (engine/textwrap.cpp); the
// table boxes, which the command also makes and dissolves, are the tables'
// (engine/tablebox.cpp).
#pragma once

#include <vector>

#include "platform/core/types.h"

class CDrawObject;
class CEngineWindowServices;
class CPelmora;
class CPelmoraSelection;
class CPelmoraUndo;
class CPelmoraView;

// Command 20105: the text-wrap dialog for the selected drawing (a table box goes back into
// the text), or for the selected table rows (they float in a new table box of the mode).
void RunTextWrapCommand(CPelmora& engine);
// The selected geometry object takes the layout mode, its placeholder leaving or entering the
// text at the point under its top-left corner (the view converts it), and the change goes
// into the undo history; TRUE when the mode changed. FALSE for no geometry object, a figure's
// member, the same mode or an object outside a paragraph area. A figure stays in the in-front
// list, where every figure is filed, and its members take the mode, each moved to its list.
BOOL ChangeTextRelation(CDrawObject* pSelected, BYTE nMode, const CPelmoraView& view, CPelmoraUndo& undo);
// The members of the figure take the modes, member by member, each moved to the list of its
// mode (the undo of a figure's mode change, which gave all of them one mode).
void RestoreFigureMemberModes(CDrawObject* pFigure, const std::vector<BYTE>& modes, const CPelmoraView& view);
// Commands 20125 (64) and 20126 (128), the text-wrap dialog and the undo of a mode change: the
// selected object takes the mode (ChangeTextRelation), and when it changed the document is
// modified and the window redrawn; TRUE then.
BOOL SetSelectedTextRelation(const CPelmoraSelection& selection, BYTE nMode, const CPelmoraView& view,
                             CPelmoraUndo& undo, CEngineWindowServices& window);
