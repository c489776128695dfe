// Dialog templates: parsing and writing the two binary layouts, dialog base units of a font,
// and dialog initialisation data.
#include "platform/app/dlgtemplate.h"

#include <cstring>

#include "platform/core/gbk.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"

namespace {

// Reads little-endian values byte by byte, so the data may lie at any address. Once a read fails,
// ok stays false and the later reads return 0, which lets callers read a group of fields and test
// ok once.
struct TemplateReader {
  const BYTE* base;
  size_t pos = 0;
  size_t limit;  // SIZE_MAX when unknown
  bool ok = true;

  bool Need(size_t n) {
    // The second comparison catches a sum that wraps around, which a limit of SIZE_MAX would let
    // through.
    if (!ok || pos + n > limit || pos + n < pos) {
      ok = false;
      return false;
    }
    return true;
  }
  WORD Word() {
    if (!Need(2)) return 0;
    WORD v = (WORD)(base[pos] | (base[pos + 1] << 8));
    pos += 2;
    return v;
  }
  DWORD Dword() {
    WORD lo = Word();
    WORD hi = Word();
    return (DWORD)lo | ((DWORD)hi << 16);
  }
  BYTE Byte() {
    if (!Need(1)) return 0;
    return base[pos++];
  }
  void Align(size_t a) {
    // Rounds up to a multiple of a, which must be a power of two: with a = 4, 13 becomes 16 and 16
    // stays. The count runs from the start of the data, not from its address in memory.
    size_t p = (pos + a - 1) & ~(a - 1);
    if (p > limit) {
      // Alignment padding past the end is harmless only at the very end.
      pos = limit;
      return;
    }
    pos = p;
  }
  // A NUL-terminated UTF-16 string, as GBK.
  std::string Str() {
    std::u16string u;
    for (;;) {
      WORD c = Word();
      if (!ok || c == 0) break;
      u.push_back((char16_t)c);
      // Stops a string without its terminator when the length of the data is unknown.
      if (u.size() > 65535) {
        ok = false;
        break;
      }
    }
    return Utf16ToGbk(u);
  }
  DlgSzOrOrd SzOrOrd() {
    DlgSzOrOrd r;
    if (!Need(2)) return r;
    // The first word is only looked at: 0xFFFF announces an ordinal, anything else is already the
    // first character and is left for Str(). A zero word gives an empty text.
    WORD first = (WORD)(base[pos] | (base[pos + 1] << 8));
    if (first == 0xFFFF) {
      pos += 2;
      r.isOrdinal = true;
      r.ordinal = Word();
    } else {
      r.text = Str();
    }
    return r;
  }
};

// The counterpart of TemplateReader, appending to a vector that the caller owns. Align counts from
// the start of that vector, so it must hold nothing but the template.
struct Writer {
  std::vector<BYTE>& out;
  void Word(WORD w) {
    out.push_back((BYTE)(w & 0xFF));
    out.push_back((BYTE)(w >> 8));
  }
  void Dword(DWORD d) {
    Word((WORD)(d & 0xFFFF));
    Word((WORD)(d >> 16));
  }
  void Byte(BYTE b) { out.push_back(b); }
  void Align(size_t a) {
    while (out.size() % a) out.push_back(0);
  }
  void Str(const std::string& gbk) {
    for (char16_t c : GbkToUtf16(gbk)) Word((WORD)c);
    Word(0);
  }
  void SzOrOrd(const DlgSzOrOrd& s) {
    if (s.isOrdinal) {
      Word(0xFFFF);
      Word(s.ordinal);
    } else {
      Str(s.text);
    }
  }
};

}  // namespace

// The predefined class numbers of dialog templates; null for any other number.
LPCSTR AfxDialogClassFromAtom(WORD atom) {
  switch (atom) {
    case 0x0080: return "Button";
    case 0x0081: return "Edit";
    case 0x0082: return "Static";
    case 0x0083: return "ListBox";
    case 0x0084: return "ScrollBar";
    case 0x0085: return "ComboBox";
    default: return nullptr;
  }
}

std::string DialogItemInfo::ClassName() const {
  if (windowClass.isOrdinal) {
    LPCSTR n = AfxDialogClassFromAtom(windowClass.ordinal);
    // Empty for an unknown atom, which AfxCreateDialogIndirect takes as the sign to use the number
    // itself.
    return n ? n : std::string();
  }
  return windowClass.text;
}

