// Text on DCs with a vector target (see vectordc.h): glyphs shown in the faces they come from,
// with their characters, and the text that waits to go out with what follows it.
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/gdi/vectordc.h"
#include "platform/core/mathconst.h"

namespace gdi {

namespace {

std::atomic<VectorTextObserver> g_textObserver{nullptr};

void SetTextVectorColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// ---- Fonts of the surface ----
// Made-up bold: a font of our own whose glyphs (ids are characters) are the instance's
// thickened outlines, so that a page thickens strokes as much as the screen does (the font
// library's own emboldening would thicken them by another measure). One per instance, kept
// with the instance as long as the process lives, so a document's bold text shares one font.
const cairo_user_data_key_t kBoldInstanceKey{};

cairo_status_t RenderBoldGlyph(cairo_scaled_font_t* font, unsigned long glyph, cairo_t* cr,
                               cairo_text_extents_t* extents) {
  auto* inst = static_cast<const fontengine::Instance*>(
      cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &kBoldInstanceKey));
  if (!inst) return CAIRO_STATUS_USER_FONT_ERROR;
  const double em = std::max(1, inst->metrics().em);
  cairo_scale(cr, 1 / em, 1 / em);  // glyph space: one unit per em, y down
  inst->appendPath(cr, (char32_t)glyph, 0, 0);
  cairo_fill(cr);
  extents->x_advance = inst->glyph((char32_t)glyph).advance / em;
  return CAIRO_STATUS_SUCCESS;
}

cairo_font_face_t* BoldFace(const std::shared_ptr<const fontengine::Instance>& inst) {
  static std::mutex mutex;
  static std::map<uint64_t, std::pair<std::shared_ptr<const fontengine::Instance>, cairo_font_face_t*>> faces;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = faces.find(inst->serial());
  if (it != faces.end()) return it->second.second;
  cairo_font_face_t* f = cairo_user_font_face_create();
  cairo_user_font_face_set_render_glyph_func(f, RenderBoldGlyph);
  cairo_font_face_set_user_data(f, &kBoldInstanceKey, const_cast<fontengine::Instance*>(inst.get()), nullptr);
  faces[inst->serial()] = {inst, f};
  return f;
}

// One cairo face per FreeType face; they live as long as the faces.
cairo_font_face_t* CairoFace(FT_Face face) {
  static std::mutex mutex;
  static std::map<FT_Face, cairo_font_face_t*> faces;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = faces.find(face);
  if (it != faces.end()) return it->second;
  cairo_font_face_t* f = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
  faces[face] = f;
  return f;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += (char)c;
  } else if (c < 0x800) {
    out += (char)(0xC0 | (c >> 6));
    out += (char)(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += (char)(0xE0 | (c >> 12));
    out += (char)(0x80 | ((c >> 6) & 0x3F));
    out += (char)(0x80 | (c & 0x3F));
  } else {
    out += (char)(0xF0 | (c >> 18));
    out += (char)(0x80 | ((c >> 12) & 0x3F));
    out += (char)(0x80 | ((c >> 6) & 0x3F));
    out += (char)(0x80 | (c & 0x3F));
  }
}

// The face a glyph of an instance comes from, remembered on this thread by the instance's
// serial and the character: a page asks it of every glyph, and the instance answers under
// the font lock. The instance's answer for a character never changes.
bool FaceGlyphOf(const fontengine::Instance& inst, char32_t uni, fontengine::Instance::FaceGlyph& out) {
  struct Slot {
    uint64_t serial = UINT64_MAX;
    char32_t uni = 0;
    bool has = false;
    fontengine::Instance::FaceGlyph fg;
  };
  thread_local Slot slots[1024];
  Slot& s = slots[(uni ^ (uint32_t)(inst.serial() * 0x9E3779B1u)) & 1023];
  if (s.serial != inst.serial() || s.uni != uni) {
    s.serial = inst.serial();
    s.uni = uni;
    s.has = inst.faceGlyph(uni, s.fg);
  }
  if (s.has) out = s.fg;
  return s.has;
}

}  // namespace

void SetVectorTextObserver(VectorTextObserver observer) { g_textObserver = observer; }

void VectorTextContext::Release() {
  if (cr) cairo_destroy(cr);
  cr = nullptr;
  surface = nullptr;
}

