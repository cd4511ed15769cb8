// SPDX-License-Identifier: MIT
// Loads every input as a settings file. What a load promises: a refused file changes no
// setting and no caption, also when what fails is a file it names, and its error names it; a
// loaded file gives each property it names the value it gives, and the settings it leaves save
// to a file that loads back to the same settings.
#include "FuzzSetup.h"

#include "InOutError.h"
#include "PropertyFile.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace {

using TSettings = std::map<std::string, std::string>;

TSettings Settings() {
  TSettings settings;
  for (const TPublishedProperty& property : Globals->PublishedProperties())
    settings[property.Name] = property.Read(*Globals);
  settings["(explicit setup directory)"] = SetupDirStored ? "yes" : "no";
  const std::string_view captions(reinterpret_cast<const char*>(TextStorage->Captions),
                                  static_cast<std::size_t>(TextStorage->Count) * CaptionRecordSize);
  settings["(captions)"] = std::to_string(TextStorage->Count) + " " + std::to_string(std::hash<std::string_view>{}(captions));
  return settings;
}

// What went wrong, behind "line N: " of a load's error; a file that the settings name is
// quoted first.
std::string_view Cause(const EInOutError& error) {
  const std::string_view message = error.what();
  const std::size_t line = message.find(": line ");
  const std::size_t cause = line == std::string_view::npos ? line : message.find(": ", line + 7);
  return cause == std::string_view::npos ? std::string_view() : message.substr(cause + 2);
}

// The same settings before every load; the setup directory explicit (the scratch directory) or
// computed.
void StartFrom(bool explicitSetupDir) {
  Globals->SetSetupDir(fuzzing::SetupDirectory());
  Globals->SetClient("Before");
  Globals->SetCaptionFile("");
  Globals->SetLanguage(tgLanguageSpanish);
  Globals->SetMenuFile("before.mnu");
  if (!explicitSetupDir) Globals->SetSetupDir("");
}

// The values the text gives, read by the format's plain rules; none for a text that is not
// plainly well formed, which the loader may then refuse.
std::optional<std::map<std::string, std::string>> GivenValues(std::string_view text) {
  std::map<std::string, std::string> values;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string value;
    for (std::size_t i = equals + 1; i < line.size(); ++i) {
      const std::string_view rest = line.substr(i);
      if (rest.starts_with("%25")) value += '%', i += 2;
      else if (rest.starts_with("%0D")) value += '\r', i += 2;
      else if (rest.starts_with("%0A")) value += '\n', i += 2;
      else value += line[i];
    }
    if (!values.emplace(std::string(line.substr(0, equals)), value).second) return std::nullopt;
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::Require;
  const std::string& directory = fuzzing::SetupDirectory();
  const std::string fileName = directory + "settings.txt";
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  StartFrom(true);
  const TSettings before = Settings();
  try {
    LoadPublishedPropertiesFromText(*Globals, text, fileName);
  } catch (const EInOutError& error) {
    Require(error.FileName() == fileName, "a load's error names the settings file");
    Require(Settings() == before, "a refused file changes no setting");
    return 0;
  }

  const auto given = GivenValues(text);
  Require(given.has_value(), "a loaded file is well formed");
  for (const auto& [name, value] : *given) {
    if (name == "SetupDir") {
      if (!value.empty()) Require(Globals->SetupDir() == ShortString(value), "SetupDir is as given");
    } else if (name == "Language") {
      Require(Settings()["Language"] == value, "Language is as given");
    } else {
      Require(Settings().at(name) == ShortString(value), "a text setting is as given, cut to 255 characters");
    }
  }

  // A file without a SetupDir line leaves the setup directory as it is, so the second load
  // starts from the same kind of setup directory as the loaded settings have.
  const TSettings loaded = Settings();
  SavePublishedProperties(*Globals, fileName);
  StartFrom(SetupDirStored);
  const TSettings start = Settings();
  try {
    LoadPublishedProperties(*Globals, fileName);
  } catch (const EInOutError& error) {
    // The saving rewrote the file: a caption file it names (itself, perhaps) may fail now.
    Require(Cause(error).starts_with("\""), "a saved file loads back, unless a file it names fails");
    Require(Settings() == start, "a refused file changes no setting");
    return 0;
  }
  Require(Settings() == loaded, "the saved settings load back to the same settings");
  return 0;
}
