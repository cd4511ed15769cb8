// SPDX-License-Identifier: MIT
#include "MetaObjectFile.h"

#include "MetaObjectDecoder.h"
#include "PluginMetadata.h"
#include "TextRules.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace {

// Qt's libraries carry their major version in their names from Qt 5 on (libQt5Core.so.5), and
// their symbols' versions name it ("Qt_5", "Qt_5.15").
int QtMajorOfLibrary(std::string_view library) {
  // The size test comes first because the digit is read at index 5. Only one digit counts:
  // "libQt5Core.so.5" gives 5, while "libQtCore.so.4" has a letter there and gives 0, the same
  // answer as for a library that is not Qt's.
  if (!library.starts_with("libQt") || library.size() <= 5 || library[5] < '0' || library[5] > '9') return 0;
  return library[5] - '0';
}

// Three sources are asked in turn, and the first that names another major version ends the reading
// through Fail. A file that names no Qt at all passes here.
void CheckBuiltForQt6(const ElfImage& image) {
  for (const std::string& needed : image.Needed())
    if (const int major = QtMajorOfLibrary(needed); major != 0 && major != 6)
      image.Fail("built against Qt " + std::to_string(major) + " (it needs " + needed + "), not Qt 6");
  // A Qt library may need no other Qt library, so the versions it defines itself are looked at
  // too. For "Qt_5.15", substr(3, 1) yields the "5" of the message.
  for (const std::string& version : image.VersionsDefined())
    if (version.starts_with("Qt_") && !version.starts_with("Qt_6"))
      image.Fail("a library of Qt " + version.substr(3, 1) + " (it defines " + version + "), not Qt 6");
  for (const ElfNeededVersion& version : image.VersionsNeeded())
    if (version.Version.starts_with("Qt_") && !version.Version.starts_with("Qt_6"))
      image.Fail("built against Qt " + version.Version.substr(3, 1) + " (it needs " + version.Version + " of " +
                 version.Library + "), not Qt 6");
}

}  // namespace

int NewestQt6Minor(const ElfImage& image) {
  int newest = -1;
  const auto note = [&](std::string_view version) {
    constexpr std::string_view prefix = "Qt_6.";
    if (!version.starts_with(prefix)) return;
    const std::string_view digits = version.substr(prefix.size());
    const LeadingNumber minor = ReadLeadingNumber(digits);
    // The digits must run to the end of the version, at most three of them: "Qt_6.10" notes 10,
    // while "Qt_6.5_X" or a bare "Qt_6." notes nothing. Minors compare as numbers, so 10 is newer
    // than 9.
    if (minor.Digits == 0 || minor.Digits > 3 || minor.Digits != digits.size()) return;
    newest = std::max(newest, minor.Value);
  };
  for (const ElfNeededVersion& version : image.VersionsNeeded()) note(version.Version);
  for (const std::string& version : image.VersionsDefined()) note(version);
  return newest;
}

std::string QtModuleOfLibrary(std::string_view library) {
  if (QtMajorOfLibrary(library) != 6) return {};
  // Six characters cover "libQt6", the digit having been checked above, so "libQt6Widgets.so.6"
  // leaves "Widgets.so.6" and the first dot ends the module's name.
  const std::string_view rest = library.substr(6);
  return "Qt" + std::string(rest.substr(0, rest.find('.')));
}

namespace {

// Fills the result in a fixed order: the plugin's class, the exported meta-objects, then the
// ancestors. Listing a class queues its superclass, so AddAncestors must come last. Image and
// result are held by reference and must outlive the reading.
class FileReading {
 public:
  FileReading(const ElfImage& image, FileMetaObjects& result) : image_(image), result_(result) {}

