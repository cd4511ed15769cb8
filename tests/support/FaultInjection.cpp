// SPDX-License-Identifier: MIT
#include "FaultInjection.h"

#include "InOutError.h"

namespace {

// Gives the words that end the message of an injected fault, as in "injected fault at write".
const char* StepName(TFileStep step) {
  switch (step) {
    case TFileStep::Create: return "create";
    case TFileStep::Write: return "write";
    case TFileStep::Flush: return "flush";
    case TFileStep::Close: return "close";
    case TFileStep::Rename: return "rename";
    case TFileStep::Read: return "read";
    case TFileStep::SyncDirectory: return "flush of the directory";
  }
  return "?";
}

// Passes each call on to the real file and reports the steps that can fail to the system. It keeps
// a reference to that system, which must outlive the file, and owns the real file.
class TFaultyRecordFile final : public TRecordFile {
 public:
  // The base class is initialized before the members, so the name is read while `inner` still
  // holds the file.
  TFaultyRecordFile(TFaultInjectingSystem& system, std::unique_ptr<TRecordFile> inner)
      : TRecordFile(inner->FileName()), system_(system), inner_(std::move(inner)) {}

  // The step comes before the real call, so an injected fault leaves the record untouched.
  // ReadSome counts as the same kind of step.
  void Read(void* record) override {
    system_.Step(TFileStep::Read, FileName());
    inner_->Read(record);
  }
  std::size_t ReadSome(void* buffer, std::size_t capacity) override {
    system_.Step(TFileStep::Read, FileName());
    return inner_->ReadSome(buffer, capacity);
  }
  std::uint64_t Size() override { return inner_->Size(); }
  void Write(const void* record) override {
    system_.Step(TFileStep::Write, FileName());
    inner_->Write(record);
  }
  bool Eof() override { return inner_->Eof(); }
  void Flush() override {
    system_.Step(TFileStep::Flush, FileName());
    inner_->Flush();
  }
  // A failing close still releases the file, as a real one does.
  void Close() override {
    inner_->Close();
    system_.Step(TFileStep::Close, FileName());
  }

 private:
  TFaultInjectingSystem& system_;
  std::unique_ptr<TRecordFile> inner_;
};

}  // namespace

// Occurrences are counted per kind of step, over all files of this system together. If failAt_
// holds 3, two writes pass and the third throws; the fourth passes again, because the comparison
// is for equality.
void TFaultInjectingSystem::Step(TFileStep step, const std::string& fileName) {
  const int occurrence = ++counts_[Index(step)];
  if (occurrence == failAt_[Index(step)]) throw EInOutError(fileName, std::string("injected fault at ") + StepName(step));
}

void TFaultInjectingSystem::RenameFile(const std::string& from, const std::string& to) {
  // A fault here leaves both names as they were, and its message names the old one.
  Step(TFileStep::Rename, from);
  inner_.RenameFile(from, to);
}

std::unique_ptr<TRecordFile> TFaultInjectingSystem::CreateRecordFile(const std::string& path, std::size_t recordSize) {
  // The three ways to create a file share one count. A fault strikes before the real call, so no
  // file comes into being.
  Step(TFileStep::Create, path);
  return std::make_unique<TFaultyRecordFile>(*this, inner_.CreateRecordFile(path, recordSize));
}

std::unique_ptr<TRecordFile> TFaultInjectingSystem::CreateNewRecordFile(const std::string& path, std::size_t recordSize) {
  Step(TFileStep::Create, path);
  return std::make_unique<TFaultyRecordFile>(*this, inner_.CreateNewRecordFile(path, recordSize));
}

std::unique_ptr<TRecordFile> TFaultInjectingSystem::CreateReplacementRecordFile(const std::string& path,
                                                                                std::size_t recordSize,
                                                                                const std::string& replaced) {
  Step(TFileStep::Create, path);
  return std::make_unique<TFaultyRecordFile>(*this, inner_.CreateReplacementRecordFile(path, recordSize, replaced));
}

// Opening is not a step that can be made to fail, but the reads, writes and close of the opened
// file are.
std::unique_ptr<TRecordFile> TFaultInjectingSystem::OpenRecordFile(const std::string& path, std::size_t recordSize) {
  return std::make_unique<TFaultyRecordFile>(*this, inner_.OpenRecordFile(path, recordSize));
}

void TFaultInjectingSystem::SyncDirectory(const std::string& directory) {
  Step(TFileStep::SyncDirectory, directory);
  inner_.SyncDirectory(directory);
}
