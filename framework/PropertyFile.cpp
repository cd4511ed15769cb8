#include "PropertyFile.h"

#include "InOutError.h"
#include "OperatingSystem.h"

#include <stdexcept>
#include <vector>

namespace {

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

// Every assignment of the text, checked; raises at the first fault, having written nothing.
std::vector<TAssignment> CheckedAssignments(const TPersistent& object, std::string_view text, const std::string& fileName) {
  std::vector<TAssignment> assignments;
  std::size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a CR LF line end
    if (line.empty()) continue;
    const std::string where = LineText(number);
    if (line.find('\0') != std::string_view::npos) throw EInOutError(fileName, where + ": holds a NUL byte");
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) throw EInOutError(fileName, where + ": no \"=\" after the property name");
    const std::string_view name = line.substr(0, equals);
    const TPublishedProperty* found = nullptr;
    for (const TPublishedProperty& property : object.PublishedProperties())
      if (name == property.Name) found = &property;
    if (found == nullptr)
      throw EInOutError(fileName, where + ": no published property is called \"" + std::string(name) + "\"");
    for (const TAssignment& earlier : assignments)
      if (earlier.Property == found)
        throw EInOutError(fileName, where + ": \"" + std::string(name) + "\" is set a second time (first on " +
                                        LineText(earlier.Line) + ")");
    TAssignment assignment{found, Unescaped(line.substr(equals + 1)), number};
    if (found->Check != nullptr) {
      try {
        found->Check(assignment.Value);
      } catch (const std::invalid_argument& error) {
        throw EInOutError(fileName, where + ": " + error.what());
      }
    }
    assignments.push_back(std::move(assignment));
  }
  return assignments;
}

std::string ReadText(const std::string& fileName) {
  auto file = OS().OpenRecordFile(fileName, 1);  // refuses what is no regular file
  std::string text;
  while (!file->Eof()) {
    char byte;
    file->Read(&byte);
    text += byte;
  }
  file->Close();
  return text;
}

}  // namespace

std::string TemporarySettingsFileName(const std::string& fileName) { return fileName + ".$$$"; }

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
  ReplaceFile(fileName, TemporarySettingsFileName(fileName), text.size(), [&](TRecordFile& file) {
    if (!text.empty()) file.Write(text.data());
  });
}

void LoadPublishedProperties(TPersistent& object, const std::string& fileName) {
  LoadPublishedPropertiesFromText(object, ReadText(fileName), fileName);
}

void LoadPublishedPropertiesFromText(TPersistent& object, std::string_view text, const std::string& fileName) {
  for (const TAssignment& assignment : CheckedAssignments(object, text, fileName)) {
    try {
      assignment.Property->Write(object, assignment.Value);
    } catch (const std::invalid_argument& error) {
      throw EInOutError(fileName, LineText(assignment.Line) + ": " + error.what());
    }
  }
}