  void ListPluginClass(const PluginMetadata& plugin) {
    const std::uint64_t address = FindMetaObjectOf(plugin.ClassName);
    const MetaObjectDecoder decoder(image_, address);
    if (TooLong(decoder.ClassName())) return;
    // The kind is imposed here, whatever the decoder makes of the meta-object; exported ones keep
    // the decoded kind.
    MetaObjectModel model = List(decoder, MetaObjectKind::Object);
    model.MoreClassInfo.emplace_back("IID", plugin.IID);
    if (!plugin.MetaDataJson.empty()) model.MoreClassInfo.emplace_back("MetaData", plugin.MetaDataJson);
    Add(std::move(model), address);
  }

  void ListExported() {
    for (const ElfSymbol& symbol : image_.Symbols()) {
      if (!symbol.Defined || !symbol.Exported || !symbol.Object || ClassOfMetaObjectSymbol(symbol.Name).empty()) continue;
      const MetaObjectDecoder decoder(image_, symbol.Value);
      const std::string className = decoder.ClassName();
      if (listedNames_.count(className)) continue;  // a second of a name is left out
      if (TooLong(className)) continue;
      Add(List(decoder, std::nullopt), symbol.Value);
    }
  }

  // The ancestors that this file holds and nobody listed, each once, after the listed ones.
  void AddAncestors() {
    // Runs by index and asks the size anew each time, because SuperclassOf below may append to
    // pending_. With A listed, and B and C its unlisted ancestors, the queue starts as B, and
    // handling B adds C.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
      const MetaObjectDecoder decoder(image_, pending_[i]);
      MetaObjectModel model = decoder.Decode(result_.FileName);
      // A base may be queued by a derived class and only afterwards be listed through its own
      // symbol. It is dropped here by name; its own superclass was already noted when it was
      // listed.
      if (listedNames_.count(model.ClassName)) continue;
      model.Superclass = SuperclassOf(decoder);
      result_.List.Ancestors.push_back(std::move(model));
    }
  }

 private:
  const ElfImage& image_;
  FileMetaObjects& result_;
  std::set<std::string> listedNames_;
  std::set<std::uint64_t> known_;       // addresses of every meta-object listed or pending
  std::vector<std::uint64_t> pending_;  // ancestors in this file not listed

  // A type's name holds at most 255 characters: a longer one is left out, and said so.
  bool TooLong(const std::string& className) {
    if (className.size() <= kShortStringMax) return false;
    result_.Notices.push_back(image_.Path() + ": the meta-object '" + className.substr(0, 40) +
                              "...' is left out: its name is longer than " + std::to_string(kShortStringMax) +
                              " characters");
    return true;
  }

  // Decodes without recording: Add does that afterwards. Asking for the superclass has a side
  // effect, since it may queue an ancestor.
  MetaObjectModel List(const MetaObjectDecoder& decoder, std::optional<MetaObjectKind> kind) {
    MetaObjectModel model = decoder.Decode(result_.FileName);
    if (kind) model.Kind = *kind;
    model.Superclass = SuperclassOf(decoder);
    return model;
  }

  void Add(MetaObjectModel model, std::uint64_t address) {
    // The name is copied before the model is moved away below.
    listedNames_.insert(model.ClassName);
    known_.insert(address);
    result_.List.MetaObjects.push_back(std::move(model));
  }

  // Sorts the pointer into null (a root class), a place in this file, or a symbol of another
  // library. Only the second kind is queued and can be decoded here; for the third, the symbol's
  // mangled name is all there is to give the class name.
  MetaSuperclass SuperclassOf(const MetaObjectDecoder& decoder) {
    const ElfPointer super = decoder.Superclass();
    if (super.IsNull()) return {};
    if (super.InThisFile()) {
      // The insert succeeds only the first time an address is seen, so siblings with one base
      // queue it once, and a base already listed is not queued.
      if (known_.insert(super.Address).second) pending_.push_back(super.Address);
      // Home is Listed even for a base that ends up among the ancestors: it means that this file
      // holds it.
      return {MetaObjectDecoder(image_, super.Address).ClassName(), SuperclassHome::Listed, result_.FileName};
    }
    std::string name = ClassOfMetaObjectSymbol(super.Symbol->Name);
    if (name.empty()) image_.Broken("a superclass pointer names " + std::string(super.Symbol->Name) + ", no meta-object");
    const std::string module = QtModuleOfLibrary(super.Symbol->Library);
    if (!module.empty()) return {std::move(name), SuperclassHome::Qt, module};
    return {std::move(name), SuperclassHome::OtherFile, std::string(super.Symbol->Library)};
  }

