// SPDX-License-Identifier: MIT
#include "QtLibraryFile.h"

#include "ElfExports.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPluginLoader>
#include <QScopeGuard>
#include <QtGlobal>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& cause) {
  throw LibraryFileError(path + ": " + cause);
}

// Only a regular file is read: a FIFO or a device could block the read or never end.
void CheckIsFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) Refuse(path, "no such file");
  if (error) Refuse(path, "cannot be read: " + error.message());
  if (status.type() == std::filesystem::file_type::directory) Refuse(path, "is a directory, not a library");
  if (status.type() != std::filesystem::file_type::regular) Refuse(path, "not a regular file");
}

int RunningQtMinor() {
  const std::string_view version = qVersion();  // "6.4.2"
  int minor = 0;
  for (char c : version.substr(version.find('.') + 1)) {
    if (c < '0' || c > '9') break;
    minor = minor * 10 + (c - '0');
  }
  return minor;
}

// Refused before loading: code built for another Qt could crash in its load-time code.
void CheckQtVersion(const std::string& path, const ElfExports& exports) {
  const std::string running = std::string("the Qt ") + qVersion() + " this program runs";
  for (const std::string& needed : exports.Needed) {
    // Qt's libraries carry their major version in their names from Qt 5 on: libQt5Core.so.5.
    const bool qtLibrary = needed.starts_with("libQt") && needed.size() > 5 && needed[5] >= '0' && needed[5] <= '9';
    if (qtLibrary && needed[5] != '6')
      Refuse(path, std::string("built against Qt ") + needed[5] + " (it needs " + needed + "), not " + running);
  }
  if (exports.NewestQt6Minor > RunningQtMinor())
    Refuse(path, "built against Qt 6." + std::to_string(exports.NewestQt6Minor) + ", newer than " + running);
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) Refuse(path, "cannot be read: " + error.message());
  return absolute.string();
}

// Qt's plugin loader tells standard error what its check found, over several lines; the
// refusal says it in its one line.
QtMessageHandler messagesBeforePluginLoad = nullptr;
void DropPluginLoaderMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (context.category != nullptr && std::strcmp(context.category, "qt.core.plugin.loader") == 0) return;
  messagesBeforePluginLoad(type, context, message);
}

// A plugin's IID and the metadata its author wrote (its JSON file), as Qt reads them from the file.
std::vector<std::pair<std::string, std::string>> PluginClassInfo(const QJsonObject& metaData) {
  std::vector<std::pair<std::string, std::string>> info{{"IID", metaData.value("IID").toString().toStdString()}};
  if (const QJsonValue own = metaData.value("MetaData"); own.isObject())
    info.emplace_back("MetaData", QJsonDocument(own.toObject()).toJson(QJsonDocument::Compact).toStdString());
  return info;
}

MetaObjectKind KindOf(const QMetaObject& m) {
  if (m.inherits(&QObject::staticMetaObject)) return MetaObjectKind::Object;
  // A gadget is a type of its own; a namespace's meta-type, where moc gives it one, is none.
  return m.metaType().flags().testFlag(QMetaType::IsGadget) ? MetaObjectKind::Gadget : MetaObjectKind::Namespace;
}

}  // namespace

QtLibraryFile::QtLibraryFile(std::string path, std::string title) : path_(std::move(path)), title_(std::move(title)) {}

// The file stays loaded for the whole run: its meta-objects and whatever it registered with Qt
// at load time must outlive every record built from them.
QtLibraryFile::~QtLibraryFile() = default;

std::unique_ptr<QtLibraryFile> QtLibraryFile::Open(const std::string& path) {
  CheckIsFile(path);
  const ElfExports exports = ReadElfExports(path);
  CheckQtVersion(path, exports);
  if (exports.MetaObjects.empty() && !exports.Plugin) throw LibraryFileError("no meta-objects are exported by " + path);

  std::unique_ptr<QtLibraryFile> file(new QtLibraryFile(path, std::filesystem::path(path).filename().string()));
  // With a slash in it the loader takes the path as it is: no search path, no look-up elsewhere.
  const std::string loadPath = AbsolutePath(path);
  if (exports.Plugin) file->LoadPlugin(loadPath);
  void* handle = dlopen(loadPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) Refuse(path, std::string("cannot be loaded: ") + dlerror());
  for (const ElfExports::MetaObjectSymbol& symbol : exports.MetaObjects) {
    const auto* metaObject = static_cast<const QMetaObject*>(dlsym(handle, symbol.Symbol.c_str()));
    if (metaObject != nullptr) file->listed_.push_back({file->title_, KindOf(*metaObject), metaObject});
  }
  if (file->listed_.empty()) throw LibraryFileError("no meta-objects are exported by " + path);
  file->BuildRecords();
  return file;
}

// Qt's own checks come first (its version and build key, from the metadata without loading);
// the instance's class leads the list, with the plugin's IID and metadata as class info.
void QtLibraryFile::LoadPlugin(const std::string& loadPath) {
  messagesBeforePluginLoad = qInstallMessageHandler(DropPluginLoaderMessages);
  const auto restoreMessages = qScopeGuard([] { qInstallMessageHandler(messagesBeforePluginLoad); });
  plugin_ = std::make_unique<QPluginLoader>(QString::fromStdString(loadPath));
  plugin_->setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
  QObject* instance = plugin_->instance();
  if (instance == nullptr) Refuse(path_, "Qt refuses to load the plugin: " + plugin_->errorString().toStdString());
  listed_.push_back({title_, MetaObjectKind::Object, instance->metaObject(), PluginClassInfo(plugin_->metaData())});
}

void QtLibraryFile::BuildRecords() {
  try {
    library_ = BuildMetaObjectLibrary(ReadLiveMetaObjects(listed_));
  } catch (const TypeInfoError& error) {
    Refuse(path_, std::string("its meta-objects cannot be described: ") + error.what());
  }
}
