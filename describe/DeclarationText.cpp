// SPDX-License-Identifier: MIT
// The text of the declarations: "Name: Type" entries, separated lists and method signatures.
#include "BuilderSteps.h"

#include "TextRules.h"

namespace builder {

namespace {
// Cuts declaration text into trimmed pieces and turns a method type's signature into its kind,
// parameters and result type. Trim, Split and SplitEntry return copies, so their results outlive
// the text they were cut from. The parser works from left to right: Parse drops the trailer, then
// reads the keyword, the parameter list and the result, each step leaving the unread rest to the
// next. A step that meets a malformed part throws through Fail. Parse moves the signature out of
// the parser, so one parser serves one call.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string Trim(std::string_view text) {
  std::size_t first = 0, end = text.size();
  while (first < end && IsBlank(text[first])) ++first;
  while (end > first && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(first, end - first));
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Empty parts are kept: "a;;b" gives three parts and an empty text gives one empty part.
  // ReadGroup relies on this to reject a missing group, which includes an empty "()".
  for (;;) {
    const auto end = text.find(separator, start);
    parts.push_back(Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::pair<std::string, std::string> SplitEntry(std::string_view entry) {
  // The first colon splits, so "A: B: C" gives "A" and "B: C".
  const auto colon = entry.find(':');
  if (colon == std::string_view::npos) return {Trim(entry), {}};
  return {Trim(entry.substr(0, colon)), Trim(entry.substr(colon + 1))};
}

void CheckShortString(std::string_view text, std::string_view what) {
  if (text.size() > kShortStringMax)
    throw TypeInfoError(std::string(what) + " '" + std::string(text.substr(0, 40)) + "...' is longer than " +
                        std::to_string(kShortStringMax) + " characters");
}

namespace {

// The blank after the word is required, or a parameter named "variable" would be read as "var"
// followed by "iable".
bool StartsWithWord(std::string_view text, std::string_view word) {
  return text.size() > word.size() && SameIdentifier(text.substr(0, word.size()), word) &&
         (text[word.size()] == ' ' || text[word.size()] == '\t');
}

// Nothing is asked of the character after the word, since "(" or ":" may follow at once. A run-on
// such as "procedureX" fails later, in ReadResult.
bool ConsumeWord(std::string_view& text, std::string_view word) {
  if (text.size() < word.size() || !SameIdentifier(text.substr(0, word.size()), word)) return false;
  text.remove_prefix(word.size());
  return true;
}

// "procedure(Sender: TObject; var Key: Word)", "function(...): Boolean", with or without
// "of object" and a closing semicolon.
class SignatureParser {
 public:
  SignatureParser(std::string_view typeName, std::string_view signature)
      : typeName_(typeName), text_(Trim(signature)) {}

  MethodSignature Parse() {
    DropTrailer();
    std::string_view rest = text_;
    if (ConsumeWord(rest, "procedure"))
      signature_.Kind = mkProcedure;
    else if (ConsumeWord(rest, "function"))
      signature_.Kind = mkFunction;
    else
      Fail();
    // `rest` views `tail` from here on, so `tail` has to live until ReadResult is done.
    const std::string tail = Trim(rest);
    rest = tail;
    if (!rest.empty() && rest.front() == '(') ReadParameters(rest);
    ReadResult(rest);
    if (signature_.Parameters.size() > kParameterCountMax) Fail();
    return std::move(signature_);
  }

 private:
  [[noreturn]] void Fail() const {
    throw TypeInfoError("method type " + std::string(typeName_) + " has a malformed signature: " + text_);
  }

  void DropTrailer() {
    // The semicolon goes first because it hides "of object" from the test at the text's end:
    // "procedure of object;" becomes "procedure of object", then "procedure".
    if (!text_.empty() && text_.back() == ';') text_ = Trim(std::string_view(text_).substr(0, text_.size() - 1));
    constexpr std::string_view kOfObject = "of object";
    // The text must be longer than the suffix, or the subtraction in the next condition could wrap
    // around.
    if (text_.size() > kOfObject.size() &&
        SameIdentifier(std::string_view(text_).substr(text_.size() - kOfObject.size()), kOfObject))
      text_ = Trim(std::string_view(text_).substr(0, text_.size() - kOfObject.size()));
  }

  // "(group; group; ...)": `rest` is left after the closing parenthesis.
  void ReadParameters(std::string_view& rest) {
    const auto close = rest.find(')');
    if (close == std::string_view::npos) Fail();
    for (const std::string& group : Split(rest.substr(1, close - 1), ';')) ReadGroup(group);
    rest.remove_prefix(close + 1);
  }

  // "[var|const] Name, Name: [array of] Type".
  void ReadGroup(std::string_view group) {
    if (group.empty()) Fail();
    std::uint8_t flags = 0;
    // The blank left in front of the names is trimmed by SplitEntry.
    if (StartsWithWord(group, "var"))
      flags = pfVar, group.remove_prefix(3);
    else if (StartsWithWord(group, "const"))
      flags = pfConst, group.remove_prefix(5);
    auto [names, type] = SplitEntry(group);
    // "const A: array of Byte" ends with the type "Byte" and both pfConst and pfArray set.
    if (StartsWithWord(type, "array")) {
      const std::string after = Trim(std::string_view(type).substr(5));
      if (!StartsWithWord(after, "of")) Fail();
      type = Trim(std::string_view(after).substr(2));
      flags |= pfArray;
    }
    // Names of one group share flags and type: "var A, B: Word" adds two parameters, both pfVar
    // and of type Word. Without a colon the type stays empty.
    for (const std::string& parameterName : Split(names, ',')) {
      if (parameterName.empty()) Fail();
      signature_.Parameters.push_back({flags, parameterName, type});
    }
  }

  void ReadResult(std::string_view rest) {
    const std::string after = Trim(rest);
    if (signature_.Kind != mkFunction) {
      if (!after.empty()) Fail();
      return;
    }
    if (after.empty() || after.front() != ':') Fail();
    signature_.Result = Trim(std::string_view(after).substr(1));
    if (signature_.Result.empty()) Fail();
  }

  std::string_view typeName_;
  std::string text_;
  MethodSignature signature_;
};

}  // namespace

MethodSignature ParseMethodSignature(std::string_view typeName, std::string_view signature) {
  return SignatureParser(typeName, signature).Parse();
}

}  // namespace builder