  // A plugin's own meta-object is not exported: it is found among the places that the file
  // relocates, as the one whose string table and data name the class.
  std::uint64_t FindMetaObjectOf(const std::string& className) const {
    // The superclass pointer fills a meta-object's first word and may be null, needing no
    // relocation, so the search goes by the string table pointer in the second. On a 64-bit file a
    // relocated place 0x5008 proposes a meta-object at 0x5000. The test against the word size
    // keeps the unsigned subtraction from wrapping.
    const unsigned word = image_.WordSize();
    for (const std::uint64_t place : image_.RelocatedPlaces())
      if (place >= word && MetaObjectDecoder::Holds(image_, place - word, className)) return place - word;
    image_.Fail("its metadata names the class " + className + ", but the file holds no meta-object of it");
  }
};

// An enumerator property's enumerator as QMetaProperty finds it: by the scope its type names
// ("Qt::", or none for the class itself), then the enum of that name in the scope or its
// ancestors.
class EnumeratorResolution {
 public:
  // Keeps pointers into the list's vectors, so neither may grow while this object is in use. As
  // emplace keeps the first entry of a name, a listed class wins over an ancestor.
  explicit EnumeratorResolution(MetaObjectList& list) {
    for (std::vector<MetaObjectModel>* part : {&list.MetaObjects, &list.Ancestors})
      for (MetaObjectModel& m : *part) byName_.emplace(m.ClassName, &m);
  }

  void Resolve() {
    for (const auto& [name, m] : byName_)
      for (MetaPropertyModel& property : m->Properties)
        if (!property.Enumerator.empty()) Resolve(*m, property);
  }

 private:
  std::map<std::string, MetaObjectModel*> byName_;

  void Resolve(const MetaObjectModel& m, MetaPropertyModel& property) const {
    const std::string& written = property.Enumerator;
    // The last "::" divides, so "Outer::Inner::Mode" gives the scope "Outer::Inner" and the name
    // "Mode". Both are copies, since `written` refers to the very string that is overwritten
    // below.
    const std::size_t colons = written.rfind("::");
    const std::string scope = colons == std::string::npos ? m.ClassName : written.substr(0, colons);
    const std::string name = colons == std::string::npos ? written : written.substr(colons + 2);
    const auto found = byName_.find(scope);
    if (found == byName_.end()) {  // another file's scope, as Qt::
      property.Enumerator = scope + "::" + name;
      return;
    }
    // An enum is found by its name or by the name of the enum it stands for.
    for (const MetaObjectModel* at = found->second; at != nullptr; at = Parent(*at))
      for (const MetaEnumModel& e : at->Enums)
        if (e.Name == name || e.EnumName == name) {
          // Writes the class that declares the enum and the enum's Name, even when EnumName
          // matched, because enumerator records are declared under that pair. A property of
          // Derived that names "Option" can become "Base::Options".
          property.Enumerator = at->ClassName + "::" + e.Name;
          return;
        }
    property.Enumerator.clear();  // moc's guess that no enum bears out
    // Cleared along with the name, so that the property no longer claims an enumerator and is
    // described by its type.
    property.Flags &= ~kPropertyEnumOrFlag;
  }

  const MetaObjectModel* Parent(const MetaObjectModel& m) const {
    if (m.Superclass.Home != SuperclassHome::Listed) return nullptr;
    const auto found = byName_.find(m.Superclass.Name);
    return found == byName_.end() ? nullptr : found->second;
  }
};

// A notify signal found by name alone: one that moc could not see in the class itself.
bool Unresolved(const MetaPropertyModel& property) {
  // A resolved signal contains "(", so a second call of ResolveNotifySignals passes over it and
  // only tries the names still bare.
  return property.NotifySignalIndex < 0 && !property.NotifySignal.empty() &&
         property.NotifySignal.find('(') == std::string::npos;
}

