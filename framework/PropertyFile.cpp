#include "PropertyFile.h"

#include "InOutError.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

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

std::string Unescaped(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "%25") == 0) result += '%', i += 2;
    else if (text.compare(i, 3, "%0D") == 0) result += '\r', i += 2;
    else if (text.compare(i, 3, "%0A") == 0) result += '\n', i += 2;
    else result += text[i];
  }
  return result;
}

}  // namespace

void SavePublishedProperties(const TPersistent& object, const std::string& fileName) {
  std::string text;
  for (const TPublishedProperty& property : object.PublishedProperties()) {
    if (property.Stored != nullptr && !property.Stored(object)) continue;
    text += property.Name;
    text += '=';
    text += Escaped(property.Read(object));
    text += '\n';
  }
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) throw EInOutError::FromErrno(fileName, "cannot create", errno);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) throw EInOutError(fileName, "cannot write");
}

void LoadPublishedProperties(TPersistent& object, const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EInOutError::FromErrno(fileName, "cannot open for reading", errno);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(number);
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) throw EInOutError(fileName, where + ": no \"=\" after the property name");
    const std::string name = line.substr(0, equals);
    const TPublishedProperty* found = nullptr;
    for (const TPublishedProperty& property : object.PublishedProperties())
      if (name == property.Name) found = &property;
    if (found == nullptr) throw EInOutError(fileName, where + ": no published property is called \"" + name + "\"");
    try {
      found->Write(object, Unescaped(line.substr(equals + 1)));
    } catch (const std::invalid_argument& error) {
      throw EInOutError(fileName, where + ": " + error.what());
    }
  }
  if (in.bad()) throw EInOutError(fileName, "cannot read");
}
