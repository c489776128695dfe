// The resource script compiler: preprocessing, parsing and the binary resource layouts.
#include "tools/rc/rc.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/core/gbk.h"
#include "tools/rc/names.h"

namespace rc {

ResId ResId::Name(std::string n) {
  ResId r;
  r.isName = true;
  for (char& c : n) c = char(toupper((unsigned char)c));
  r.name = std::move(n);
  return r;
}

const Resource* Output::Find(const ResId& type, const ResId& name) const {
  for (const Resource& r : resources)
    if (r.type == type && r.name == name) return &r;
  return nullptr;
}

namespace {

// Standard resource type ids.
enum : uint16_t {
  kRtCursor = 1, kRtBitmap = 2, kRtIcon = 3, kRtMenu = 4, kRtDialog = 5, kRtString = 6,
  kRtAccelerator = 9, kRtRcdata = 10, kRtGroupCursor = 12, kRtGroupIcon = 14,
  kRtDlgInit = 240, kRtToolbar = 241
};

// Window styles the templates add by themselves.
constexpr uint32_t kWsPopup = 0x80000000u, kWsChild = 0x40000000u, kWsVisible = 0x10000000u,
                   kWsCaption = 0x00C00000u, kWsBorder = 0x00800000u, kWsSysMenu = 0x00080000u,
                   kWsGroup = 0x00020000u, kWsTabStop = 0x00010000u, kDsSetFont = 0x40u;

std::string ReadFileBytes(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *ok = false;
    return {};
  }
  *ok = true;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string DirOf(const std::string& path) {
  size_t p = path.find_last_of('/');
  return p == std::string::npos ? std::string(".") : path.substr(0, p);
}

std::string Upper(std::string s) {
  for (char& c : s) c = char(toupper((unsigned char)c));
  return s;
}

// ---- tokens ----

enum class Tk { End, Ident, Number, String, Punct };

struct Token {
  Tk kind = Tk::End;
  std::string text;     // identifier, punctuation or the string's UTF-8 text
  uint32_t value = 0;   // numbers
  bool isLong = false;  // number with an L suffix
  int file = 0;
  int line = 0;
};

struct Cond {
  bool active;      // this branch is being read
  bool taken;       // some branch of this group was taken
  bool parentActive;
};

class Compiler {
 public:
  Output out;

  void SetImageDirs(const std::vector<std::string>& dirs) { imageDirs_ = dirs; }
  void Run(const std::string& text, const std::string& fileName, const std::string& baseDir) {
    baseDir_ = baseDir;
    LexFile(text, fileName, false);
    if (!conds_.empty()) throw Error(fileName, lastLine_, "#if without #endif");
    // The end of the input is reported at the last line that held anything.
    Token end;
    end.file = toks_.empty() ? 0 : toks_.back().file;
    end.line = toks_.empty() ? lastLine_ : toks_.back().line;
    toks_.push_back(end);
    Parse();
    std::sort(out.strings.begin(), out.strings.end(),
              [](const StringItem& a, const StringItem& b) { return a.id < b.id; });
  }

 private:
  std::vector<std::string> files_;
  std::string baseDir_;
  std::vector<std::string> imageDirs_;
  std::map<std::string, std::vector<Token>> defines_;
  std::vector<Cond> conds_;
  std::vector<Token> toks_;
  size_t pos_ = 0;
  int lastLine_ = 1;
  int includeDepth_ = 0;
  uint16_t nextImageId_ = 1;
  std::set<uint32_t> stringIds_;

  [[noreturn]] void Fail(const Token& t, const std::string& msg) { throw Error(files_[t.file], t.line, msg); }

  bool Active() const { return conds_.empty() || conds_.back().active; }

  // ---- lexing and preprocessing ----

  void LexFile(const std::string& text, const std::string& fileName, bool headerOnly) {
    files_.push_back(fileName);
    out.files.push_back(fileName);
    const int fileIndex = int(files_.size()) - 1;
    size_t i = 0;
    int line = 1;
    bool lineStart = true;
    const size_t n = text.size();
    if (n >= 3 && memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) i = 3;  // UTF-8 byte-order mark
    auto here = [&](Tk k) {
      Token t;
      t.kind = k;
      t.file = fileIndex;
      t.line = line;
      return t;
    };
    while (i < n) {
      char c = text[i];
      if (c == '\n') {
        ++line;
        ++i;
        lineStart = true;
        continue;
      }
      if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++i;
        continue;
      }
      if (c == '/' && i + 1 < n && text[i + 1] == '/') {
        while (i < n && text[i] != '\n') ++i;
        continue;
      }
      if (c == '/' && i + 1 < n && text[i + 1] == '*') {
        size_t e = text.find("*/", i + 2);
        if (e == std::string::npos) throw Error(fileName, line, "unterminated comment");
        line += int(std::count(text.begin() + long(i), text.begin() + long(e), '\n'));
        i = e + 2;
        continue;
      }
      if (c == '#' && lineStart) {
        // A directive runs to the end of the line (a backslash joins the next line).
        std::string dir;
        int dirLine = line;
        ++i;
        while (i < n && text[i] != '\n') {
          if (text[i] == '\\' && i + 1 < n && (text[i + 1] == '\n' || (text[i + 1] == '\r' && i + 2 < n && text[i + 2] == '\n'))) {
            i += text[i + 1] == '\r' ? 3 : 2;
            ++line;
            dir += ' ';
            continue;
          }
          dir += text[i++];
        }
        Directive(dir, fileIndex, dirLine);
        continue;
      }
      lineStart = false;
      if (!Active() || headerOnly) {  // skipped text; headers contribute only their directives
        while (i < n && text[i] != '\n') ++i;
        continue;
      }
      Token t = LexToken(text, i, line, fileIndex, here);
      Emit(t, 0);
    }
    lastLine_ = line;
  }