void VectorShowGlyphs(cairo_t* cr, const std::shared_ptr<const fontengine::Instance>& instance,
                      const std::vector<VectorTextGlyph>& glyphs, double scale) {
  const fontengine::Instance& inst = *instance;
  const double em = inst.metrics().em * scale;
  // Outlines as designed, advances unhinted: the same options for every run (made once).
  static cairo_font_options_t* const unhinted = [] {
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    return fo;
  }();
  cairo_set_font_options(cr, unhinted);
  // Glyphs of one face in a row go out together, with the characters they show. Each glyph's
  // face is asked once: fg holds that of glyph i.
  // The lists are kept from run to run (one set per drawing thread): a page has many runs.
  thread_local std::vector<cairo_glyph_t> shown;
  thread_local std::vector<cairo_text_cluster_t> clusters;
  thread_local std::string utf8;
  fontengine::Instance::FaceGlyph fg;
  size_t i = 0;
  bool hasFace = !glyphs.empty() && FaceGlyphOf(inst, glyphs[0].uni, fg);
  while (i < glyphs.size()) {
    if (!hasFace) {
      cairo_save(cr);
      cairo_translate(cr, glyphs[i].x, glyphs[i].y);
      cairo_scale(cr, scale, scale);
      inst.appendPath(cr, glyphs[i].uni, 0, 0);
      cairo_restore(cr);
      cairo_fill(cr);
      ++i;
      hasFace = i < glyphs.size() && FaceGlyphOf(inst, glyphs[i].uni, fg);
      continue;
    }
    shown.clear();
    clusters.clear();
    utf8.clear();
    const fontengine::Instance::FaceGlyph first = fg;
    do {
      shown.push_back({fg.index, glyphs[i].x, glyphs[i].y});
      const size_t before = utf8.size();
      AppendUtf8(utf8, glyphs[i].uni);
      clusters.push_back({(int)(utf8.size() - before), 1});
      ++i;
      hasFace = i < glyphs.size() && FaceGlyphOf(inst, glyphs[i].uni, fg);
    } while (hasFace && fg.ftFace == first.ftFace && fg.embolden == first.embolden && fg.shear == first.shear);
    cairo_matrix_t fm;
    if (first.embolden) {
      // The instance's outlines are thickened, widened and slanted already: glyph ids are
      // the characters.
      for (size_t k = 0; k < shown.size(); ++k) shown[k].index = glyphs[i - shown.size() + k].uni;
      cairo_set_font_face(cr, BoldFace(instance));
      cairo_matrix_init_scale(&fm, em, em);
    } else {
      cairo_set_font_face(cr, CairoFace((FT_Face)first.ftFace));
      // The em, the LOGFONT's own width and a made-up slant (y down).
      cairo_matrix_init(&fm, em * first.xScale, 0, -first.shear * em, em, 0, 0);
    }
    cairo_set_font_matrix(cr, &fm);
    cairo_show_text_glyphs(cr, utf8.data(), (int)utf8.size(), shown.data(), (int)shown.size(), clusters.data(),
                           (int)clusters.size(), (cairo_text_cluster_flags_t)0);
  }
}

namespace {

VectorRecorder* VectorRecorderOf(const DcRecord* dc) {
  return dc ? dynamic_cast<VectorRecorder*>(dc->recorder.get()) : nullptr;
}

}  // namespace

