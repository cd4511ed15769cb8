// SPDX-License-Identifier: MIT
// JSON text written as it is made, laid out as JsonText lays a document out (two blanks per
// level, "key": value), so that nothing of a document is held but the text not yet handed on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class JsonStream {
 public:
  // Starts at `depth` levels in: the first value goes where the caller has put it, its
  // further lines that many levels right.
  explicit JsonStream(std::string& out, int depth = 0) : out_(out), depth_(depth) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // The key of an object's next member, a name of the document's own (no character in it
  // needs escaping); its value follows.
  void Key(std::string_view key);

  void String(std::string_view text);
  void Number(std::int64_t value);
  void Unsigned(std::uint64_t value);
  void Bool(bool value);
  void Null();

  // A member with a value of its own, in one step.
  template <typename Value>
  void Member(std::string_view key, const Value& value);
  void NullMember(std::string_view key) {
    Key(key);
    Null();
  }

 private:
  void Open(char bracket);
  void Close(char bracket);
  // What comes before a value: nothing after a key, else the separator and the indent.
  void BeforeValue();
  void Indent(std::size_t levels);
  void AppendString(std::string_view text);

  std::string& out_;
  int depth_;
  std::vector<char> filled_;  // for each open container: whether it holds anything yet
  bool afterKey_ = false;
};

template <typename Value>
void JsonStream::Member(std::string_view key, const Value& value) {
  Key(key);
  if constexpr (std::is_same_v<Value, bool>)
    Bool(value);
  else if constexpr (std::is_convertible_v<Value, std::string_view>)
    String(value);
  else if constexpr (std::is_unsigned_v<Value>)
    Unsigned(value);
  else
    Number(value);
}