  template <class Here>
  Token LexToken(const std::string& text, size_t& i, int line, int fileIndex, Here here) {
    const size_t n = text.size();
    char c = text[i];
    if ((c == 'L' || c == 'l') && i + 1 < n && text[i + 1] == '"') {
      ++i;  // wide-string prefix: all our strings are converted as their use requires
      c = '"';
    }
    if (c == '"') {
      Token t = here(Tk::String);
      ++i;
      for (;;) {
        if (i >= n || text[i] == '\n') throw Error(files_[fileIndex], line, "unterminated string");
        char d = text[i++];
        if (d == '"') {
          if (i < n && text[i] == '"') {  // "" stands for one quote
            t.text += '"';
            ++i;
            continue;
          }
          break;
        }
        if (d != '\\') {
          t.text += d;
          continue;
        }
        if (i >= n) throw Error(files_[fileIndex], line, "unterminated string");
        char e = text[i++];
        switch (e) {
          case 'n': t.text += '\n'; break;
          case 't': t.text += '\t'; break;
          case 'r': t.text += '\r'; break;
          case 'a': t.text += '\b'; break;  // resource scripts use \a for a right-aligned tab
          case '\\': t.text += '\\'; break;
          case '"': t.text += '"'; break;
          case '\'': t.text += '\''; break;
          case '0': t.text += '\0'; break;
          case 'x': {
            unsigned v = 0;
            int k = 0;
            while (k < 2 && i < n && isxdigit((unsigned char)text[i])) {
              v = v * 16 + unsigned(isdigit((unsigned char)text[i]) ? text[i] - '0' : (tolower(text[i]) - 'a' + 10));
              ++i;
              ++k;
            }
            if (k == 0) throw Error(files_[fileIndex], line, "bad \\x escape");
            AppendUtf8(t.text, v);
            break;
          }
          default:
            throw Error(files_[fileIndex], line, std::string("unknown escape \\") + e);
        }
      }
      return t;
    }
    if (isdigit((unsigned char)c)) {
      Token t = here(Tk::Number);
      size_t start = i;
      uint64_t v = 0;
      if (c == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        i += 2;
        if (i >= n || !isxdigit((unsigned char)text[i])) throw Error(files_[fileIndex], line, "bad number");
        while (i < n && isxdigit((unsigned char)text[i])) {
          v = v * 16 + uint64_t(isdigit((unsigned char)text[i]) ? text[i] - '0' : (tolower(text[i]) - 'a' + 10));
          ++i;
        }
      } else {
        while (i < n && isdigit((unsigned char)text[i])) v = v * 10 + uint64_t(text[i++] - '0');
      }
      while (i < n && strchr("lLuU", text[i])) {
        if (text[i] == 'l' || text[i] == 'L') t.isLong = true;
        ++i;
      }
      if (i < n && (isalnum((unsigned char)text[i]) || text[i] == '_'))
        throw Error(files_[fileIndex], line, "bad number '" + text.substr(start, i - start + 1) + "'");
      if (v > 0xFFFFFFFFull) throw Error(files_[fileIndex], line, "number too large");
      t.value = uint32_t(v);
      t.text = text.substr(start, i - start);
      return t;
    }
    if (isalpha((unsigned char)c) || c == '_') {
      Token t = here(Tk::Ident);
      while (i < n && (isalnum((unsigned char)text[i]) || text[i] == '_')) t.text += text[i++];
      return t;
    }
    if (strchr(",|&()+-~{}*/!", c)) {
      Token t = here(Tk::Punct);
      t.text = c;
      ++i;
      return t;
    }
    throw Error(files_[fileIndex], line, std::string("unexpected character '") + c + "'");
  }

  static void AppendUtf8(std::string& s, unsigned cp) {
    if (cp < 0x80) {
      s += char(cp);
    } else {
      s += char(0xC0 | (cp >> 6));
      s += char(0x80 | (cp & 0x3F));
    }
  }

  // Adds a token, replacing defined names by their definitions.
  void Emit(Token t, int depth) {
    if (t.kind == Tk::Ident) {
      auto it = defines_.find(t.text);
      if (it != defines_.end()) {
        if (depth > 32) Fail(t, "definition of " + t.text + " refers to itself");
        for (Token b : it->second) {
          b.file = t.file;
          b.line = t.line;
          Emit(b, depth + 1);
        }
        return;
      }
    }
    // Adjacent strings join into one.
    if (t.kind == Tk::String && !toks_.empty() && toks_.back().kind == Tk::String && depth == 0 &&
        toks_.back().file == t.file) {
      toks_.back().text += t.text;
      return;
    }
    toks_.push_back(std::move(t));
  }

