/*
 * Exchanges the mode and the two affixes with the controls, and refuses an affix that is too long.
 */
#include "editor/dialogs/pinyinoptiondialog.h"

#include "platform/app/ddx.h"
#include "resources/resource.h"

CPinyinOptionDialog::CPinyinOptionDialog(CWnd* pParent) : CDialog(IDD_PINYIN_OPTION, pParent) {}

void CPinyinOptionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_PINYIN_SHOW, m_nMode);
  DDX_Text(pDX, IDC_PINYIN_PREFIX, m_strPrefix);
  // Each length check directly follows its own field's exchange, because MFC returns the focus to
  // the field exchanged last when a check fails.
  DDV_MaxChars(pDX, m_strPrefix, PINYIN_AFFIX_MAX_BYTES);
  DDX_Text(pDX, IDC_PINYIN_SUFFIX, m_strSuffix);
  DDV_MaxChars(pDX, m_strSuffix, PINYIN_AFFIX_MAX_BYTES);
}
