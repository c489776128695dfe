// The editor's document: engines created, adopted and replaced; open, save and save as.
#include <filesystem>
#include <functional>
#include <string>

#include "editor/enginefacade.h"
#include "editor_testapp.h"
#include "engine/docfile.h"
#include "engine/inserttables.h"
#include "engine/tolvex.h"
#include "objects/chemistry/elementelectron.h"
#include "objects/geometry/picture.h"
#include "platform/core/file.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/objects/geometry/picture_bytes.h"

namespace pelmoraprogdoc_test {

using namespace editortest;
namespace {

// The body text of a document's engine (GBK, without the final paragraph end).
std::string BodyText(CDocument* pDoc) {
  CPelmora* e = static_cast<CPelmoraProgDoc*>(pDoc)->m_pEngine;
  std::string s((LPCSTR)e->m_strText, e->m_strText.GetLength());
  if (!s.empty() && s.back() == '\r') s.pop_back();
  return s;
}

class DocumentTest : public EditorTest {
 protected:
  // A named document holding the text, saved under the name and not modified.
  CPelmoraProgDoc* SavedDocument(const std::string& name, const std::string& text) {
    CPelmoraProgDoc* pDoc = NewDocument();
    EXPECT_NE(nullptr, pDoc);
    TypeBytes(ViewOf(pDoc), text);
    saveAsPaths = {Path(name)};
    EXPECT_TRUE(pDoc->DoSave(nullptr));
    return pDoc;
  }
};

TEST_F(DocumentTest, NewEmptyDocumentHasAnEngineOnItsViewAndIsNotModified) {
  CPelmoraProgDoc* pDoc = NewDocument();
  ASSERT_NE(nullptr, pDoc);
  CPelmora* e = pDoc->m_pEngine;
  ASSERT_NE(nullptr, e);
  EXPECT_EQ(ViewOf(pDoc), e->GetView().GetOwner());
  EXPECT_EQ(ViewOf(pDoc), pDoc->GetView());
  EXPECT_GT(e->GetStyles().GetFontCount(), 0) << "a new document's style tables";
  EXPECT_FALSE(pDoc->IsModified());
}

TEST_F(DocumentTest, PreloadedEngineIsAdoptedLaidOutAndModified) {
  // As the open-template command leaves it: filled, with no window yet.
  CPelmora* pPreloaded = new CTolvex(nullptr, 0, 0, 0, 0);
  pPreloaded->InitNewDocument();
  g_pPreloadedEngine = pPreloaded;
  CPelmoraProgDoc* pDoc = NewDocument();
  ASSERT_NE(nullptr, pDoc);
  EXPECT_EQ(nullptr, g_pPreloadedEngine) << "the document owns it now";
  ASSERT_EQ(pPreloaded, pDoc->m_pEngine);
  CPelmoraProgView* pView = ViewOf(pDoc);
  EXPECT_EQ(pView, pPreloaded->GetView().GetOwner());
  CRect rc;
  pView->GetClientRect(&rc);
  EXPECT_EQ(rc, pPreloaded->GetView().GetClientRect());
  EXPECT_NE(nullptr, BufferDC(pPreloaded)) << "laid out for its window";
  EXPECT_EQ(static_cast<CPaibanArea*>(pPreloaded), pPreloaded->GetCaret().GetCurArea()) << "the caret in the body";
  EXPECT_TRUE(pDoc->IsModified()) << "a document from a template asks to be saved";
}

TEST_F(DocumentTest, FailedOpenLeavesTheOpenDocumentAsItWas) {
  CPelmoraProgDoc* pDoc = SavedDocument("kept.svf", "keep");
  CPelmora* pEngine = pDoc->m_pEngine;
  const std::string damaged = Path("damaged.svf");
  {
    CFile f(damaged.c_str(), CFile::modeCreate | CFile::modeWrite);
    f.Write("not a document at all", 21);
  }
  struct Case {
    std::string path;
    bool hasText;  // the reader leaves a reason
  };
  const Case cases[] = {{damaged, true}, {Path("missing.svf"), false}, {Path("notes.txt"), true}};
  for (const Case& c : cases) {
    EXPECT_FALSE(pDoc->OnOpenDocument(c.path.c_str())) << c.path;
    EXPECT_EQ(pEngine, pDoc->m_pEngine) << c.path;
    EXPECT_EQ("keep", BodyText(pDoc)) << c.path;
    EXPECT_EQ(c.hasText, !PelmoraOpenErrorText().IsEmpty()) << c.path;
  }
  EXPECT_FALSE(pDoc->IsModified());
}

TEST_F(DocumentTest, TypedTextSavesAndOpensAgainByteForByte) {
  CPelmoraProgDoc* pDoc = NewDocument();
  ASSERT_NE(nullptr, pDoc);
  TypeBytes(ViewOf(pDoc), "\xD6\xD0\xCE\xC4 abc");  // 中文 abc
  EXPECT_TRUE(pDoc->IsModified());
  const std::string first = Path("first.svf");
  saveAsPaths = {first};
  ASSERT_TRUE(pDoc->DoSave(nullptr));
  EXPECT_EQ(1, saveAsPrompts);
  EXPECT_FALSE(pDoc->IsModified());
  EXPECT_STREQ("first.svf", pDoc->GetTitle());

  // Save of a named document: no dialog, the flag cleared again.
  TypeBytes(ViewOf(pDoc), "!");
  EXPECT_TRUE(pDoc->IsModified());
  apptest::SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(1, saveAsPrompts);
  EXPECT_FALSE(pDoc->IsModified());

  // Close it and open it again: the text is back; type into it and save it in place.
  pDoc->OnCloseDocument();
  apptest::RunIdle();
  CPelmoraProgDoc* pAgain = OpenDocument(first);
  ASSERT_NE(nullptr, pAgain);
  EXPECT_EQ("\xD6\xD0\xCE\xC4 abc!", BodyText(pAgain));
  EXPECT_FALSE(pAgain->IsModified());
  CPelmoraProgView* pView = ViewOf(pAgain);
  pView->SendMessage(WM_KEYDOWN, VK_END, 0);
  TypeBytes(pView, "\xA1\xA3");  // 。
  EXPECT_TRUE(pAgain->IsModified());
  ASSERT_TRUE(pAgain->DoFileSave());
  EXPECT_EQ(1, saveAsPrompts);
  const std::string saved = ReadBytes(first);
  ASSERT_FALSE(saved.empty());

  // Once more: opened and saved under another name, the same bytes.
  pAgain->OnCloseDocument();
  apptest::RunIdle();
  CPelmoraProgDoc* pThird = OpenDocument(first);
  ASSERT_NE(nullptr, pThird);
  EXPECT_EQ("\xD6\xD0\xCE\xC4 abc!\xA1\xA3", BodyText(pThird));
  const std::string second = Path("second.svf");
  ASSERT_TRUE(pThird->DoSave(second.c_str()));
  EXPECT_EQ(saved, ReadBytes(second));
}

TEST_F(DocumentTest, SaveAsAnExportKeepsNameTitleAndModifiedState) {
  CPelmoraProgDoc* pDoc = SavedDocument("paper.svf", "x");
  const CString strPath = pDoc->GetPathName();
  TypeBytes(ViewOf(pDoc), "y");
  ASSERT_TRUE(pDoc->IsModified());
  for (const char* name : {"copy.RTF", "copy.rtf", "page.html", "page.Jpg"}) {
    apptest::MessageBoxes().Clear();
    saveAsPaths = {Path(name)};
    EXPECT_FALSE(pDoc->DoSave(nullptr)) << name;
    EXPECT_EQ(strPath, pDoc->GetPathName()) << name;
    EXPECT_STREQ("paper.svf", pDoc->GetTitle()) << name;
    EXPECT_TRUE(pDoc->IsModified()) << name;
    // The copy is written in the format its extension names, without a message.
    const std::string bytes = ReadBytes(Path(name));
    EXPECT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(0u, apptest::MessageBoxes().Count()) << name;
    const CString ext = CString(name).Right(4).MakeLower();
    if (ext == ".rtf") {
      EXPECT_EQ(0u, bytes.find("{\\rtf1")) << name;
    } else if (ext == "html") {
      EXPECT_NE(std::string::npos, bytes.find("<meta charset=\"gbk\">")) << name;
    } else {
      EXPECT_EQ(0u, bytes.find("\xFF\xD8")) << name;
    }
  }
  // A cancelled dialog saves nothing either.
  saveAsPaths.clear();
  EXPECT_FALSE(pDoc->DoSave(nullptr));
  EXPECT_TRUE(pDoc->IsModified());
}

TEST_F(DocumentTest, TemplateNameIsSavedInTheDocumentFormat) {
  CPelmoraProgDoc* pDoc = SavedDocument("form.svt", "template");
  EXPECT_FALSE(pDoc->IsModified());
  const std::string bytes = ReadBytes(Path("form.svt"));
  ASSERT_GT(bytes.size(), 20u);
  EXPECT_NE(std::string::npos, bytes.find("Sorvanta Document"));
}

// A document the editor saved, opened by the editor again and saved, gives the same bytes,
// whatever zoom the first window showed it at. Each inline object (formulas, pinyin, an
// electron-shell diagram, a picture) stands on a line after text; the document is
// painted at 133 % and saved, then opened in a new window at 100 %, painted and saved again.
// The painting once set each inline object's x from the window's pixels at the zoom of the last
// paint, so the second file had the objects a fraction of a millimetre apart (the
// random-operation run, seed 1212, found it with the stored line of formulas); and making a
// font for a drawing wrote the font record's height at that zoom, so a diagram's symbol font
// came back with another height (seed 4242 found it with a diagram whose symbol font held -3).
TEST_F(DocumentTest, ReopenedDocumentSavesTheSameBytesWhateverTheZoomOfTheLastPaint) {
  const auto typed = [this](const std::function<void(CPelmora*)>& insert) {
    return [this, insert]() {
      CPelmoraProgDoc* pDoc = NewDocument();
      if (pDoc == nullptr) return pDoc;
      TypeBytes(ViewOf(pDoc), "Text \xD6\xD0\xCE\xC4 before it ");  // 中文
      insert(pDoc->m_pEngine);
      TypeBytes(ViewOf(pDoc), " and after it.");
      return pDoc;
    };
  };
  const auto formula = [](LONG nType) {
    return [nType](CPelmora* e) { EXPECT_TRUE(BeginInsertObject(e, nType, LAYOUT_INLINE)) << nType; };
  };
  struct Case {
    const char* name;
    std::function<CPelmoraProgDoc*()> make;
  };
  const Case cases[] = {
      {"the stored line of formulas",
       [this]() {
         const std::string copy = Path("inline_formulas_reopen.svf");
         std::filesystem::copy_file(std::string(TAVERIX_TEST_DATA) + "/documents/inline_formulas_reopen.svf", copy);
         {
           // Laid out again without a window, it saves the bytes it was read from.
           CTolvex plain(nullptr);
           CString strError;
           EXPECT_TRUE(OpenDocumentFile(plain, copy.c_str(), strError));
           plain.Refresh();
           const std::string out = Path("plain.svf");
           EXPECT_TRUE(SaveDocumentFile(plain, out.c_str()));
           EXPECT_EQ(ReadBytes(copy), ReadBytes(out)) << "laid out without a window";
         }
         return OpenDocument(copy);
       }},
      {"a fraction", typed(formula(1001))},
      {"a root", typed(formula(1100))},
      {"a sum", typed(formula(1400))},
      {"pinyin over a character", typed(formula(1351))},
      {"an electron-shell diagram whose symbol font holds a height the editor never sets", typed([](CPelmora* e) {
         auto* pElement = new CDrawObject_Chemistry_Element_Electron;
         pElement->m_SymbolFont.m_lf.lfHeight = -3;
         pElement->SetLayoutMode(LAYOUT_INLINE);
         pElement->m_pParent = e->GetCurrentArea();
         EXPECT_TRUE(e->InsertObjectAtCaret(pElement));
       })},
      {"a picture", typed([](CPelmora* e) {
         auto* pPicture = new CDrawObject_Geometry_Picture(4, 1000, 800);
         const picturetest::Bytes png = picturetest::MakePicture(40, 30);
         pPicture->SetExtension(".png");
         EXPECT_TRUE(pPicture->LoadFromMemory(png.data(), (DWORD)png.size()));
         pPicture->SetLayoutMode(LAYOUT_INLINE);
         pPicture->m_pParent = e->GetCurrentArea();
         EXPECT_TRUE(e->InsertObjectAtCaret(pPicture));
       })},
  };
  const auto paintAt = [](CPelmoraProgDoc* pDoc, int nPercent) {
    pDoc->m_pEngine->SetZoom(nPercent);
    CPelmoraProgView* pView = ViewOf(pDoc);
    pView->Invalidate();
    pView->UpdateWindow();
    apptest::RunIdle();
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPelmoraProgDoc* pDoc = c.make();
    ASSERT_NE(nullptr, pDoc);
    ASSERT_GT(pDoc->m_pEngine->m_arrObjects.GetSize(), 0) << "an inline object in the text";
    paintAt(pDoc, 133);
    const std::string first = Path("first-" + std::to_string(n) + ".svf");
    ASSERT_TRUE(SaveDocumentFile(*pDoc->m_pEngine, first.c_str()));
    pDoc->SetModifiedFlag(FALSE);
    pDoc->OnCloseDocument();
    apptest::RunIdle();

    CPelmoraProgDoc* pAgain = OpenDocument(first);
    ASSERT_NE(nullptr, pAgain);
    paintAt(pAgain, 100);
    EXPECT_MODEL_VALID(*pAgain->m_pEngine);
    const std::string second = Path("second-" + std::to_string(n) + ".svf");
    ASSERT_TRUE(SaveDocumentFile(*pAgain->m_pEngine, second.c_str()));
    const std::string a = ReadBytes(first);
    const std::string b = ReadBytes(second);
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    EXPECT_TRUE(a == b) << a.size() << " and " << b.size() << " bytes, the first difference at byte " << at;
    pAgain->OnCloseDocument();
    apptest::RunIdle();
    ++n;
  }
}

}  // namespace

}  // namespace pelmoraprogdoc_test
