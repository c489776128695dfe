/*
 * Turns a list of characters GBK lacks into a yes or no: both ConfirmGbkLoss overloads get the
 * list from CharactersGbkLacks, an empty list passes without a message, and otherwise only the OK
 * answer to the text of GbkLossMessage gives TRUE.
 */
#include "platform/core/gbkloss.h"

#include <cstdio>

#include "platform/core/gbk.h"
#include "platform/core/msgbox.h"

namespace {

// Characters named in the message at most; the rest are counted.
constexpr size_t kNamedLacks = 12;

BOOL AskAboutLacks(const std::u32string& lacked) {
  if (lacked.empty()) return TRUE;
  return AfxMessageBox(GbkLossMessage(lacked), MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

}  // namespace

CString GbkLossMessage(const std::u32string& lacked) {
  std::string names;
  for (size_t i = 0; i < lacked.size() && i < kNamedLacks; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(lacked[i]));
    if (!names.empty()) names += "、";
    names += code;
  }
  // The number is the size of the whole list, not of the unnamed rest: 15 characters give twelve
  // codes and then 等15个.
  if (lacked.size() > kNamedLacks) {
    char more[48];
    std::snprintf(more, sizeof more, " 等%u个", static_cast<unsigned>(lacked.size()));
    names += more;
  }
  CString text("文字中的下列字符文档无法保存，将变成“?”：\n");
  text += names.c_str();
  text += "\n确定：插入文字，这些字符成为“?”；取消：不插入。";
  return text;
}

BOOL ConfirmGbkLoss(std::u16string_view utf16) { return AskAboutLacks(CharactersGbkLacks(utf16)); }

BOOL ConfirmGbkLoss(std::string_view utf8) { return AskAboutLacks(CharactersGbkLacks(utf8)); }