  std::vector<Token> LexLine(const std::string& s, int fileIndex, int line) {
    std::vector<Token> v;
    size_t i = 0;
    auto here = [&](Tk k) {
      Token t;
      t.kind = k;
      t.file = fileIndex;
      t.line = line;
      return t;
    };
    while (i < s.size()) {
      if (isspace((unsigned char)s[i])) {
        ++i;
        continue;
      }
      if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '/') break;
      if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*') {
        size_t e = s.find("*/", i + 2);
        if (e == std::string::npos) break;
        i = e + 2;
        continue;
      }
      v.push_back(LexToken(s, i, line, fileIndex, here));
    }
    return v;
  }

  void Directive(const std::string& dir, int fileIndex, int line) {
    size_t i = 0;
    while (i < dir.size() && isspace((unsigned char)dir[i])) ++i;
    size_t s = i;
    while (i < dir.size() && (isalpha((unsigned char)dir[i]))) ++i;
    std::string name = dir.substr(s, i - s);
    std::string rest = dir.substr(i);
    const std::string& file = files_[fileIndex];
    auto word = [&]() {
      std::vector<Token> v = LexLine(rest, fileIndex, line);
      if (v.empty() || v[0].kind != Tk::Ident) throw Error(file, line, "#" + name + " needs a name");
      return v[0].text;
    };
    if (name == "ifdef" || name == "ifndef" || name == "if") {
      bool parent = Active();
      bool cond = false;
      if (parent) {
        if (name == "if") {
          cond = EvalIf(rest, fileIndex, line) != 0;
        } else {
          cond = defines_.count(word()) != 0;
          if (name == "ifndef") cond = !cond;
        }
      }
      conds_.push_back({parent && cond, parent && cond, parent});
    } else if (name == "elif") {
      if (conds_.empty()) throw Error(file, line, "#elif without #if");
      Cond& c = conds_.back();
      bool cond = c.parentActive && !c.taken && EvalIf(rest, fileIndex, line) != 0;
      c.active = cond;
      c.taken = c.taken || cond;
    } else if (name == "else") {
      if (conds_.empty()) throw Error(file, line, "#else without #if");
      Cond& c = conds_.back();
      c.active = c.parentActive && !c.taken;
      c.taken = true;
    } else if (name == "endif") {
      if (conds_.empty()) throw Error(file, line, "#endif without #if");
      conds_.pop_back();
    } else if (!Active()) {
      return;
    } else if (name == "define") {
      size_t j = 0;
      while (j < rest.size() && isspace((unsigned char)rest[j])) ++j;
      size_t k = j;
      while (k < rest.size() && (isalnum((unsigned char)rest[k]) || rest[k] == '_')) ++k;
      if (k == j) throw Error(file, line, "#define needs a name");
      std::string macro = rest.substr(j, k - j);
      if (k < rest.size() && rest[k] == '(') return;  // macros with arguments have no use here
      defines_[macro] = LexLine(rest.substr(k), fileIndex, line);
    } else if (name == "undef") {
      defines_.erase(word());
    } else if (name == "include") {
      size_t a = rest.find_first_of("\"<");
      if (a == std::string::npos) throw Error(file, line, "#include needs a file name");
      char close = rest[a] == '"' ? '"' : '>';
      size_t b = rest.find(close, a + 1);
      if (b == std::string::npos) throw Error(file, line, "#include needs a file name");
      std::string inc = rest.substr(a + 1, b - a - 1);
      std::string path = inc.size() && inc[0] == '/' ? inc : DirOf(file) + "/" + inc;
      bool ok = false;
      std::string text = ReadFileBytes(path, &ok);
      if (!ok && close == '"') {
        path = baseDir_ + "/" + inc;
        text = ReadFileBytes(path, &ok);
      }
      if (!ok) {
        // System headers (<...>) are not needed: their names are built into the compiler.
        if (close == '>') return;
        throw Error(file, line, "cannot open include file " + inc);
      }
      if (++includeDepth_ > 16) throw Error(file, line, "includes nested too deeply");
      size_t dot = inc.find_last_of('.');
      std::string ext = dot == std::string::npos ? "" : Upper(inc.substr(dot));
      size_t depth = conds_.size();
      LexFile(text, path, ext == ".H" || ext == ".HPP" || ext == ".HH");
      if (conds_.size() != depth) throw Error(path, lastLine_, "#if without #endif");
      --includeDepth_;
      lastLine_ = line;
    } else if (name == "error") {
      throw Error(file, line, "#error" + rest);
    } else if (name == "pragma" || name == "line" || name.empty()) {
      // nothing to do
    } else {
      throw Error(file, line, "unknown directive #" + name);
    }
  }

  uint32_t EvalIf(const std::string& rest, int fileIndex, int line) {
    std::vector<Token> raw = LexLine(rest, fileIndex, line);
    // Replace defined(X) / defined X, then expand names.
    std::vector<Token> v;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i].kind == Tk::Ident && raw[i].text == "defined") {
        size_t j = i + 1;
        bool paren = j < raw.size() && raw[j].text == "(";
        if (paren) ++j;
        if (j >= raw.size() || raw[j].kind != Tk::Ident) throw Error(files_[fileIndex], line, "defined needs a name");
        Token t = raw[j];
        t.kind = Tk::Number;
        t.value = defines_.count(raw[j].text) ? 1 : 0;
        v.push_back(t);
        i = j + (paren ? 1 : 0);
        continue;
      }
      v.push_back(raw[i]);
    }
    // Evaluate on a private token list, then give the script's tokens back.
    std::vector<Token> saved;
    std::swap(toks_, saved);
    const size_t savedPos = pos_;
    auto restore = [&] {
      std::swap(toks_, saved);
      pos_ = savedPos;
    };
    for (Token& t : v) Emit(t, 0);
    Token end;
    end.file = fileIndex;
    end.line = line;
    toks_.push_back(end);
    pos_ = 0;
    uint32_t value = 0;
    try {
      value = Expr(0).value;
      if (Peek().kind != Tk::End) Fail(Peek(), "unexpected text after #if expression");
    } catch (...) {
      restore();
      throw;
    }
    restore();
    return value;
  }

  // ---- parsing helpers ----

  const Token& Peek(size_t k = 0) const { return toks_[std::min(pos_ + k, toks_.size() - 1)]; }
  const Token& Next() {
    const Token& t = Peek();
    if (pos_ < toks_.size() - 1) ++pos_;
    return t;
  }
  bool IsWord(const Token& t, const char* w) const { return t.kind == Tk::Ident && Upper(t.text) == w; }
  bool IsPunct(const Token& t, const char* p) const { return t.kind == Tk::Punct && t.text == p; }
  bool AtBegin() const { return IsWord(Peek(), "BEGIN") || IsPunct(Peek(), "{"); }
  bool AtEnd() const { return IsWord(Peek(), "END") || IsPunct(Peek(), "}"); }
  void ExpectBegin() {
    if (!AtBegin()) Fail(Peek(), "BEGIN expected" + Found());
    Next();
  }
  std::string Found() const {
    const Token& t = Peek();
    if (t.kind == Tk::End) return " at end of file";
    return " before '" + (t.kind == Tk::String ? "\"" + t.text + "\"" : t.text) + "'";
  }
  bool SkipComma() {
    if (IsPunct(Peek(), ",")) {
      Next();
      return true;
    }
    return false;
  }
  void ExpectComma() {
    if (!SkipComma()) Fail(Peek(), "',' expected" + Found());
  }
  std::string ExpectString() {
    if (Peek().kind != Tk::String) Fail(Peek(), "string expected" + Found());
    return Next().text;
  }

  struct Value {
    uint32_t value = 0;
    uint32_t notMask = 0;  // bits that NOT clears from the default style
  };

  bool StartsExpr(const Token& t) const {
    return t.kind == Tk::Number || IsPunct(t, "(") || IsPunct(t, "-") || IsPunct(t, "~") || IsPunct(t, "!") ||
           (t.kind == Tk::Ident && (IsWord(t, "NOT") || LookupName(t.text)));
  }

  static const uint32_t* LookupName(const std::string& name) { return FindBuiltinName(name.c_str()); }

  Value Primary() {
    const Token& t = Next();
    Value v;
    if (t.kind == Tk::Number) {
      v.value = t.value;
    } else if (IsPunct(t, "(")) {
      v = Expr(0);
      if (!IsPunct(Peek(), ")")) Fail(Peek(), "')' expected" + Found());
      Next();
    } else if (IsPunct(t, "-")) {
      v.value = 0u - Primary().value;
    } else if (IsPunct(t, "~")) {
      v.value = ~Primary().value;
    } else if (IsPunct(t, "!")) {
      v.value = Primary().value ? 0 : 1;
    } else if (IsWord(t, "NOT")) {
      v.notMask = Primary().value;
    } else if (t.kind == Tk::Ident) {
      const uint32_t* p = LookupName(t.text);
      if (!p) Fail(t, "undefined name " + t.text);
      v.value = *p;
    } else {
      Fail(t, "number expected" + std::string(t.kind == Tk::End ? " at end of file" : " before '" + t.text + "'"));
    }
    return v;
  }

  Value Expr(int) {
    Value acc = Primary();
    acc.value &= ~acc.notMask;
    for (;;) {
      const Token& op = Peek();
      if (op.kind != Tk::Punct || !strchr("|+-&*/", op.text[0])) break;
      char o = op.text[0];
      Next();
      Value r = Primary();
      if (r.notMask) {
        if (o != '|') Fail(op, "NOT may only follow '|'");
        acc.value &= ~r.notMask;
        acc.notMask |= r.notMask;
        continue;
      }
      switch (o) {
        case '|': acc.value |= r.value; acc.notMask &= ~r.value; break;
        case '+': acc.value += r.value; break;
        case '-': acc.value -= r.value; break;
        case '&': acc.value &= r.value; break;
        case '*': acc.value *= r.value; break;
        case '/':
          if (r.value == 0) Fail(op, "division by zero");
          acc.value /= r.value;
          break;
      }
    }
    return acc;
  }
  uint32_t Number() { return Expr(0).value; }
  // A style: the default bits, plus the expression's bits, without the bits it NOTs.
  uint32_t Style(uint32_t def) {
    Value v = Expr(0);
    return (def & ~v.notMask) | v.value;
  }

  int16_t Coord() {
    const Token& t = Peek();
    uint32_t v = Number();
    int32_t s = int32_t(v);
    if (s < -32768 || s > 32767) Fail(t, "coordinate out of range");
    return int16_t(s);
  }
  uint16_t Word16(const char* what) {
    const Token& t = Peek();
    uint32_t v = Number();
    if (v > 0xFFFF && v < 0xFFFF8000u) Fail(t, std::string(what) + " does not fit in 16 bits");
    return uint16_t(v);
  }

  // A resource name or type: a number or a (case-insensitive) name.
  ResId NameOrId() {
    const Token& t = Peek();
    if (t.kind == Tk::String) return ResId::Name(Next().text);
    if (t.kind == Tk::Ident && !LookupName(t.text)) return ResId::Name(Next().text);
    return ResId::Id(Word16("resource id"));
  }

  void SkipMemoryOptions() {
    static const char* const kOpts[] = {"PRELOAD", "LOADONCALL", "MOVEABLE", "DISCARDABLE", "PURE", "IMPURE",
                                        "FIXED", "SHARED", "NONSHARED"};
    for (;;) {
      bool any = false;
      for (const char* o : kOpts)
        if (IsWord(Peek(), o)) {
          Next();
          any = true;
        }
      if (!any) return;
    }
  }

  // LANGUAGE, VERSION and CHARACTERISTICS carry nothing the program uses.
  bool SkipCommonStatement() {
    if (IsWord(Peek(), "LANGUAGE")) {
      Next();
      Number();
      ExpectComma();
      Number();
      return true;
    }
    if (IsWord(Peek(), "VERSION") || IsWord(Peek(), "CHARACTERISTICS")) {
      Next();
      Number();
      return true;
    }
    return false;
  }

  void SkipBlock() {
    while (!AtBegin()) {
      if (Peek().kind == Tk::End) Fail(Peek(), "BEGIN expected at end of file");
      Next();
    }
    Next();
    int depth = 1;
    while (depth > 0) {
      if (Peek().kind == Tk::End) Fail(Peek(), "END expected at end of file");
      if (AtBegin()) ++depth;
      if (AtEnd()) --depth;
      Next();
    }
  }

  // ---- text conversions ----

  std::string Gbk(const Token& at, const std::string& utf8) {
    std::string g = Utf8ToGbk(std::string_view(utf8));
    if (GbkToUtf8(std::string_view(g)) != utf8) Fail(at, "text holds a character that GBK cannot hold or is not UTF-8");
    return g;
  }
  std::u16string Utf16(const Token& at, const std::string& utf8) {
    std::u16string w;
    for (size_t i = 0; i < utf8.size();) {
      unsigned char c = (unsigned char)utf8[i];
      uint32_t cp;
      int len;
      if (c < 0x80) { cp = c; len = 1; }
      else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
      else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
      else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
      else Fail(at, "text is not UTF-8");
      if (i + size_t(len) > utf8.size()) Fail(at, "text is not UTF-8");
      for (int k = 1; k < len; ++k) {
        unsigned char d = (unsigned char)utf8[i + size_t(k)];
        if ((d & 0xC0) != 0x80) Fail(at, "text is not UTF-8");
        cp = (cp << 6) | (d & 0x3F);
      }
      i += size_t(len);
      if (cp >= 0x10000) {
        cp -= 0x10000;
        w += char16_t(0xD800 + (cp >> 10));
        w += char16_t(0xDC00 + (cp & 0x3FF));
      } else {
        w += char16_t(cp);
      }
    }
    return w;
  }

  // ---- byte output ----

  struct Bytes {
    std::vector<uint8_t> v;
    void W8(uint32_t x) { v.push_back(uint8_t(x)); }
    void W16(uint32_t x) { W8(x & 0xFF); W8((x >> 8) & 0xFF); }
    void W32(uint32_t x) { W16(x & 0xFFFF); W16(x >> 16); }
    void Str16(const std::u16string& s) {
      for (char16_t c : s) W16(c);
      W16(0);
    }
    void Align4() {
      while (v.size() % 4) W8(0);
    }
  };

  void Add(uint16_t type, const ResId& name, std::vector<uint8_t> data, const Token& at) {
    Add(ResId::Id(type), name, std::move(data), at);
  }
  void Add(const ResId& type, const ResId& name, std::vector<uint8_t> data, const Token& at) {
    if (out.Find(type, name)) Fail(at, "duplicate resource " + (name.isName ? name.name : std::to_string(name.id)));
    out.resources.push_back({type, name, std::move(data)});
  }

  std::string FilePath(const std::string& rel) {
    if (!rel.empty() && rel[0] == '/') return rel;
    for (const std::string& dir : imageDirs_) {
      std::string p = dir + "/" + rel;
      if (FILE* f = std::fopen(p.c_str(), "rb")) {
        std::fclose(f);
        return p;
      }
    }
    return baseDir_ + "/" + rel;
  }
  std::vector<uint8_t> ReadBinary(const Token& at, const std::string& rel) {
    bool ok = false;
    std::string path = FilePath(rel);
    std::string s = ReadFileBytes(path, &ok);
    if (!ok) Fail(at, "cannot open file " + rel);
    out.files.push_back(path);
    return std::vector<uint8_t>(s.begin(), s.end());
  }
  Rgba Png(const Token& at, const std::string& rel) {
    std::string path = FilePath(rel);
    try {
      Rgba img = ReadPng(path);
      out.files.push_back(path);
      return img;
    } catch (const std::runtime_error& e) {
      Fail(at, e.what());
    }
  }

  // ---- the script ----

  void Parse() {
    while (Peek().kind != Tk::End) {
      if (IsWord(Peek(), "STRINGTABLE")) {
        Next();
        StringTable();
        continue;
      }
      if (IsWord(Peek(), "LANGUAGE")) {
        SkipCommonStatement();
        continue;
      }
      const Token at = Peek();
      ResId name = NameOrId();
      const Token typeTok = Peek();
      if (typeTok.kind == Tk::End) Fail(typeTok, "resource type expected at end of file");
      std::string type = typeTok.kind == Tk::Ident ? Upper(typeTok.text) : "";
      if (type == "MENU" || type == "MENUEX") {
        Next();
        Menu(at, name, type == "MENUEX");
      } else if (type == "ACCELERATORS") {
        Next();
        Accelerators(at, name);
      } else if (type == "DIALOG" || type == "DIALOGEX") {
        Next();
        Dialog(at, name, type == "DIALOGEX");
      } else if (type == "DLGINIT") {
        Next();
        DlgInit(at, name);
      } else if (type == "TOOLBAR") {
        Next();
        Toolbar(at, name);
      } else if (type == "BITMAP") {
        Next();
        Bitmap(at, name);
      } else if (type == "CURSOR") {
        Next();
        Cursor(at, name);
      } else if (type == "ICON") {
        Next();
        Icon(at, name);
      } else if (type == "VERSIONINFO" || type == "TEXTINCLUDE" || type == "DESIGNINFO" || type == "MANIFEST") {
        Next();
        if (type == "MANIFEST") {
          SkipMemoryOptions();
          if (Peek().kind == Tk::String) Next(); else SkipBlock();
        } else {
          SkipBlock();
        }
      } else if (typeTok.kind == Tk::Ident || typeTok.kind == Tk::Number || typeTok.kind == Tk::String) {
        ResId rt = type == "RCDATA" ? (Next(), ResId::Id(kRtRcdata)) : NameOrId();
        Custom(at, name, rt);
      } else {
        Fail(typeTok, "resource type expected" + Found());
      }
    }
  }

  void StringTable() {
    SkipMemoryOptions();
    while (SkipCommonStatement()) {
    }
    ExpectBegin();
    std::map<uint16_t, std::vector<std::pair<int, std::string>>> blocks;
    while (!AtEnd()) {
      if (Peek().kind == Tk::End) Fail(Peek(), "END expected at end of file");
      const Token at = Peek();
      uint32_t id = Number();
      if (id > 0xFFFF) Fail(at, "string id does not fit in 16 bits");
      SkipComma();
      const Token st = Peek();
      std::string text = ExpectString();
      if (!stringIds_.insert(id).second) Fail(at, "duplicate string id " + std::to_string(id));
      std::string g = Gbk(st, text);
      if (g.size() > 0xFFFF) Fail(st, "string too long");
      if (g.find('\0') != std::string::npos) Fail(st, "string holds a NUL character");
      out.strings.push_back({id, g});
    }
    Next();
  }

  // RT_STRING blocks of 16 strings (block id = string id / 16 + 1), one entry per string:
  // a 16-bit byte count and that many GBK bytes. Built once all tables have been read.
 public:
  void BuildStringBlocks() {
    std::map<uint32_t, std::vector<const StringItem*>> blocks;
    for (const StringItem& s : out.strings) blocks[s.id / 16 + 1].push_back(&s);
    for (auto& [block, items] : blocks) {
      Bytes b;
      for (uint32_t k = 0; k < 16; ++k) {
        const StringItem* found = nullptr;
        for (const StringItem* s : items)
          if (s->id == (block - 1) * 16 + k) found = s;
        if (!found) {
          b.W16(0);
          continue;
        }
        b.W16(uint32_t(found->gbk.size()));
        for (char c : found->gbk) b.W8(uint8_t(c));
      }
      out.resources.push_back({ResId::Id(kRtString), ResId::Id(uint16_t(block)), std::move(b.v)});
    }
  }

 private:
  // ---- menus ----

  struct MenuItem {
    bool popup = false;
    std::u16string text;
    uint32_t id = 0, type = 0, state = 0, help = 0;
    uint16_t flags = 0;  // MENU: MF_ flags
    std::vector<MenuItem> children;
  };

  std::vector<MenuItem> MenuItems(bool ex, int depth) {
    if (depth > 16) Fail(Peek(), "menus nested too deeply");
    ExpectBegin();
    std::vector<MenuItem> items;
    while (!AtEnd()) {
      const Token at = Peek();
      MenuItem m;
      if (IsWord(at, "MENUITEM")) {
        Next();
        if (IsWord(Peek(), "SEPARATOR")) {
          Next();
          if (ex) m.type = 0x800;  // MFT_SEPARATOR
        } else {
          const Token tt = Peek();
          m.text = Utf16(tt, ExpectString());
          if (ex) {
            ExOptions(m, false);
          } else {
            ExpectComma();
            m.id = Word16("menu command id");
            m.flags = MenuFlags();
          }
        }
      } else if (IsWord(at, "POPUP")) {
        Next();
        const Token tt = Peek();
        m.popup = true;
        m.text = Utf16(tt, ExpectString());
        if (ex) ExOptions(m, true);
        else m.flags = uint16_t(MenuFlags() | 0x10);  // MF_POPUP
        m.children = MenuItems(ex, depth + 1);
      } else {
        Fail(at, "MENUITEM or POPUP expected" + Found());
      }
      items.push_back(std::move(m));
    }
    Next();
    return items;
  }

  uint16_t MenuFlags() {
    uint16_t f = 0;
    for (;;) {
      SkipComma();
      const Token& t = Peek();
      if (IsWord(t, "GRAYED")) f |= 0x01;
      else if (IsWord(t, "INACTIVE")) f |= 0x02;
      else if (IsWord(t, "CHECKED")) f |= 0x08;
      else if (IsWord(t, "MENUBARBREAK")) f |= 0x20;
      else if (IsWord(t, "MENUBREAK")) f |= 0x40;
      else if (IsWord(t, "HELP")) f |= 0x4000;
      else return f;
      Next();
    }
  }

  // MENUEX items: "text" [, id [, type [, state [, helpID (popups)]]]]; empty fields are 0.
  void ExOptions(MenuItem& m, bool popup) {
    uint32_t* fields[4] = {&m.id, &m.type, &m.state, &m.help};
    int count = popup ? 4 : 3;
    for (int k = 0; k < count; ++k) {
      if (!SkipComma()) return;
      if (IsPunct(Peek(), ",")) continue;
      *fields[k] = Number();
    }
  }

  void WriteMenu(Bytes& b, const std::vector<MenuItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
      const MenuItem& m = items[i];
      uint16_t f = m.flags;
      if (i + 1 == items.size()) f |= 0x80;  // MF_END
      b.W16(f);
      if (!m.popup) b.W16(m.id);
      b.Str16(m.text);
      if (m.popup) WriteMenu(b, m.children);
    }
  }
  void WriteMenuEx(Bytes& b, const std::vector<MenuItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
      const MenuItem& m = items[i];
      b.W32(m.type);
      b.W32(m.state);
      b.W32(m.id);
      b.W16((i + 1 == items.size() ? 0x80 : 0) | (m.popup ? 0x01 : 0));
      b.Str16(m.text);
      b.Align4();
      if (m.popup) {
        b.W32(m.help);
        WriteMenuEx(b, m.children);
      }
    }
  }

  void Menu(const Token& at, const ResId& name, bool ex) {
    SkipMemoryOptions();
    while (SkipCommonStatement()) {
    }
    std::vector<MenuItem> items = MenuItems(ex, 0);
    Bytes b;
    if (ex) {
      b.W16(1);  // version
      b.W16(4);  // offset of the items after this field
      b.W32(0);  // help id
      WriteMenuEx(b, items);
    } else {
      b.W16(0);
      b.W16(0);
      WriteMenu(b, items);
    }
    Add(kRtMenu, name, std::move(b.v), at);
  }

  // ---- accelerators ----

  void Accelerators(const Token& at, const ResId& name) {
    SkipMemoryOptions();
    while (SkipCommonStatement()) {
    }
    ExpectBegin();
    Bytes b;
    size_t count = 0;
    while (!AtEnd()) {
      const Token ev = Peek();
      if (ev.kind == Tk::End) Fail(ev, "END expected at end of file");
      uint32_t key = 0;
      bool isString = ev.kind == Tk::String;
      std::string keyText;
      if (isString) {
        keyText = Next().text;
      } else {
        key = Number();
      }
      ExpectComma();
      uint16_t id = Word16("command id");
      bool virtKey = false, ascii = false;
      uint16_t flags = 0;
      for (;;) {
        bool comma = SkipComma();
        const Token& t = Peek();
        if (IsWord(t, "VIRTKEY")) virtKey = true;
        else if (IsWord(t, "ASCII")) ascii = true;
        else if (IsWord(t, "NOINVERT")) flags |= 0x02;
        else if (IsWord(t, "SHIFT")) flags |= 0x04;
        else if (IsWord(t, "CONTROL")) flags |= 0x08;
        else if (IsWord(t, "ALT")) flags |= 0x10;
        else {
          if (comma) Fail(t, "accelerator option expected" + Found());
          break;
        }
        Next();
      }
      if (virtKey && ascii) Fail(ev, "an accelerator cannot be both ASCII and VIRTKEY");
      if (!virtKey && (flags & 0x0C)) Fail(ev, "SHIFT and CONTROL need VIRTKEY");
      if (isString) {
        if (keyText.size() == 2 && keyText[0] == '^') {
          char c = char(toupper((unsigned char)keyText[1]));
          if (c < '@' || c > '_') Fail(ev, "bad control character \"" + keyText + "\"");
          if (virtKey) Fail(ev, "\"^\" keys cannot be VIRTKEY");
          key = uint32_t(c - '@');
        } else if (keyText.size() == 1) {
          key = (unsigned char)keyText[0];
          if (virtKey) key = uint32_t(toupper(int(key)));
        } else {
          Fail(ev, "accelerator key must be one character or \"^X\"");
        }
      }
      if (key > 0xFFFF) Fail(ev, "key does not fit in 16 bits");
      if (virtKey) flags |= 0x01;
      b.W16(flags);
      b.W16(key);
      b.W16(id);
      b.W16(0);
      ++count;
    }
    Next();
    if (count) b.v[(count - 1) * 8] |= 0x80;  // last entry
    Add(kRtAccelerator, name, std::move(b.v), at);
  }

  // ---- dialogs ----

  struct Control {
    uint32_t style = 0, exStyle = 0, help = 0, id = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    bool classAtom = true;
    uint16_t atom = 0;
    std::u16string className;
    bool textOrdinal = false;
    uint16_t textId = 0;
    std::u16string text;
  };

  static bool ClassAtom(const std::string& name, uint16_t* atom) {
    static const struct { const char* n; uint16_t a; } kAtoms[] = {
        {"BUTTON", 0x80}, {"EDIT", 0x81}, {"STATIC", 0x82}, {"LISTBOX", 0x83}, {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85}};
    for (auto& k : kAtoms)
      if (Upper(name) == k.n) {
        *atom = k.a;
        return true;
      }
    return false;
  }

  // Text of a control: a string, or a number / name that stands for a resource id.
  void ControlText(Control& c) {
    const Token t = Peek();
    if (t.kind == Tk::String) {
      c.text = Utf16(t, Next().text);
    } else if (t.kind == Tk::Ident && !LookupName(t.text)) {
      c.text = Utf16(t, Next().text);  // a named icon
    } else {
      c.textOrdinal = true;
      c.textId = Word16("control text id");
    }
  }

  void Rect(Control& c, bool sizeOptional) {
    c.x = Coord();
    ExpectComma();
    c.y = Coord();
    if (sizeOptional && !IsPunct(Peek(), ",")) return;
    ExpectComma();
    c.cx = Coord();
    ExpectComma();
    c.cy = Coord();
  }

  // [, style [, exstyle [, helpID]]]
  void TrailingStyles(Control& c, bool ex) {
    if (!SkipComma()) return;
    c.style = Style(c.style);
    if (!SkipComma()) return;
    c.exStyle = Number();
    if (ex && SkipComma()) c.help = Number();
  }

  Control ParseControl(bool ex) {
    const Token kw = Next();
    const std::string k = Upper(kw.text);
    Control c;
    c.style = kWsChild | kWsVisible;
    struct Std { const char* name; uint16_t atom; uint32_t style; bool text; };
    static const Std kStd[] = {
        {"LTEXT", 0x82, 0x0 | kWsGroup, true},          {"RTEXT", 0x82, 0x2 | kWsGroup, true},
        {"CTEXT", 0x82, 0x1 | kWsGroup, true},          {"PUSHBUTTON", 0x80, 0x0 | kWsTabStop, true},
        {"DEFPUSHBUTTON", 0x80, 0x1 | kWsTabStop, true}, {"GROUPBOX", 0x80, 0x7, true},
        {"CHECKBOX", 0x80, 0x2 | kWsTabStop, true},     {"AUTOCHECKBOX", 0x80, 0x3 | kWsTabStop, true},
        {"RADIOBUTTON", 0x80, 0x4 | kWsTabStop, true},  {"AUTORADIOBUTTON", 0x80, 0x9 | kWsTabStop, true},
        {"STATE3", 0x80, 0x5 | kWsTabStop, true},       {"AUTO3STATE", 0x80, 0x6 | kWsTabStop, true},
        {"PUSHBOX", 0x80, 0xA | kWsTabStop, true},
        {"EDITTEXT", 0x81, 0x0 | kWsBorder | kWsTabStop, false}, {"COMBOBOX", 0x85, 0x1 | kWsTabStop, false},
        {"LISTBOX", 0x83, 0x1 | kWsBorder, false},      {"SCROLLBAR", 0x84, 0x0, false},
    };
    if (k == "CONTROL") {
      ControlText(c);
      ExpectComma();
      c.id = Number();
      ExpectComma();
      const Token ct = Peek();
      if (ct.kind == Tk::String || (ct.kind == Tk::Ident && !LookupName(ct.text))) {
        std::string cls = Next().text;
        if (!ClassAtom(cls, &c.atom)) {
          c.classAtom = false;
          c.className = Utf16(ct, cls);
        }
      } else {
        c.atom = Word16("class atom");
      }
      ExpectComma();
      c.style = Style(c.style);
      ExpectComma();
      Rect(c, false);
      if (SkipComma()) {
        c.exStyle = Number();
        if (ex && SkipComma()) c.help = Number();
      }
      return c;
    }
    if (k == "ICON") {
      c.atom = 0x82;
      c.style |= 0x3;  // SS_ICON
      ControlText(c);
      ExpectComma();
      c.id = Number();
      ExpectComma();
      Rect(c, true);
      TrailingStyles(c, ex);
      return c;
    }
    for (const Std& s : kStd) {
      if (k != s.name) continue;
      // A combo box's kind (simple, drop-down, drop-down list) is one value in its two low
      // style bits: a kind named in the statement replaces the simple default instead of being
      // added to it (CBS_DROPDOWN | CBS_SIMPLE would make a drop-down list).
      const bool bCombo = s.atom == 0x85;
      c.atom = s.atom;
      c.style |= bCombo ? s.style & ~0x3u : s.style;
      if (s.text) {
        ControlText(c);
        ExpectComma();
      }
      c.id = Number();
      ExpectComma();
      Rect(c, false);
      TrailingStyles(c, ex);
      if (bCombo && (c.style & 0x3u) == 0) c.style |= s.style & 0x3u;
      return c;
    }
    Fail(kw, "control statement expected before '" + kw.text + "'");
  }

  void WriteNameOrOrdinal(Bytes& b, bool ordinal, uint16_t id, const std::u16string& s) {
    if (ordinal) {
      b.W16(0xFFFF);
      b.W16(id);
    } else {
      b.Str16(s);
    }
  }

  void Dialog(const Token& at, const ResId& name, bool ex) {
    SkipMemoryOptions();
    int16_t x = Coord();
    ExpectComma();
    int16_t y = Coord();
    ExpectComma();
    int16_t cx = Coord();
    ExpectComma();
    int16_t cy = Coord();
    uint32_t help = 0;
    if (ex && SkipComma()) help = Number();
    uint32_t style = kWsPopup | kWsBorder | kWsSysMenu, exStyle = 0;
    bool caption = false, font = false;
    std::u16string captionText, fontFace, className, menuName;
    uint16_t pointSize = 0, weight = 0, classId = 0, menuId = 0;
    uint8_t italic = 0, charset = 1;
    bool classOrdinal = false, menuOrdinal = false, hasClass = false, hasMenu = false;
    for (;;) {
      const Token t = Peek();
      if (IsWord(t, "STYLE")) {
        Next();
        style = Style(0);
      } else if (IsWord(t, "EXSTYLE")) {
        Next();
        exStyle = Number();
      } else if (IsWord(t, "CAPTION")) {
        Next();
        caption = true;
        const Token s = Peek();
        captionText = Utf16(s, ExpectString());
      } else if (IsWord(t, "FONT")) {
        Next();
        font = true;
        pointSize = Word16("font size");
        ExpectComma();
        const Token s = Peek();
        fontFace = Utf16(s, ExpectString());
        if (ex && SkipComma()) {
          weight = Word16("font weight");
          if (SkipComma()) {
            italic = uint8_t(Number());
            if (SkipComma()) charset = uint8_t(Number());
          }
        }
      } else if (IsWord(t, "MENU")) {
        Next();
        hasMenu = true;
        ResId m = NameOrId();
        menuOrdinal = !m.isName;
        menuId = m.id;
        menuName = Utf16(t, m.name);
      } else if (IsWord(t, "CLASS")) {
        Next();
        hasClass = true;
        if (Peek().kind == Tk::String) {  // a class name keeps its case
          className = Utf16(Peek(), Next().text);
        } else {
          ResId c = NameOrId();
          classOrdinal = !c.isName;
          classId = c.id;
          className = Utf16(t, c.name);
        }
      } else if (!SkipCommonStatement()) {
        break;
      }
    }
    if (caption) style |= kWsCaption;
    if (font) style |= kDsSetFont;
    ExpectBegin();
    std::vector<Control> controls;
    while (!AtEnd()) {
      if (Peek().kind != Tk::Ident) Fail(Peek(), "control statement expected" + Found());
      controls.push_back(ParseControl(ex));
    }
    Next();
    if (controls.size() > 0xFFFF) Fail(at, "too many controls");
    Bytes b;
    if (ex) {
      b.W16(1);
      b.W16(0xFFFF);
      b.W32(help);
      b.W32(exStyle);
      b.W32(style);
    } else {
      b.W32(style);
      b.W32(exStyle);
    }
    b.W16(uint32_t(controls.size()));
    b.W16(uint16_t(x));
    b.W16(uint16_t(y));
    b.W16(uint16_t(cx));
    b.W16(uint16_t(cy));
    if (hasMenu) WriteNameOrOrdinal(b, menuOrdinal, menuId, menuName); else b.W16(0);
    if (hasClass) WriteNameOrOrdinal(b, classOrdinal, classId, className); else b.W16(0);
    b.Str16(captionText);
    if (font) {
      b.W16(pointSize);
      if (ex) {
        b.W16(weight);
        b.W8(italic);
        b.W8(charset);
      }
      b.Str16(fontFace);
    }
    for (const Control& c : controls) {
      b.Align4();
      if (ex) {
        b.W32(c.help);
        b.W32(c.exStyle);
        b.W32(c.style);
      } else {
        b.W32(c.style);
        b.W32(c.exStyle);
      }
      b.W16(uint16_t(c.x));
      b.W16(uint16_t(c.y));
      b.W16(uint16_t(c.cx));
      b.W16(uint16_t(c.cy));
      if (ex) b.W32(c.id); else b.W16(c.id & 0xFFFF);
      WriteNameOrOrdinal(b, c.classAtom, c.atom, c.className);
      WriteNameOrOrdinal(b, c.textOrdinal, c.textId, c.text);
      b.W16(0);  // no creation data
    }
    Add(kRtDialog, name, std::move(b.v), at);
  }

  // Dialog initialisation data: entries "control, message, "text"" (the compiler adds the
  // length and the NUL), or the raw form "control, message, length, 0, data..."; a 0 ends it.
  void DlgInit(const Token& at, const ResId& name) {
    SkipMemoryOptions();
    ExpectBegin();
    Bytes b;
    bool ended = false;
    while (!AtEnd()) {
      const Token t = Peek();
      if (ended) Fail(t, "data after the closing 0 of DLGINIT");
      uint32_t ctl = Number();
      SkipComma();
      if (ctl == 0) {
        ended = true;
        continue;
      }
      uint16_t msg = Word16("message");
      SkipComma();
      b.W16(ctl);
      b.W16(msg);
      if (Peek().kind == Tk::String) {
        const Token st = Peek();
        std::string g = Gbk(st, Next().text);
        b.W32(uint32_t(g.size() + 1));
        for (char c : g) b.W8(uint8_t(c));
        b.W8(0);
        SkipComma();
        continue;
      }
      uint32_t len = Number();
      SkipComma();
      uint32_t high = Number();
      SkipComma();
      b.W32(len | (high << 16));
      size_t start = b.v.size();
      while (b.v.size() - start < len) {
        if (AtEnd() || Peek().kind == Tk::End) Fail(t, "DLGINIT entry shorter than its length");
        RawItem(b);
        SkipComma();
      }
      if (b.v.size() - start != len) Fail(t, "DLGINIT entry longer than its length");
    }
    Next();
    b.W16(0);
    Add(kRtDlgInit, name, std::move(b.v), at);
  }

  // One item of inline data: a string's GBK bytes (no terminator), a number as 16 bits, or
  // with an L suffix as 32 bits.
  void RawItem(Bytes& b) {
    const Token t = Peek();
    if (t.kind == Tk::String) {
      for (char c : Gbk(t, Next().text)) b.W8(uint8_t(c));
      return;
    }
    bool isLong = t.kind == Tk::Number && t.isLong;
    uint32_t v = Number();
    if (isLong) b.W32(v); else b.W16(v);
  }

  // ---- toolbars, images and raw data ----

  void Toolbar(const Token& at, const ResId& name) {
    SkipMemoryOptions();
    uint16_t w = Word16("button width");
    ExpectComma();
    uint16_t h = Word16("button height");
    ExpectBegin();
    std::vector<uint16_t> ids;
    while (!AtEnd()) {
      const Token t = Peek();
      if (IsWord(t, "BUTTON")) {
        Next();
        ids.push_back(Word16("button id"));
      } else if (IsWord(t, "SEPARATOR")) {
        Next();
        ids.push_back(0);
      } else {
        Fail(t, "BUTTON or SEPARATOR expected" + Found());
      }
    }
    Next();
    Bytes b;
    b.W16(1);
    b.W16(w);
    b.W16(h);
    b.W16(uint32_t(ids.size()));
    for (uint16_t id : ids) b.W16(id);
    Add(kRtToolbar, name, std::move(b.v), at);
  }

  // The bit depth of a bitmap comes from its file name: "name.1bpp.png", "name.4bpp.png",
  // "name.24bpp.png", "name.32bpp.png". Without one: 32 bits when the picture has any
  // transparency, else 24.
  static int DepthFromName(const std::string& file) {
    static const struct { const char* s; int bpp; } kTags[] = {
        {".1BPP.PNG", 1}, {".4BPP.PNG", 4}, {".24BPP.PNG", 24}, {".32BPP.PNG", 32}};
    std::string u = Upper(file);
    for (auto& t : kTags) {
      size_t n = strlen(t.s);
      if (u.size() >= n && u.compare(u.size() - n, n, t.s) == 0) return t.bpp;
    }
    return 0;
  }

  void Bitmap(const Token& at, const ResId& name) {
    SkipMemoryOptions();
    const Token ft = Peek();
    std::string file = ExpectString();
    std::string u = Upper(file);
    if (u.size() > 4 && u.compare(u.size() - 4, 4, ".BMP") == 0) {
      std::vector<uint8_t> bytes = ReadBinary(ft, file);
      if (bytes.size() < 14 + 40 || bytes[0] != 'B' || bytes[1] != 'M') Fail(ft, "not a BMP file: " + file);
      Add(kRtBitmap, name, std::vector<uint8_t>(bytes.begin() + 14, bytes.end()), at);
      return;
    }
    Rgba img = Png(ft, file);
    int bpp = DepthFromName(file);
    if (!bpp) {
      bpp = 24;
      for (size_t i = 3; i < img.px.size(); i += 4)
        if (img.px[i] != 255) bpp = 32;
    }
    Add(kRtBitmap, name, MakePackedDib(img, bpp), at);
  }

  // CURSOR "file.png" [HOTSPOT x, y]: one 32-bit image with its hotspot, and the group.
  void Cursor(const Token& at, const ResId& name) {
    SkipMemoryOptions();
    const Token ft = Peek();
    std::string file = ExpectString();
    uint16_t hx = 0, hy = 0;
    if (IsWord(Peek(), "HOTSPOT")) {
      Next();
      hx = Word16("hotspot x");
      ExpectComma();
      hy = Word16("hotspot y");
    }
    Rgba img = Png(ft, file);
    if (hx >= img.width || hy >= img.height) Fail(ft, "hotspot outside the cursor image");
    Bytes cur;
    cur.W16(hx);
    cur.W16(hy);
    std::vector<uint8_t> image = MakeIconImage(img);
    cur.v.insert(cur.v.end(), image.begin(), image.end());
    uint16_t imageId = nextImageId_++;
    Bytes grp;
    grp.W16(0);
    grp.W16(2);  // cursor
    grp.W16(1);
    grp.W16(uint32_t(img.width));
    grp.W16(uint32_t(img.height * 2));
    grp.W16(1);
    grp.W16(32);
    grp.W32(uint32_t(cur.v.size()));
    grp.W16(imageId);
    Add(kRtCursor, ResId::Id(imageId), std::move(cur.v), at);
    Add(kRtGroupCursor, name, std::move(grp.v), at);
  }

  // ICON "file.png" [, "file2.png" ...]: one 32-bit image per file (one per size), and the group.
  void Icon(const Token& at, const ResId& name) {
    SkipMemoryOptions();
    std::vector<std::pair<Rgba, uint16_t>> images;
    do {
      const Token ft = Peek();
      Rgba img = Png(ft, ExpectString());
      if (img.width > 256 || img.height > 256) Fail(ft, "icons are at most 256 pixels wide and high");
      images.emplace_back(std::move(img), nextImageId_++);
    } while (SkipComma());
    Bytes grp;
    grp.W16(0);
    grp.W16(1);  // icon
    grp.W16(uint32_t(images.size()));
    for (auto& [img, id] : images) {
      std::vector<uint8_t> data = MakeIconImage(img);
      grp.W8(img.width == 256 ? 0 : uint32_t(img.width));
      grp.W8(img.height == 256 ? 0 : uint32_t(img.height));
      grp.W8(0);
      grp.W8(0);
      grp.W16(1);
      grp.W16(32);
      grp.W32(uint32_t(data.size()));
      grp.W16(id);
      Add(kRtIcon, ResId::Id(id), std::move(data), at);
    }
    Add(kRtGroupIcon, name, std::move(grp.v), at);
  }

  // RCDATA, PNG and other types: a file's bytes, or inline data between BEGIN and END.
  void Custom(const Token& at, const ResId& name, const ResId& type) {
    SkipMemoryOptions();
    while (SkipCommonStatement()) {
    }
    if (Peek().kind == Tk::String) {
      const Token ft = Peek();
      Add(type, name, ReadBinary(ft, Next().text), at);
      return;
    }
    ExpectBegin();
    Bytes b;
    while (!AtEnd()) {
      if (Peek().kind == Tk::End) Fail(Peek(), "END expected at end of file");
      RawItem(b);
      SkipComma();
    }
    Next();
    Add(type, name, std::move(b.v), at);
  }
};