BOOL AfxParseDialogTemplate(const void* pTemplate, size_t cbSize, DialogTemplateInfo* pInfo) {
  if (!pTemplate || !pInfo) return FALSE;
  // A size of 0 means unknown and lifts the limit, leaving only the checks on the content.
  TemplateReader r{(const BYTE*)pTemplate, 0, cbSize ? cbSize : SIZE_MAX};
  // Filled locally and moved to *pInfo at the very end, so a failed parse leaves the caller's
  // object as it was.
  DialogTemplateInfo info;
  WORD ver = r.Word();
  WORD sig = r.Word();
  // Back to the start, because in the classic layout the two words just read are the style.
  r.pos = 0;
  WORD count = 0;
  // The extended layout starts with 1 and 0xFFFF and has exStyle before style, the reverse of the
  // classic one; weight, italic, charset and help identifiers exist only in it.
  if (ver == 1 && sig == 0xFFFF) {
    info.extended = true;
    r.pos = 4;
    info.helpId = r.Dword();
    info.exStyle = r.Dword();
    info.style = r.Dword();
  } else {
    info.style = r.Dword();
    info.exStyle = r.Dword();
  }
  count = r.Word();
  // The cast keeps negative positions: 0xFFF6 is read as -10.
  info.x = (short)r.Word();
  info.y = (short)r.Word();
  info.cx = (short)r.Word();
  info.cy = (short)r.Word();
  info.menu = r.SzOrOrd();
  info.windowClass = r.SzOrOrd();
  info.caption = r.Str();
  // The font block is there only if the style has this bit; reading it without the bit would
  // swallow the start of the first item.
  if (info.style & DS_SETFONT) {
    info.hasFont = true;
    info.pointSize = r.Word();
    if (info.extended) {
      info.weight = r.Word();
      info.italic = r.Byte();
      info.charset = r.Byte();
    }
    info.faceName = r.Str();
  }
  if (!r.ok) return FALSE;
  for (WORD i = 0; i < count; i++) {
    // Each item starts on a 4-byte boundary, counted from the start of the template.
    r.Align(4);
    DialogItemInfo it;
    if (info.extended) {
      it.helpId = r.Dword();
      it.exStyle = r.Dword();
      it.style = r.Dword();
    } else {
      it.style = r.Dword();
      it.exStyle = r.Dword();
    }
    it.x = (short)r.Word();
    it.y = (short)r.Word();
    it.cx = (short)r.Word();
    it.cy = (short)r.Word();
    if (info.extended) {
      it.id = r.Dword();
    } else {
      it.id = r.Word();
    }
    it.windowClass = r.SzOrOrd();
    it.title = r.SzOrOrd();
    WORD extra = r.Word();
    if (!r.ok) return FALSE;
    if (extra) {
      size_t n = extra;
      // Checked before the bytes are copied, so a count running past the end fails the parse.
      if (!r.Need(n)) return FALSE;
      it.creationData.assign(r.base + r.pos, r.base + r.pos + n);
      r.pos += n;
    }
    if (!r.ok) return FALSE;
    info.items.push_back(std::move(it));
  }
  *pInfo = std::move(info);
  return TRUE;
}

// ---- Writer ---------------------------------------------------------------------------------

DlgSzOrOrd CDialogTemplateWriter::Sz(LPCSTR s) {
  DlgSzOrOrd r;
  if (s) r.text = s;
  return r;
}

DlgSzOrOrd CDialogTemplateWriter::Ord(WORD w) {
  DlgSzOrOrd r;
  r.isOrdinal = true;
  r.ordinal = w;
  return r;
}

void CDialogTemplateWriter::SetDialog(DWORD style, DWORD exStyle, short x, short y, short cx,
                                      short cy, LPCSTR caption, LPCSTR faceName, WORD pointSize,
                                      WORD weight, BYTE italic, BYTE charset) {
  m_info.style = style;
  m_info.exStyle = exStyle;
  m_info.x = x;
  m_info.y = y;
  m_info.cx = cx;
  m_info.cy = cy;
  m_info.caption = caption ? caption : "";
  // Without a face name no font is set. With one, DS_SETFONT is added as well, because Build()
  // goes by that bit and not by hasFont.
  m_info.hasFont = faceName != nullptr;
  if (faceName) {
    m_info.style |= DS_SETFONT;
    m_info.faceName = faceName;
    m_info.pointSize = pointSize;
    m_info.weight = weight;
    m_info.italic = italic;
    m_info.charset = charset;
  }
}

void CDialogTemplateWriter::AddItem(LPCSTR className, DWORD id, LPCSTR text, DWORD style, short x,
                                    short y, short cx, short cy, DWORD exStyle,
                                    const void* creationData, WORD cbData) {
  DialogItemInfo it;
  it.style = style;
  it.exStyle = exStyle;
  it.x = x;
  it.y = y;
  it.cx = cx;
  it.cy = cy;
  it.id = id;
  it.windowClass = Sz(className);
  it.title = Sz(text);
  if (creationData && cbData)
    it.creationData.assign((const BYTE*)creationData, (const BYTE*)creationData + cbData);
  m_info.items.push_back(std::move(it));
}

void CDialogTemplateWriter::AddItem(WORD classAtom, DWORD id, LPCSTR text, DWORD style, short x,
                                    short y, short cx, short cy, DWORD exStyle) {
  // The item is added with an empty class name, which the next line replaces with the atom on the
  // item just appended.
  AddItem(nullptr, id, text, style, x, y, cx, cy, exStyle);
  m_info.items.back().windowClass = Ord(classAtom);
}

