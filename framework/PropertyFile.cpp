// SPDX-License-Identifier: MIT
#include "PropertyFile.h"

#include "InOutError.h"
#include "OperatingSystem.h"

#include <stdexcept>
#include <vector>

namespace {

// Far beyond any real settings file (five short strings), small enough to read at once.
constexpr std::uint64_t kLargestSettingsFile = 1 << 20;
constexpr std::size_t kReadChunk = 64 * 1024;

std::string Escaped(const std::string& value) {
  std::string result;
  for (char c : value) {
    if (c == '%') result += "%25";
    else if (c == '\r') result += "%0D";
    else if (c == '\n') result += "%0A";
    else result += c;
  }
  return result;
}

std::string Unescaped(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "%25") == 0) result += '%', i += 2;
    else if (text.compare(i, 3, "%0D") == 0) result += '\r', i += 2;
    else if (text.compare(i, 3, "%0A") == 0) result += '\n', i += 2;
    else result += text[i];
  }
  return result;
}

// One line of the file that sets a property.
struct TAssignment {
  const TPublishedProperty* Property;
  std::string Value;
  int Line;
};

std::string LineText(int number) { return "line " + std::to_string(number); }

// Checks a file line by line, in its order, and keeps the assignments; raises at the first
// faulty line, having written nothing.
class TAssignmentChecker {
 public:
  TAssignmentChecker(const TPersistent& object, const std::string& fileName) : object_(object), fileName_(fileName) {}

  // One line, without its LF.
  void Check(std::string_view line) {
    ++number_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a CR LF line end
    if (line.empty()) return;
    const std::string where = LineText(number_);
    if (line.find('\0') != std::string_view::npos) throw EInOutError(fileName_, where + ": holds a NUL byte");
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) throw EInOutError(fileName_, where + ": no \"=\" after the property name");
    const std::string_view name = line.substr(0, equals);
    const TPublishedProperty* found = nullptr;
    for (const TPublishedProperty& property : object_.PublishedProperties())
      if (name == property.Name) found = &property;
    if (found == nullptr)
      throw EInOutError(fileName_, where + ": no published property is called \"" + std::string(name) + "\"");
    for (const TAssignment& earlier : assignments_)
      if (earlier.Property == found)
        throw EInOutError(fileName_, where + ": \"" + std::string(name) + "\" is set a second time (first on " +
                                         LineText(earlier.Line) + ")");
    TAssignment assignment{found, Unescaped(line.substr(equals + 1)), number_};
    if (found->Check != nullptr) {
      try {
        found->Check(assignment.Value);
      } catch (const std::invalid_argument& error) {
        throw EInOutError(fileName_, where + ": " + error.what());
      }
    }
    assignments_.push_back(std::move(assignment));
  }

  // Checks each whole line of `text` and drops it; what follows the last LF stays.
  void CheckWholeLines(std::string& text) {
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      Check(std::string_view(text).substr(start, end - start));
    text.erase(0, start);
  }

  const std::vector<TAssignment>& Assignments() const { return assignments_; }

 private:
  const TPersistent& object_;
  const std::string& fileName_;
  int number_ = 0;
  std::vector<TAssignment> assignments_;
};

// Reads the file a chunk at a time and checks its lines as they come, so a faulty line ends the
// load there; a file larger than any settings file is refused unread.
std::vector<TAssignment> CheckedFile(const TPersistent& object, const std::string& fileName) {
  auto file = OS().OpenRecordFile(fileName, 1);  // refuses what is no regular file
  const auto refuseTooLarge = [&] {
    throw EInOutError(fileName, "is larger than a settings file can be (" + std::to_string(kLargestSettingsFile >> 20) +
                                    " MiB)");
  };
  if (file->Size() > kLargestSettingsFile) refuseTooLarge();
  TAssignmentChecker checker(object, fileName);
  std::string pending;
  std::uint64_t total = 0;
  std::vector<char> chunk(kReadChunk);
  while (const std::size_t n = file->ReadSome(chunk.data(), chunk.size())) {
    total += n;
    if (total > kLargestSettingsFile) refuseTooLarge();  // it grew while being read
    pending.append(chunk.data(), n);
    checker.CheckWholeLines(pending);
  }
  if (!pending.empty()) checker.Check(pending);
  file->Close();
  return checker.Assignments();
}

std::vector<TAssignment> CheckedText(const TPersistent& object, std::string_view text, const std::string& fileName) {
  TAssignmentChecker checker(object, fileName);
  std::string lines(text);
  checker.CheckWholeLines(lines);
  if (!lines.empty()) checker.Check(lines);
  return checker.Assignments();
}

// Writes every assignment, or, when one fails, puts back what the object held before.
void WriteAll(TPersistent& object, const std::vector<TAssignment>& assignments, const std::string& fileName) {
  const auto state = object.SavedState();
  int line = 0;
  const auto failedAt = [&](const char* cause) {
    if (state) state->Restore();
    return EInOutError(fileName, LineText(line) + ": " + cause);
  };
  try {
    for (const TAssignment& assignment : assignments) {
      line = assignment.Line;
      assignment.Property->Write(object, assignment.Value);
    }
  } catch (const std::invalid_argument& error) {
    throw failedAt(error.what());
  } catch (const EInOutError& error) {
    throw failedAt(error.what());  // a file that the setting names
  } catch (...) {
    if (state) state->Restore();
    throw;
  }
}

// `fileName` with `suffix` on its last component, cut so that the component still fits; a cut
// never splits a character of UTF-8.
std::string WithSuffix(const std::string& fileName, std::string_view suffix) {
  const std::size_t nameStart = NameStart(fileName, OS().PathStyle());
  std::size_t end = std::min(fileName.size(), nameStart + kLongestFileName - suffix.size());
  while (end > nameStart && end < fileName.size() && (static_cast<unsigned char>(fileName[end]) & 0xC0) == 0x80) --end;
  return fileName.substr(0, end) + std::string(suffix);
}

}  // namespace

std::string TemporarySettingsFileName(const std::string& fileName) { return WithSuffix(fileName, ".$$$"); }

std::string AlternateTemporarySettingsFileName(const std::string& fileName) { return WithSuffix(fileName, ".$$2"); }

void SavePublishedProperties(const TPersistent& object, const std::string& fileName) {
  std::string text;
  for (const TPublishedProperty& property : object.PublishedProperties()) {
    if (property.Stored != nullptr && !property.Stored(object)) continue;
    text += property.Name;
    text += '=';
    text += Escaped(property.Read(object));
    text += '\n';
  }
  // The whole text is one record.
  ReplaceFile(fileName, TemporarySettingsFileName(fileName), AlternateTemporarySettingsFileName(fileName), text.size(),
              [&](TRecordFile& file) {
                if (!text.empty()) file.Write(text.data());
              });
}

void LoadPublishedProperties(TPersistent& object, const std::string& fileName) {
  WriteAll(object, CheckedFile(object, fileName), fileName);
}

void LoadPublishedPropertiesFromText(TPersistent& object, std::string_view text, const std::string& fileName) {
  WriteAll(object, CheckedText(object, text, fileName), fileName);
}
