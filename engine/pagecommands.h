// The document-level commands the engine hands on (engine/pagecommands.cpp): they run their
// dialog over the engine's window and change the document through the engine they are given
// (the page setup through the engine's components, as its undo and redo do).
#pragma once

class CPelmora;
class CUndoReplayContext;

// Command 57605: the page setup, recorded and laid out again only when something changed.
void RunPageSetupCommand(CUndoReplayContext& context);
// Command 32000: the column layout of the caret's section, the selection or a new section
// (only with the caret in the body and no object selected).
void RunColumnsCommand(CPelmora& engine);
// Command 51028: a page-number field at the caret of a header or footer box (anywhere else a
// message says where it belongs).
void InsertPageNumberField(CPelmora& engine);