// ---- the generated source ----

void Literal(std::string& s, const uint8_t* p, size_t n) {
  s += "\n    \"";
  size_t col = 0;
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = p[i];
    if (col >= 96) {
      s += "\"\n    \"";
      col = 0;
    }
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
      s += char(c);
      ++col;
    } else {
      char buf[8];
      snprintf(buf, sizeof buf, "\\%03o", c);
      s += buf;
      col += 4;
    }
  }
  s += "\"";
}

std::string NameLiteral(const ResId& r) {
  if (!r.isName) return "nullptr";
  std::string s;
  Literal(s, reinterpret_cast<const uint8_t*>(r.name.data()), r.name.size());
  return s;
}

}  // namespace

Output CompileText(const std::string& text, const std::string& fileName, const std::string& baseDir,
                   const std::vector<std::string>& imageDirs) {
  Compiler c;
  c.SetImageDirs(imageDirs);
  c.Run(text, fileName, baseDir);
  c.BuildStringBlocks();
  return std::move(c.out);
}

Output CompileFile(const std::string& path, const std::vector<std::string>& imageDirs) {
  bool ok = false;
  std::string text = ReadFileBytes(path, &ok);
  if (!ok) throw Error(path, 0, "cannot open the script");
  return CompileText(text, path, DirOf(path), imageDirs);
}

