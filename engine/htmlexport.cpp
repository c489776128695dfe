// Save as web page: the body's lines as absolutely positioned blocks with a style class per
// font record, the inline objects and the free-standing floating drawings as JPEG pictures in
// a folder beside the page. The page is for viewing only; it is never read back.
#include <algorithm>
#include <cstdarg>
#include <string>

#include "engine/exports.h"
#include "engine/pelmora.h"
#include "model/descriptors.h"
#include "model/geometry.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "platform/core/winfile.h"

namespace {

// Document text and the title: markup characters become entities.
void AppendEscapedText(std::string& out, const std::string& text) {
  // Working byte by byte is enough for GBK: its trail bytes start at 0x40, above the codes of all
  // three markup characters, so half a double-byte character is never replaced.
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
}

// A name inside a double-quoted attribute.
std::string EscapeAttribute(const CString& str) {
  // Only the ampersand and the double quote can disturb a double-quoted value, so angle brackets
  // stay: a&"b becomes a&amp;&quot;b.
  std::string out;
  for (char c : str.str()) {
    if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// Collects the whole page in memory; ExportHtml writes it to the file in one go at the end. The
// engine is held by reference for its zoom and resolution and must outlive the writer.
class CHtmlWriter {
 public:
  explicit CHtmlWriter(const CPelmora& engine) : m_engine(engine) {}
  // From 0.01 mm (2540 to the inch) to whole pixels: at zoom 1 and 96 dpi, 1000 gives 37.8, plus
  // 0.5 and truncated 38. The result is a double because it is passed to %g.
  double Pixels(int nHimetric) const {
    return (int)(nHimetric * m_engine.GetZoom() * m_engine.GetView().GetDpiX() / 2540.0 + 0.5);
  }
  // The same for twips, 1440 to the inch: 240 twips at zoom 1 and 96 dpi are 16 pixels.
  double FontPixels(int nTwips) const {
    return (int)(nTwips * m_engine.GetZoom() * m_engine.GetView().GetDpiX() / 1440.0 + 0.5);
  }
  // Nothing is escaped here, so document text and names must be escaped before they are passed in.
  void Line(const char* pszFormat, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, pszFormat);
    CString str;
    str.FormatV(pszFormat, args);
    va_end(args);
    Text(str.str());
  }
  // Line feeds become CR LF, as a text-mode file writes them.
  void Text(const std::string& str) {
    for (char c : str) {
      if (c == '\n') m_out += '\r';
      m_out += c;
    }
  }
  const std::string& Result() const { return m_out; }

 private:
  const CPelmora& m_engine;
  std::string m_out;
};

void RenderObjectPicture(CPelmora& engine, CDrawObject* pObject, const CString& strFile) {
  CRect rc;
  pObject->GetDrawBounds(rc);
  rc.NormalizeRect();
  engine.RenderToPicture(rc, pObject, strFile, "jpg", 96, FALSE, FALSE, nullptr);
}

}  // namespace

// Splits the chosen path: "d/page.htm" gives the base "d/page", the name "page" and the folder
// "d/page.files/". Any other ending is kept and extended, so "d/page.txt" becomes the page
// "d/page.txt.HTML" with the base "d/page.txt".
void GetWebPageFiles(LPCSTR pszPath, CString& strPage, CString& strBase, CString& strName, CString& strFolder) {
  const CString strPath(pszPath != nullptr ? pszPath : "");
  strBase = strPath;
  strPage = strPath;
  if (strPath.GetLength() >= 5 && strPath.Right(5).CompareNoCase(".html") == 0)
    strBase = strPath.Left(strPath.GetLength() - 5);
  else if (strPath.GetLength() >= 4 && strPath.Right(4).CompareNoCase(".htm") == 0)
    strBase = strPath.Left(strPath.GetLength() - 4);
  else
    strPage = strPath + ".HTML";
  // ReverseFind gives -1 when there is no such separator, so a bare file name starts at 0 and is
  // taken whole.
  const int nSlash = std::max(strBase.ReverseFind('/'), strBase.ReverseFind('\\'));
  strName = strBase.Mid(nSlash + 1);
  strFolder = strBase + ".files/";
}

// Returns TRUE only once the page is written and closed. The page file is opened before any
// picture is rendered, so a path that cannot be created ends the export early.
BOOL ExportHtml(CPelmora& engine, LPCSTR pszPath) {
  CString strPage, strBase, strName, strFolder;
  GetWebPageFiles(pszPath, strPage, strBase, strName, strFolder);
  // 1. The picture folder (an existing one is no error).
  CreateDirectoryA(strFolder.Left(strFolder.GetLength() - 1), nullptr);
  // 2. The page file.
  CFile file;
  if (!file.Open(strPage, CFile::modeWrite | CFile::modeCreate)) {
    CString strText;
    strText.Format("文件%s无法创建！", (LPCSTR)AfxDisplayPath(strPage));
    MessageBoxA(nullptr, strText, "错误", MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  CHtmlWriter html(engine);
  // 3. The head, with the encoding the bytes are in.
  html.Text("<html>\n\n<head>\n<meta charset=\"gbk\">\n<title>");
  {
    std::string title;
    AppendEscapedText(title, strName.str());
    html.Text(title);
  }
  html.Text("</title>\n<style>\n");
  // 4. A class per font record.
  for (int i = 0; i < engine.GetStyles().GetFontCount(); ++i) {
    // The class number is the font index itself, which the text's attribute words use too; a
    // missing record only leaves a gap in the numbers.
    const CFontDescr* pFont = engine.GetFontDescr(i);
    if (pFont == nullptr) continue;
    // The colour is ARGB and the alpha byte is dropped: 0xFFFF8000 becomes #ff8000.
    const DWORD cr = pFont->m_crColor;
    std::string face;
    for (char c : std::string(pFont->m_lf.lfFaceName)) {
      // A face name never closes the rule.
      if (c != ';' && c != '}' && c != '{' && c != '<') face += c;
    }
    html.Line(".fontdsr%d{COLOR: #%.2x%.2x%.2x; FONT-FAMILY: %s; FONT-SIZE: %gpx;}\n", i, (unsigned)((cr >> 16) & 0xFF),
              (unsigned)((cr >> 8) & 0xFF), (unsigned)(cr & 0xFF), face.c_str(), html.FontPixels(pFont->m_nSize));
  }
  html.Text("</style>\n</head>\n\n<body ms_positioning=GridLayout>\n\n");
  const std::string strSrcName = EscapeAttribute(strName);
  // 6. The inline objects' pictures.
  for (int i = 0; i < engine.m_arrObjects.GetSize(); ++i) {
    // The number is the object's index in the array; the text below finds the picture again
    // through its attribute word less ATTR_OBJECT.
    CString strFile;
    strFile.Format("%se%d.jpg", (LPCSTR)strFolder, i);
    if (CDrawObject* pObject = static_cast<CDrawObject*>(engine.m_arrObjects[i]))
      RenderObjectPicture(engine, pObject, strFile);
  }
  // 7. A block per line.
  const std::string& text = engine.m_strText.str();
  // Text and attributes run in parallel, one word per byte; the shorter one limits the loop, so
  // neither is read past its end.
  const int nChars = std::min<int>((int)text.size(), engine.m_arrAttr.GetSize());
  int nFrom = 0;
  for (int n = 0; n < engine.GetLineCount(); ++n) {
    const int nEnd = std::min(engine.GetLineEnd(n), nChars);
    html.Line(
        "<DIV style=\"DISPLAY: inline; Z-INDEX: 101; POSITION: absolute; LEFT: %gpx; TOP: %gpx; HEIGHT: %gpx\" "
        "ms_positioning=FlowLayout>\n",
        0.0, html.Pixels(engine.GetLineTop(n)), html.Pixels(engine.GetLineHeight(n)));
    // No span is open yet. Each line opens and closes its own, so that no span crosses the end of
    // a DIV.
    int nSpanFont = -1;
    std::string body;
    for (int p = nFrom; p < nEnd; ++p) {
      const WORD w = engine.m_arrAttr[p];
      // An object's placeholder byte is replaced by its picture. The open span stays open, so text
      // in the same font goes on in it.
      if (w >= ATTR_OBJECT) {
        CString strImg;
        strImg.Format("<IMG border=0 src=\"%s.files/e%d.jpg\">", strSrcName.c_str(), (int)(w - ATTR_OBJECT));
        body += strImg.str();
        continue;
      }
      // A trail byte's word is no font index and must not open a span, or tags would split a
      // double-byte character. The words 2, 2, 5, ATTR_TRAIL_BYTE give one span of class 2 and one
      // of class 5, each holding two bytes.
      if (w < ATTR_TRAIL_BYTE && (int)w != nSpanFont) {
        if (nSpanFont >= 0) body += " </span>\n";
        CString strSpan;
        strSpan.Format("<span class=fontdsr%d>", (int)w);
        body += strSpan.str();
        nSpanFont = w;
      }
      const char c = text[(size_t)p];
      if (c == '\r' || c == '\n' || c == '\f')
        body += "<BR>";
      else if (w == ATTR_TRAIL_BYTE)
        body += c;
      else
        AppendEscapedText(body, std::string(1, c));
    }
    if (nSpanFont >= 0) body += " </span>\n";
    html.Text(body);
    html.Text("</DIV>\n");
    // The next line starts where this one ended; a line end that lies further back never makes
    // text appear twice.
    nFrom = std::max(nFrom, nEnd);
  }
  // 8. The free-standing drawings of the floating layers.
  struct tagLayer {
    CObArray* pList;
    char cPrefix;
  };
  // Every list counts from 0, so the prefix keeps the picture names apart from each other and from
  // the inline objects' "e".
  const tagLayer layers[] = {{engine.GetBehindList(), 'b'}, {engine.GetWrapList(), 'r'}, {engine.GetFrontList(), 'f'}};
  for (const tagLayer& layer : layers) {
    for (int i = 0; layer.pList != nullptr && i < layer.pList->GetSize(); ++i) {
      CGeometryObject* pObject = dynamic_cast<CGeometryObject*>(static_cast<CObject*>(layer.pList->GetAt(i)));
      // Objects with parents, such as a figure's members, get no picture of their own. They still
      // count in the index, so the numbers can have gaps.
      if (pObject == nullptr || pObject->m_links.m_arrParents.GetSize() > 0) continue;
      CString strFile;
      strFile.Format("%s%c%d.jpg", (LPCSTR)strFolder, layer.cPrefix, i);
      RenderObjectPicture(engine, pObject, strFile);
      CRect rc;
      pObject->GetDrawBounds(rc);
      rc.NormalizeRect();
      html.Line(
          "<DIV style=\"DISPLAY: inline; Z-INDEX: 101; POSITION: absolute; LEFT: %gpx; TOP: %gpx; WIDTH: %gpx; "
          "HEIGHT: %gpx\" ms_positioning=FlowLayout>\n",
          html.Pixels(rc.left), html.Pixels(rc.top), html.Pixels(rc.Width()), html.Pixels(rc.Height()));
      html.Line("<IMG border=0 src=\"%s.files/%c%d.jpg\">", strSrcName.c_str(), layer.cPrefix, i);
      html.Text("</DIV>\n");
    }
  }
  // 9. The end.
  html.Text("\n</body>\n\n</html>\n");
  // Set only after Close, which can throw just as Write can.
  BOOL bDone = FALSE;
  try {
    file.Write(html.Result().data(), (UINT)html.Result().size());
    file.Close();
    bDone = TRUE;
  } catch (CException* e) {
    e->Delete();
    file.Abort();
  }
  if (!bDone) {
    CString strText;
    strText.Format("文件%s无法创建！", (LPCSTR)AfxDisplayPath(strPage));
    MessageBoxA(nullptr, strText, "错误", MB_OK | MB_ICONSTOP);
  }
  return bDone;
}

BOOL SaveAsWebPageWithDialog(CPelmora& engine) {
  CString strPath;
  int nFilter = 1;
  // The filter index that comes back is not used: the path's ending alone decides the page's name.
  // FALSE means either that no path was chosen or that the export failed.
  if (!ChooseExportPath("HTM", "Html文件|*.HTM|所有文件|*.*||", strPath, nFilter)) return FALSE;
  return ExportHtml(engine, strPath);
}
