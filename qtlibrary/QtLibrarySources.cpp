// SPDX-License-Identifier: MIT
#include "QtLibrarySources.h"

#include "QtLibrary.h"
#include "QtLibraryFile.h"

#include <memory>
#include <utility>

namespace {

// Its records are built name by name, when asked: a query for one name builds that name's.
class QtLibrarySource : public LibrarySource {
 public:
  std::string Title() const override { return QtLibraryTitle(); }
  std::size_t TypeCount() override { return QtLibraryRecords().TypeCount(); }
  std::string_view TypeName(std::size_t index) override { return QtLibraryRecords().TypeName(index); }
  const TypeInfoRecord* TypeRecord(std::size_t index) override { return QtLibraryRecords().TypeRecord(index); }
  bool NamesQtTypes() const override { return true; }
  std::vector<std::string> TakeNotices() override {
    if (told_) return {};
    told_ = true;
    return QtLibraryNotices();
  }

 private:
  bool told_ = false;
};

// The file stays open while the source lives: its list points into the file's records.
class QtFileSource : public LibrarySource {
 public:
  QtFileSource(std::unique_ptr<QtLibraryFile> file, std::shared_ptr<LibrarySource> qt)
      : file_(std::move(file)), qt_(std::move(qt)), notices_(file_->Notices()) {}
  std::string Title() const override { return file_->Title(); }
  std::size_t TypeCount() override { return file_->Catalog().size(); }
  std::string_view TypeName(std::size_t index) override { return file_->Catalog()[index].Name; }
  const TypeInfoRecord* TypeRecord(std::size_t index) override { return file_->Catalog()[index].Record; }
  bool NamesQtTypes() const override { return true; }
  LibrarySource* AncestorLibrary() override { return qt_.get(); }
  // The meta-objects of the file left out of its list, told once.
  std::vector<std::string> TakeNotices() override { return std::exchange(notices_, {}); }

 private:
  std::unique_ptr<QtLibraryFile> file_;
  std::shared_ptr<LibrarySource> qt_;
  std::vector<std::string> notices_;
};

}  // namespace

LibrarySourceList StandardLibrarySources() {
  LibrarySourceList sources = ClassLibrarySources();
  auto qt = std::make_shared<QtLibrarySource>();
  sources.Add("qt", qt);
  // The file's records are built here, so that what can fail fails while opening.
  sources.SetFileOpener([qt](const std::string& path) -> std::shared_ptr<LibrarySource> {
    return std::make_shared<QtFileSource>(QtLibraryFile::Open(path), qt);
  });
  return sources;
}
