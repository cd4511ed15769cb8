// qt-metaobject-scan: finds the public meta-objects of Qt modules in Qt's installed headers and
// writes a C++ source that lists their staticMetaObject, so the Qt library follows the Qt that
// Kaleidex is built against without a hand-kept list.
//
//   qt-metaobject-scan OUT.cpp HEADER_ROOT MODULE...
//
// A meta-object is listed when a header directly in HEADER_ROOT/MODULE (not its private/ or
// qpa/ folders, which hold private and platform-plugin classes) declares a class, struct or
// namespace that carries Q_OBJECT, Q_GADGET, Q_GADGET_EXPORT, Q_NAMESPACE or
// Q_NAMESPACE_EXPORT, and the library exports its meta-object: the class is declared with an
// export macro (Q_..._EXPORT) or nested in one that is, or the macro names the export. Other
// meta-objects are hidden inside the library and cannot be linked against. Names in a
// QtPrivate namespace or ending in "Private" are private and left out.
//
// The headers are read the way the compiler of this build reads them, well enough to follow
// declarations: comments and literals are skipped, and of a preprocessor conditional only the
// first branch counts, except that a branch for the documentation tools (Q_QDOC, Q_CLANG_QDOC)
// or "#if 0" never counts. Two listed names that are equal ignoring case are an error.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Found {
  std::string Module;
  std::string Header;  // "QtCore/qobject.h"
  std::string Name;    // qualified: "QSizePolicy", "Qt", "QExported::Nested"
  std::string Kind;    // "Object", "Gadget" or "Namespace"
};

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether a conditional's expression is one of the documentation tools' or constantly false.
bool NeverTaken(const std::string& directive, const std::string& expression) {
  const bool qdoc = expression.find("Q_QDOC") != std::string::npos || expression.find("Q_CLANG_QDOC") != std::string::npos;
  if (directive == "ifndef") return false;
  if (qdoc && expression.find('!') == std::string::npos) return true;
  std::string trimmed;
  for (char c : expression)
    if (!std::isspace(static_cast<unsigned char>(c))) trimmed += c;
  return trimmed == "0";
}

// The header with comments, literals and untaken preprocessor branches blanked out, and every
// preprocessor line removed.
std::string Preprocess(const std::string& text) {
  // Join continued lines first.
  std::string joined;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    joined += text[i];
  }
  // Strip comments and literals.
  std::string code;
  for (std::size_t i = 0; i < joined.size(); ++i) {
    const char c = joined[i];
    if (c == '/' && i + 1 < joined.size() && joined[i + 1] == '/') {
      while (i < joined.size() && joined[i] != '\n') ++i;
      code += '\n';
    } else if (c == '/' && i + 1 < joined.size() && joined[i + 1] == '*') {
      i += 2;
      while (i + 1 < joined.size() && !(joined[i] == '*' && joined[i + 1] == '/')) {
        if (joined[i] == '\n') code += '\n';
        ++i;
      }
      ++i;
      code += ' ';
    } else if (c == '"' || c == '\'') {
      // A digit separator (1'000) is no literal.
      if (c == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(joined[i - 1]))) continue;
      ++i;
      while (i < joined.size() && joined[i] != c && joined[i] != '\n') {
        if (joined[i] == '\\') ++i;
        ++i;
      }
      code += ' ';
    } else {
      code += c;
    }
  }
  // Follow the conditionals line by line.
  struct Branch {
    bool Active;   // this branch's lines count
    bool Done;     // a branch of this conditional has been taken
    bool Outer;    // the enclosing lines count
  };
  std::vector<Branch> stack;
  std::string out;
  std::istringstream lines(code);
  std::string line;
  while (std::getline(lines, line)) {
    const auto first = line.find_first_not_of(" \t");
    const bool active = stack.empty() || stack.back().Active;
    if (first != std::string::npos && line[first] == '#') {
      std::istringstream directive(line.substr(first + 1));
      std::string word;
      directive >> word;
      std::string expression;
      std::getline(directive, expression);
      if (word == "if" || word == "ifdef" || word == "ifndef") {
        const bool taken = !NeverTaken(word, expression);
        stack.push_back({active && taken, taken, active});
      } else if ((word == "elif" || word == "else") && !stack.empty()) {
        Branch& b = stack.back();
        // Only the first branch of an ordinary conditional counts; after a documentation-only
        // branch the next one does.
        const bool taken = !b.Done && (word == "else" || !NeverTaken("if", expression));
        b.Active = b.Outer && taken;
        b.Done = b.Done || taken;
      } else if (word == "endif" && !stack.empty()) {
        stack.pop_back();
      }
      out += '\n';
      continue;
    }
    if (active) out += line;
    out += '\n';
  }
  return out;
}

std::vector<std::string> Tokens(const std::string& code) {
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < code.size();) {
    const char c = code[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (IsIdentifierChar(c)) {
      std::size_t j = i;
      while (j < code.size() && IsIdentifierChar(code[j])) ++j;
      tokens.push_back(code.substr(i, j - i));
      i = j;
    } else if (c == ':' && i + 1 < code.size() && code[i + 1] == ':') {
      tokens.push_back("::");
      i += 2;
    } else {
      tokens.push_back(std::string(1, c));
      ++i;
    }
  }
  return tokens;
}

bool IsExportMacro(const std::string& token) {
  return token.size() > 9 && token.starts_with("Q_") && token.ends_with("_EXPORT");
}

struct Scope {
  std::string Name;   // empty: a block that is no class or namespace
  bool Exported = false;
  bool Namespace = false;
};

