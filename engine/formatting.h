// The character and paragraph formatting commands the engine hands on (engine/formatting.cpp):
// they change the caret font, the selection's attribute words, the paragraphs' format words and
// the style tables through the engine they are given, and record their undo entries with it.
#pragma once

#include "platform/core/types.h"

class CItemDescr;
class CPelmora;

// Command 20100: the font dialog for the caret font or the selection (for a cell's bias head,
// the tables' EditBiasHeadFont).
void RunFontDialogCommand(CPelmora& engine);
// The format toolbar: kind 0 face (with character set and pitch and family), 1 size (twips),
// 2 colour (ARGB), 3 bold, 4 italic, 5 underline; the caret font without a selection, the
// selection's characters with one.
void ApplyCharFormatChange(CPelmora& engine, int nKind, LPCSTR pszFace, int nSize, DWORD crColor, BYTE nCharSet,
                           BYTE nPitchAndFamily);
// -1 toggles, 1 sets and 0 clears math mode; leaving it ends italic typing.
void SwitchMathMode(CPelmora& engine, int nValue);
// The selected paragraphs take the alignment (0 left, 1 centre, 2 right, 3 justify).
void AlignSelectedParagraphs(CPelmora& engine, int nAlign);
// Command 20101: the paragraph dialog for the selected paragraphs.
void RunParagraphDialogCommand(CPelmora& engine);
// Command 51044: bullets and numbering.
void RunBulletsNumberingCommand(CPelmora& engine);
// The selected paragraphs start a list in the item's style (a free slot is reused).
void StartNumberedList(CPelmora& engine, const CItemDescr& item);
// The paragraph style box's word (see CPelmora::ApplyParagraphStyle).
void ApplyParagraphStyleWord(CPelmora& engine, int nWord);
// Command 51133: heading numbering styles.
void RunHeadingNumberingCommand(CPelmora& engine);
// The style tables of a new, empty document and an empty history, then a fresh body with the
// caret in it.
void StartNewDocument(CPelmora& engine);