std::string GenerateSource(const Output& out) {
  std::string s;
  s += "// Generated by the resource compiler; do not edit.\n";
  s += "#include \"platform/core/resource.h\"\n#include \"platform/core/strings_table.h\"\n\nnamespace {\n\n";
  for (size_t i = 0; i < out.resources.size(); ++i) {
    const Resource& r = out.resources[i];
    s += "alignas(4) const char kRes" + std::to_string(i) + "[] =";
    Literal(s, r.data.data(), r.data.size());
    s += ";\n";
  }
  s += "\nconst ResourceEntry kResources[] = {\n";
  for (size_t i = 0; i < out.resources.size(); ++i) {
    const Resource& r = out.resources[i];
    s += "  {" + std::to_string(r.type.id) + ", " + NameLiteral(r.type) + ", " + std::to_string(r.name.id) + ", " +
         NameLiteral(r.name) + ", kRes" + std::to_string(i) + ", " + std::to_string(r.data.size()) + "},\n";
  }
  if (out.resources.empty()) s += "  {0, nullptr, 0, nullptr, nullptr, 0},\n";
  s += "};\n\nconst StringTableEntry kStrings[] = {\n";
  for (const StringItem& st : out.strings) {
    s += "  {" + std::to_string(st.id) + ",";
    Literal(s, reinterpret_cast<const uint8_t*>(st.gbk.data()), st.gbk.size());
    s += "},\n";
  }
  if (out.strings.empty()) s += "  {0, nullptr},\n";
  s += "};\n\n";
  s += "// Registered before main: the library is linked whole, so this runs in every program.\n";
  s += "struct Register {\n  Register() {\n";
  s += "    AfxRegisterResources(kResources, " + std::to_string(out.resources.size()) + ");\n";
  s += "    AfxSetStringTable(kStrings, " + std::to_string(out.strings.size()) + ");\n";
  s += "  }\n} g_register;\n\n}  // namespace\n";
  return s;
}

}  // namespace rc