// A null `parameterType` asks for a signal without parameters, otherwise for one with exactly that
// one. Within a class the last declared match wins.
const MetaMethodModel* FindSignal(const std::map<std::string, const MetaObjectModel*>& byName, const MetaObjectModel& m,
                                  const std::string& name, const std::string* parameterType) {
  for (const MetaObjectModel* at = &m; at != nullptr;) {
    for (auto method = at->Methods.rbegin(); method != at->Methods.rend(); ++method)
      if (method->Kind == MetaMethodKind::Signal && method->Name == name &&
          (parameterType == nullptr ? method->Parameters.empty()
                                    : method->Parameters.size() == 1 && method->Parameters[0].Type.Name == *parameterType))
        return &*method;
    // Goes on by name whatever the superclass's home, unlike Parent above, so the walk also enters
    // ancestors that a reader added from other files.
    const auto parent = byName.find(at->Superclass.Name);
    at = at->Superclass.Home == SuperclassHome::None || parent == byName.end() ? nullptr : parent->second;
  }
  return nullptr;
}

}  // namespace

void ResolveNotifySignals(MetaObjectList& list) {
  std::map<std::string, const MetaObjectModel*> byName;
  for (std::vector<MetaObjectModel>* part : {&list.MetaObjects, &list.Ancestors})
    for (const MetaObjectModel& m : *part) byName.emplace(m.ClassName, &m);
  for (std::vector<MetaObjectModel>* part : {&list.MetaObjects, &list.Ancestors})
    for (MetaObjectModel& m : *part)
      for (MetaPropertyModel& property : m.Properties) {
        if (!Unresolved(property)) continue;
        // The whole chain is searched for a parameterless signal before one with a parameter is
        // considered: a distant valueChanged() beats a nearer valueChanged(int). If both searches
        // fail, the bare name stays.
        const MetaMethodModel* signal = FindSignal(byName, m, property.NotifySignal, nullptr);
        if (signal == nullptr) signal = FindSignal(byName, m, property.NotifySignal, &property.Type.Name);
        if (signal != nullptr) property.NotifySignal = MethodSignature(*signal);
      }
}

FileMetaObjects ReadFileMetaObjects(const ElfImage& image) {
  // Comes before any decoding, so a file of another Qt is refused with that cause and not with a
  // complaint about its meta-objects.
  CheckBuiltForQt6(image);
  FileMetaObjects result;
  result.FileName = std::filesystem::path(image.Path()).filename().string();
  result.Machine = image.Machine();
  result.Is64Bit = image.Is64Bit();
  result.BigEndian = image.BigEndian();
  result.QtMinor = NewestQt6Minor(image);
  FileReading reading(image, result);
  if (const std::optional<PluginMetadata> plugin = ReadPluginMetadata(image)) {
    if (plugin->QtMajor != 6) image.Fail("a plugin for Qt " + std::to_string(plugin->QtMajor) + ", not Qt 6");
    // The plugin's metadata replaces the minor version derived from symbol versions.
    result.QtMinor = plugin->QtMinor;
    reading.ListPluginClass(*plugin);
  }
  reading.ListExported();
  // Tested before the ancestors are added; a plugin's own class, listed above, is enough to pass.
  if (result.List.MetaObjects.empty()) throw LibraryFileError("no meta-objects are exported by " + image.Path());
  reading.AddAncestors();
  // Both resolutions search the ancestors and keep pointers into the list, so they run once it has
  // stopped growing.
  EnumeratorResolution(result.List).Resolve();
  ResolveNotifySignals(result.List);
  for (const std::string& needed : image.Needed())
    if (QtMajorOfLibrary(needed) == 6) result.QtLibraries.push_back(needed);
  return result;
}

FileMetaObjects ReadFileMetaObjects(const std::string& path) { return ReadFileMetaObjects(ElfImage::Read(path)); }
