// SPDX-License-Identifier: MIT
// A comparison of two libraries as a library of its own: its list holds the changed types, each
// described as the newer library gives it (a removed one as the older does), after its change
// lines.
#pragma once

#include "LibraryComparison.h"
#include "LibrarySource.h"

#include <memory>
#include <string>
#include <vector>

class ComparisonSource : public LibrarySource {
 public:
  ComparisonSource(std::shared_ptr<LibrarySource> older, std::shared_ptr<LibrarySource> newer);

  // "NEW compared with OLD".
  std::string Title() const override;
  std::size_t TypeCount() override { return types_.size(); }
  std::string_view TypeName(std::size_t index) override { return types_[index].Changes.Name; }
  const TypeInfoRecord* TypeRecord(std::size_t index) override { return types_[index].Record; }
  bool NamesQtTypes() const override { return newer_->NamesQtTypes(); }
  std::string_view TypeMark(std::size_t index) override;
  std::vector<std::string> LinesBefore(std::size_t index) override;

  LibrarySource& Older() const { return *older_; }
  const std::shared_ptr<LibrarySource>& Newer() const { return newer_; }

 private:
  struct ChangedType {
    TypeChanges Changes;
    const TypeInfoRecord* Record;
  };

  std::shared_ptr<LibrarySource> older_, newer_;
  std::vector<ChangedType> types_;
};