// Writes the fields in the order in which AfxParseDialogTemplate reads them, so a change to one
// needs the same change in the other. The returned reference is to a member that the next Build()
// overwrites.
const std::vector<BYTE>& CDialogTemplateWriter::Build() {
  m_bytes.clear();
  Writer w{m_bytes};
  const DialogTemplateInfo& d = m_info;
  if (m_extended) {
    w.Word(1);
    w.Word(0xFFFF);
    w.Dword(d.helpId);
    w.Dword(d.exStyle);
    w.Dword(d.style);
  } else {
    w.Dword(d.style);
    w.Dword(d.exStyle);
  }
  w.Word((WORD)d.items.size());
  w.Word((WORD)d.x);
  w.Word((WORD)d.y);
  w.Word((WORD)d.cx);
  w.Word((WORD)d.cy);
  w.SzOrOrd(d.menu);
  w.SzOrOrd(d.windowClass);
  w.Str(d.caption);
  if (d.style & DS_SETFONT) {
    w.Word(d.pointSize);
    if (m_extended) {
      w.Word(d.weight);
      w.Byte(d.italic);
      w.Byte(d.charset);
    }
    w.Str(d.faceName);
  }
  for (const DialogItemInfo& it : d.items) {
    w.Align(4);
    if (m_extended) {
      w.Dword(it.helpId);
      w.Dword(it.exStyle);
      w.Dword(it.style);
    } else {
      w.Dword(it.style);
      w.Dword(it.exStyle);
    }
    w.Word((WORD)it.x);
    w.Word((WORD)it.y);
    w.Word((WORD)it.cx);
    w.Word((WORD)it.cy);
    // The classic layout has room for only the low 16 bits of the identifier.
    if (m_extended)
      w.Dword(it.id);
    else
      w.Word((WORD)it.id);
    w.SzOrOrd(it.windowClass);
    w.SzOrOrd(it.title);
    // AddItem takes the size as a WORD, so it fits this field.
    w.Word((WORD)it.creationData.size());
    for (BYTE b : it.creationData) w.Byte(b);
  }
  w.Align(4);
  return m_bytes;
}

// ---- Base units ------------------------------------------------------------------------------

SIZE AfxGetFontDialogBaseUnits(HFONT hFont) {
  // The answer when no screen DC can be had or the measuring fails.
  SIZE units{8, 16};
  HDC hdc = GetDC(nullptr);
  if (!hdc) return units;
  HGDIOBJ old = hFont ? SelectObject(hdc, hFont) : nullptr;
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE ext{0, 0};
  TEXTMETRICA tm{};
  // The 52 letters divided by 26 give twice the average width, and adding 1 before halving rounds
  // it: 312 pixels give 12 and then 6, 338 give 13 and then 7. Both units are kept at 1 or more,
  // since AfxGetDialogBaseUnits takes zero as not measured.
  if (GetTextExtentPoint32A(hdc, kLetters, 52, &ext) && GetTextMetricsA(hdc, &tm)) {
    // Average width of the letters, rounded to the nearest pixel.
    units.cx = (ext.cx / 26 + 1) / 2;
    units.cy = tm.tmHeight;
    if (units.cx <= 0) units.cx = 1;
    if (units.cy <= 0) units.cy = 1;
  }
  // The old font is selected back before the DC is released, so the caller can delete hFont
  // afterwards.
  if (old) SelectObject(hdc, old);
  ReleaseDC(nullptr, hdc);
  return units;
}

// ---- Dialog initialisation data -------------------------------------------------------------

BOOL AfxExecuteDlgInitData(HWND hDlg, const void* pData, size_t cbData) {
  if (!pData) return TRUE;  // nothing to do
  // The data is a row of records, each with a control identifier, a message number, a byte count
  // and the bytes; identifier 0 ends it, and so does running out of data at that point.
  TemplateReader r{(const BYTE*)pData, 0, cbData ? cbData : SIZE_MAX};
  BOOL ok = TRUE;
  for (;;) {
    WORD id = r.Word();
    if (!r.ok || id == 0) break;
    WORD msg = r.Word();
    DWORD len = r.Dword();
    // A record cut short ends the run with FALSE, while a missing control or a refused string only
    // makes the final result FALSE and the remaining records are still carried out.
    if (!r.ok || !r.Need(len)) return FALSE;
    const BYTE* p = r.base + r.pos;
    // Moved on before any record is skipped, so that each continue below lands on the next one.
    r.pos += len;
    if (msg == DLGINIT_OLE_CONTROL) continue;  // OLE control state: no OLE controls here
    if (msg != DLGINIT_CB_ADDSTRING && msg != DLGINIT_LB_ADDSTRING) continue;
    HWND ctl = GetDlgItem(hDlg, id);
    if (!ctl) {
      ok = FALSE;
      continue;
    }
    // The text carries its NUL; do not trust it to be there.
    std::string text((const char*)p, len);
    size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    // The records keep the 16-bit combo message number; the control takes today's.
    UINT send = msg == DLGINIT_CB_ADDSTRING ? 0x0143u /* CB_ADDSTRING */ : 0x0180u /* LB_ADDSTRING */;
    LRESULT res = SendMessageA(ctl, send, 0, (LPARAM)text.c_str());
    if (res < 0) ok = FALSE;  // CB_ERR / CB_ERRSPACE / LB_ERR
  }
  return ok;
}