void ScanHeader(const std::string& module, const fs::path& path, std::vector<Found>& found) {
  const std::vector<std::string> tokens = Tokens(Preprocess(ReadFile(path)));
  std::vector<Scope> scopes;
  // A class or namespace head seen, waiting for its "{".
  Scope pending;
  bool havePending = false;
  const auto qualified = [&] {
    std::string name;
    for (const Scope& s : scopes) {
      if (s.Name.empty()) return std::string();
      if (!name.empty()) name += "::";
      name += s.Name;
    }
    return name;
  };
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t == "class" || t == "struct" || t == "namespace") {
      // "enum class" and "friend class" declare no scope that could hold a meta-object macro
      // of their own; neither do elaborated type names ("class QFoo *p").
      if (i > 0 && (tokens[i - 1] == "enum" || tokens[i - 1] == "friend")) continue;
      pending = Scope{};
      pending.Namespace = t == "namespace";
      havePending = true;
      // Read the head up to "{", ";" or the base list.
      std::size_t j = i + 1;
      for (; j < tokens.size(); ++j) {
        const std::string& h = tokens[j];
        if (h == "{" || h == ";" || h == "(" || h == ")" || h == "," || h == ">" || h == "=" || h == "*" || h == "&") break;
        if (h == ":" && !pending.Namespace) break;
        if (IsExportMacro(h)) {
          pending.Exported = true;
        } else if (h == "final" || h == "alignas") {
        } else if (h == "::") {
          pending.Name += "::";  // namespace A::B
        } else if (IsIdentifierChar(h[0])) {
          if (!pending.Name.empty() && !pending.Name.ends_with("::")) pending.Name.clear();
          pending.Name += h;
        }
      }
      // Skip a base list up to the "{".
      if (j < tokens.size() && tokens[j] == ":") {
        for (; j < tokens.size() && tokens[j] != "{" && tokens[j] != ";"; ++j) {
        }
      }
      if (j < tokens.size() && tokens[j] == "{") {
        i = j - 1;  // the "{" pushes the pending scope
      } else {
        havePending = false;  // a declaration, a use or a parameter: no scope
        i = j - (j < tokens.size() && tokens[j] == ";" ? 0 : 1);
      }
      continue;
    }
    if (t == "{") {
      if (havePending) {
        // Members of an exported class are exported with it.
        if (!scopes.empty() && scopes.back().Exported && !scopes.back().Namespace) pending.Exported = true;
        scopes.push_back(pending);
        havePending = false;
      } else {
        scopes.push_back(Scope{});
      }
      continue;
    }
    if (t == "}") {
      if (!scopes.empty()) scopes.pop_back();
      continue;
    }
    if (t == ";") {
      havePending = false;
      continue;
    }
    const bool plain = t == "Q_OBJECT" || t == "Q_GADGET" || t == "Q_NAMESPACE";
    const bool withExport = t == "Q_GADGET_EXPORT" || t == "Q_NAMESPACE_EXPORT";
    if ((plain || withExport) && !scopes.empty() && !scopes.back().Name.empty()) {
      const bool isNamespaceMacro = t.starts_with("Q_NAMESPACE");
      if (isNamespaceMacro != scopes.back().Namespace) continue;
      bool exported = scopes.back().Exported;
      if (withExport && i + 2 < tokens.size() && tokens[i + 1] == "(" && IsExportMacro(tokens[i + 2])) exported = true;
      const std::string name = qualified();
      if (!exported || name.empty()) continue;
      if (name.find("QtPrivate") != std::string::npos || name.ends_with("Private")) continue;
      const std::string kind = t == "Q_OBJECT" ? "Object" : isNamespaceMacro ? "Namespace" : "Gadget";
      found.push_back({module, module + "/" + path.filename().string(), name, kind});
    }
  }
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: qt-metaobject-scan OUT.cpp HEADER_ROOT MODULE...\n";
    return 2;
  }
  const fs::path out = argv[1];
  const fs::path root = argv[2];
  std::vector<Found> found;
  for (int m = 3; m < argc; ++m) {
    const std::string module = argv[m];
    std::vector<fs::path> headers;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root / module, error))
      if (entry.is_regular_file() && entry.path().extension() == ".h") headers.push_back(entry.path());
    if (error || headers.empty()) {
      std::cerr << "qt-metaobject-scan: no headers in " << (root / module).string() << '\n';
      return 1;
    }
    std::sort(headers.begin(), headers.end());
    for (const fs::path& header : headers) ScanHeader(module, header, found);
  }
  std::map<std::string, std::string> byUpper;
  for (const Found& f : found) {
    const auto [it, fresh] = byUpper.emplace(Upper(f.Name), f.Name);
    if (!fresh) {
      std::cerr << "qt-metaobject-scan: " << f.Name << " and " << it->second << " differ only in case\n";
      return 1;
    }
  }

  std::ostringstream text;
  text << "// Generated by qt-metaobject-scan from Qt's installed headers; do not edit.\n";
  text << "#include \"PublicMetaObjects.h\"\n\n";
  std::set<std::string> included;
  for (const Found& f : found)
    if (included.insert(f.Header).second) text << "#include <" << f.Header << ">\n";
  text << "\nconst std::vector<PublicMetaObject>& PublicMetaObjects() {\n";
  text << "  static const std::vector<PublicMetaObject> list = {\n";
  for (const Found& f : found)
    text << "      {\"" << f.Module << "\", MetaObjectKind::" << f.Kind << ", &" << f.Name << "::staticMetaObject},\n";
  text << "  };\n  return list;\n}\n";

  // Rewrite only on a change, so an unchanged Qt rebuilds nothing.
  const std::string result = text.str();
  if (!fs::exists(out) || ReadFile(out) != result) {
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << result;
    if (!file) {
      std::cerr << "qt-metaobject-scan: cannot write " << out.string() << '\n';
      return 1;
    }
  }
  std::cout << "qt-metaobject-scan: " << found.size() << " meta-objects\n";
  return 0;
}