void VectorFlush(DcRecord* dc) {
  VectorRecorder* rec = VectorRecorderOf(dc);
  if (!rec || rec->pending.glyphs.empty()) return;
  VectorPendingText& p = rec->pending;
  if (dc->vector) {
    // The context of the text before is kept while the surface, the origin and the clip stay
    // as they were (a page's text mostly shares one clip): it is clipped once, not for every
    // run of text.
    VectorTextContext& c = p.context;
    if (!c.cr || c.surface != dc->vector || c.origin.x != dc->origin.x || c.origin.y != dc->origin.y ||
        !(c.clip == p.clip)) {
      c.Release();
      c.cr = cairo_create(dc->vector);
      c.surface = dc->vector;
      c.origin = dc->origin;
      c.clip = p.clip;
      cairo_translate(c.cr, dc->origin.x, dc->origin.y);
      for (const RECT& r : p.clip.Rects()) cairo_rectangle(c.cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
      cairo_clip(c.cr);
    }
    SetTextVectorColor(c.cr, p.color);
    VectorShowGlyphs(c.cr, p.inst, p.glyphs, 1.0);
  }
  p.glyphs.clear();
  p.inst.reset();
}

double VectorDrawText(DcRecord* dc, const VectorTextRun& run, double rx, double ry, UINT align, const RECT* clipRect,
                      const RECT* opaqueRect) {
  const fontengine::Instance& inst = *run.inst;
  const fontengine::Metrics& m = inst.metrics();
  const std::vector<fontengine::TextChar>& chars = *run.chars;
  const std::vector<double>& adv = *run.adv;
  double W = 0;
  for (double a : adv) W += a;
  if (!dc->vector || dc->pathOpen) return W;
  VectorTextObserver observer = g_textObserver.load();
  // Plain text (upright, on a transparent background, without lines) waits to go out with
  // the text that follows it.
  VectorRecorder* rec = VectorRecorderOf(dc);
  bool plain = rec && run.drawGlyphs && run.lf.lfEscapement == 0 && dc->st.bkMode != OPAQUE && !opaqueRect &&
               !run.lf.lfUnderline && !run.lf.lfStrikeOut;
  if (plain && run.prefixes)
    for (auto& p : *run.prefixes) plain = plain && !(p.second > p.first);
  if (plain) {
    double x0 = 0;
    const UINT h = align & TA_CENTER;
    if (h == TA_RIGHT) x0 = -W;
    else if (h == TA_CENTER) x0 = -std::floor(W / 2);
    double base = m.ascent;
    const UINT v = align & TA_BASELINE;
    if (v == TA_BASELINE) base = 0;
    else if (v == TA_BOTTOM) base = -m.descent;
    Region clip = dc->DrawClip();
    if (clipRect) clip.IntersectWith(Region(*clipRect));
    VectorPendingText& p = rec->pending;
    if (!p.glyphs.empty() && (p.inst != run.inst || p.color != dc->st.textColor || !(p.clip == clip)))
      VectorFlush(dc);
    if (p.glyphs.empty()) {
      p.inst = run.inst;
      p.color = dc->st.textColor;
      p.clip = std::move(clip);
    }
    const size_t first = p.glyphs.size();
    double pen = x0;
    for (size_t i = 0; i < chars.size(); ++i) {
      p.glyphs.push_back({rx + pen, ry + base, chars[i].uni});
      pen += adv[i];
    }
    if (observer) observer(nullptr, std::vector<VectorTextGlyph>(p.glyphs.begin() + (ptrdiff_t)first, p.glyphs.end()));
    return W;
  }
  // Anything else: drawn at once, after the text that waits.
  cairo_t* cr = DcCreateCairo(dc);
  if (!cr) return W;
  if (clipRect) {
    cairo_rectangle(cr, clipRect->left, clipRect->top, clipRect->right - clipRect->left,
                    clipRect->bottom - clipRect->top);
    cairo_clip(cr);
  }
  if (opaqueRect && opaqueRect->right > opaqueRect->left && opaqueRect->bottom > opaqueRect->top) {
    cairo_rectangle(cr, opaqueRect->left, opaqueRect->top, opaqueRect->right - opaqueRect->left,
                    opaqueRect->bottom - opaqueRect->top);
    SetTextVectorColor(cr, dc->st.bkColor);
    cairo_fill(cr);
  }
  // The local frame of the run: x along the baseline, y down, as the raster text code uses.
  const double angle = run.lf.lfEscapement / 10.0 * kPi / 180.0;
  const double cs = std::cos(angle), sn = std::sin(angle);
  double x0 = 0;
  const UINT h = align & TA_CENTER;
  if (h == TA_RIGHT) x0 = -W;
  else if (h == TA_CENTER) x0 = -std::floor(W / 2);
  double base = m.ascent;
  const UINT v = align & TA_BASELINE;
  if (v == TA_BASELINE) base = 0;
  else if (v == TA_BOTTOM) base = -m.descent;
  cairo_matrix_t frame;
  cairo_matrix_init(&frame, cs, -sn, sn, cs, rx, ry);
  cairo_transform(cr, &frame);

  if (dc->st.bkMode == OPAQUE) {
    cairo_rectangle(cr, x0, base - m.ascent, W, m.ascent + m.descent);
    SetTextVectorColor(cr, dc->st.bkColor);
    cairo_fill(cr);
  }
  SetTextVectorColor(cr, dc->st.textColor);

  if (run.drawGlyphs) {
    std::vector<VectorTextGlyph> glyphs;
    glyphs.reserve(chars.size());
    double pen = x0;
    for (size_t i = 0; i < chars.size(); ++i) {
      glyphs.push_back({pen, base, chars[i].uni});
      pen += adv[i];
    }
    VectorShowGlyphs(cr, run.inst, glyphs, 1.0);
    if (observer) {
      for (VectorTextGlyph& g : glyphs) {
        const double x = g.x, y = g.y;
        g.x = rx + x * cs + y * sn;
        g.y = ry - x * sn + y * cs;
      }
      observer(nullptr, glyphs);
    }
  }
  if (W > 0) {
    if (run.lf.lfUnderline) cairo_rectangle(cr, x0, base + m.underlinePos, W, m.underlineSize);
    if (run.lf.lfStrikeOut) cairo_rectangle(cr, x0, base - m.strikeoutPos, W, m.strikeoutSize);
  }
  if (run.prefixes)
    for (auto& p : *run.prefixes)
      if (p.second > p.first) cairo_rectangle(cr, x0 + p.first, base + m.underlinePos, p.second - p.first, m.underlineSize);
  cairo_fill(cr);
  cairo_destroy(cr);
  return W;
}

}  // namespace gdi
