// The pinyin commands of the Chinese menu (engine/pinyincommands.cpp). The engine's
// OnAutoPinyin and OnHanziToPinyin hand the commands to these.
#pragma once

class CPelmora;

// Command 51498: every hanzi of the selection becomes a pinyin label, between the prefix
// and the suffix of the options dialog; one undo step restores the selection.
void LabelSelectionWithPinyin(CPelmora& engine);
// Command 51499: the selection up to its first embedded object becomes one pinyin frame
// holding a pinyin word per hanzi. 1 when the frame was inserted.
int ConvertSelectionToPinyinFrame(CPelmora& engine);
