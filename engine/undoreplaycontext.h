// CUndoReplayContext: what the undo records (engine/undo.h) change when they are undone or
// redone, and what they ask of the window, instead of the whole document engine. The engine
// makes one from its components for every undo or redo and hands it to its history
// (CPelmoraUndo), which passes it to each record it replays.
#pragma once

class CPaibanArea;
class CPelmoraCaret;
class CPelmoraFiles;
class CPelmoraPageSetup;
class CPelmoraSelection;
class CPelmoraStyles;
class CPelmoraTyping;
class CPelmoraUndo;
class CPelmoraView;
class CEngineWindowServices;

class CUndoReplayContext {
 public:
  // The document's body text area (laid out again after a change of the numbering records or
  // of the page setup).
  CPaibanArea& body;
  // The current area and its caret.
  CPelmoraCaret& caret;
  // The selected object, the multi-selection and the drag state.
  CPelmoraSelection& selection;
  // The selection anchor, the typing font and the pending lead byte.
  CPelmoraTyping& typing;
  // The numbering records.
  CPelmoraStyles& styles;
  // The page size, the margins and the paper.
  CPelmoraPageSetup& pageSetup;
  // The embedded link-target files.
  CPelmoraFiles& files;
  // The history that replays (a command a record reuses records nothing while it runs).
  CPelmoraUndo& undo;
  // The owner window the records repaint.
  const CPelmoraView& view;
  // The window showing the document: the caret scrolled into view, the canvas laid out for
  // the pages, the modified flag.
  CEngineWindowServices& window;
};
