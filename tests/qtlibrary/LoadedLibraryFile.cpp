// SPDX-License-Identifier: MIT
#include "LoadedLibraryFile.h"

#include "ElfExports.h"
#include "LiveMetaObjects.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPluginLoader>

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The IID pair is present even when the metadata has none, with an empty value; the MetaData pair
// is added only for a JSON object.
MetaClassInfo PluginClassInfo(const QJsonObject& metaData) {
  MetaClassInfo info{{"IID", metaData.value("IID").toString().toStdString()}};
  if (const QJsonValue own = metaData.value("MetaData"); own.isObject())
    info.emplace_back("MetaData", QJsonDocument(own.toObject()).toJson(QJsonDocument::Compact).toStdString());
  return info;
}

// QObject itself counts as Object, since inherits accepts the class itself. A namespace has no
// valid meta type, so its flags are empty and it falls through to Namespace.
MetaObjectKind KindOf(const QMetaObject& m) {
  if (m.inherits(&QObject::staticMetaObject)) return MetaObjectKind::Object;
  return m.metaType().flags().testFlag(QMetaType::IsGadget) ? MetaObjectKind::Gadget : MetaObjectKind::Namespace;
}

}  // namespace

MetaObjectList LoadLibraryFile(const std::string& path) {
  const ElfExports exports = ReadElfExports(path);
  const std::string title = std::filesystem::path(path).filename().string();
  // dlopen searches the system's library folders for a name without a slash: "libshapes.so" alone
  // might find another file, or none.
  const std::string loadPath = std::filesystem::absolute(path).string();
  std::vector<ListedMetaObject> listed;
  if (exports.Plugin) {
    // Kept for the run, never unloaded: the records built from its meta-objects outlive the call.
    static std::vector<std::unique_ptr<QPluginLoader>> loaders;
    QPluginLoader* plugin = loaders.emplace_back(std::make_unique<QPluginLoader>(QString::fromStdString(loadPath))).get();
    // Hints must be set before instance(), which loads the file.
    plugin->setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    QObject* instance = plugin->instance();
    if (instance == nullptr) throw std::runtime_error(path + ": " + plugin->errorString().toStdString());
    // Goes in before the exported symbols: the first listing of a class holds, and only this one
    // carries the IID and metadata.
    listed.push_back({title, MetaObjectKind::Object, instance->metaObject(), PluginClassInfo(plugin->metaData())});
  }
  // Never closed, because the listed pointers lead into the mapped library.
  void* handle = dlopen(loadPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw std::runtime_error(path + ": " + dlerror());
  // A symbol that dlsym resolves to null is skipped silently.
  for (const ElfExports::MetaObjectSymbol& symbol : exports.MetaObjects)
    if (const auto* m = static_cast<const QMetaObject*>(dlsym(handle, symbol.Symbol.c_str())))
      listed.push_back({title, KindOf(*m), m});
  return ReadLiveMetaObjects(listed);
}
