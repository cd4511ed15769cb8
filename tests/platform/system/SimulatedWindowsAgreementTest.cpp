// SPDX-License-Identifier: MIT
// The simulated Windows machine against the real Win32 calls, on the same inputs and the same
// directories. Where they differ and the simulation stays as it is, the row says why; such a row
// fails once the two agree, so the table follows both.
#include "InOutError.h"
#include "OperatingSystem.h"
#include "SimulatedWindows.h"
#include "WindowsTestMachine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts each input to a simulated and a real Win32 machine and compares the answers as text. A row
// names the call and its input; Answer runs it on one machine and turns the result, failure
// included, into a string, so results of different types compare in the same way. Both machines
// must start in C:\Apps\Prog and hold agree.cap, and Answer undoes what a successful call changed,
// so that rows do not build on each other. Shown and CallName only serve the failure message.
enum class TCall { FullPath, ChangeDirectory, IsDirectory, FileExists, SameFile, CreateNew };

struct AgreementRow {
  TCall call;
  std::string input;
  const char* difference;  // null: the two agree; else why the simulation answers otherwise
};

// What one machine answers, as text, from the current directory C:\Apps\Prog.
std::string Answer(TOperatingSystem& machine, const AgreementRow& row) {
  switch (row.call) {
    case TCall::FullPath: {
      const auto full = machine.FullPath(row.input);
      return full ? *full : "(fails)";
    }
    case TCall::ChangeDirectory: {
      // Only a successful change has to be undone; a failed one is expected to leave the current
      // directory where it was.
      if (!machine.ChangeDirectory(row.input)) return "(fails)";
      const std::string entered = machine.CurrentDirectory().value_or("(no current directory)");
      machine.ChangeDirectory("C:\\Apps\\Prog");
      return "enters " + entered;
    }
    case TCall::IsDirectory: return machine.IsDirectory(row.input) ? "directory" : "no directory";
    case TCall::FileExists: return machine.FileExists(row.input) ? "file" : "no file";
    case TCall::SameFile: {  // two paths, parted by "|"
      // Without a bar, npos + 1 wraps to 0 and both halves become the whole input, so such a row
      // would compare a path with itself.
      const std::size_t bar = row.input.find('|');
      const auto a = machine.FileIdentity(row.input.substr(0, bar)), b = machine.FileIdentity(row.input.substr(bar + 1));
      // Absence is tested first because two empty optionals compare equal: two missing files would
      // otherwise count as the same.
      return !a || !b ? "not both there" : a == b ? "same" : "different";
    }
    case TCall::CreateNew:
      try {
        // The returned file is a temporary that is destroyed at the end of this statement, so
        // nothing holds it open when the name is removed.
        machine.CreateNewRecordFile(row.input, 1)->Close();
        // Leaves the name free again; a later row creating the same file would otherwise be
        // refused.
        machine.RemoveFile(row.input);
        return "created";
      } catch (const EInOutError&) {
        // Only the file layer's own error becomes an answer. Another exception leaves Answer and
        // fails the test.
        return "(fails)";
      }
  }
  // Reached only for a value outside the enumeration, since each case returns.
  return "?";
}

// A text with its runs of x written short, so long paths stay readable.
std::string Shown(const std::string& text) {
  std::string result;
  // Advances by a whole run or by one character, so a short run is measured again from its next x;
  // the lengths used here make that cheap.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t run = 0;
    while (i + run < text.size() && text[i + run] == 'x') ++run;
    if (run > 8) {
      result += "<" + std::to_string(run) + " x>";
      i += run;
    } else {
      result += text[i++];
    }
  }
  // The count is of the original text, not of the shortened one, so that a reader can place it
  // against the length limit.
  return result + (text.size() > 200 ? " (" + std::to_string(text.size()) + " characters)" : "");
}

// The names match the machine's methods except SameFile, which stands for two FileIdentity calls.
const char* CallName(TCall call) {
  switch (call) {
    case TCall::FullPath: return "FullPath";
    case TCall::ChangeDirectory: return "ChangeDirectory";
    case TCall::IsDirectory: return "IsDirectory";
    case TCall::FileExists: return "FileExists";
    case TCall::SameFile: return "SameFile";
    case TCall::CreateNew: return "CreateNewRecordFile";
  }
  return "?";
}

}  // namespace

TEST(SimulatedWindowsAgreement, SameInputsSameAnswers) {
  TWindowsTestMachine real(TMachineKind::Win32);
  TSimulatedWindows simulated;
  // Establishes the directory that Answer assumes and returns to. The cast gives both list
  // elements one pointer type, without which the loop could not deduce the list's type.
  for (TOperatingSystem* machine : {static_cast<TOperatingSystem*>(&simulated), &real.Machine()}) {
    ASSERT_TRUE(machine->ChangeDirectory("C:\\Apps\\Prog"));
  }
  // The file has to be on both machines before the first row: the rows for an existing file, for
  // its other spellings and for a refused creation all rely on it.
  real.MakeFile("C:\\Apps\\Prog\\agree.cap");
  simulated.SetFileContents("C:\\Apps\\Prog\\agree.cap", "");

  const std::string longName(260, 'x');
  const AgreementRow rows[] = {
      // The inputs of the stated path rows.
      {TCall::FullPath, ".\\", nullptr},
      {TCall::FullPath, "..\\Acme\\", nullptr},
      {TCall::FullPath, "Data", nullptr},
      {TCall::FullPath, "\\D", nullptr},
      {TCall::FullPath, "..\\", nullptr},
      {TCall::FullPath, "..\\..\\..\\", nullptr},
      {TCall::FullPath, "D:\\..\\", nullptr},
      {TCall::FullPath, "C:\\Apps\\.\\Prog\\..", nullptr},
      {TCall::FullPath, "c:\\apps\\PROG\\", nullptr},
      {TCall::FullPath, "a/b\\c", nullptr},
      {TCall::FullPath, "C:\\Apps\\\\Prog", nullptr},
      // Where the two were seen to part.
      {TCall::FullPath, "Data.", nullptr},
      {TCall::FullPath, "Data ", nullptr},
      {TCall::FullPath, "Data. .", nullptr},
      {TCall::FullPath, "Data.\\", nullptr},
      {TCall::FullPath, "C:", nullptr},
      {TCall::FullPath, "c:", nullptr},
      {TCall::FullPath, "D:", nullptr},
      {TCall::FullPath, "D:x", nullptr},
      {TCall::FullPath, "C:x", nullptr},
      {TCall::FullPath, "nul", nullptr},
      {TCall::FullPath, "NUL", nullptr},
      {TCall::FullPath, "con", nullptr},
      {TCall::FullPath, "Data\\nul", nullptr},
      {TCall::FullPath, "\\\\Srv", nullptr},
      {TCall::FullPath, "\\\\Srv\\", nullptr},
      {TCall::FullPath, "\\\\Srv\\Share", nullptr},
      {TCall::FullPath, "\\\\Srv\\Share\\..\\..", nullptr},
      {TCall::FullPath, "...\\x", nullptr},
      {TCall::FullPath, "...", nullptr},
      {TCall::FullPath, "C:\\Apps\\Acme.", nullptr},
      {TCall::FullPath, " ", nullptr},
      {TCall::FullPath, "  ", nullptr},
      {TCall::FullPath, " x", nullptr},
      {TCall::FullPath, "a.\\b", nullptr},
      {TCall::FullPath, "a \\b", nullptr},
      {TCall::FullPath, "a..\\b.", nullptr},
      {TCall::FullPath, "nul.txt", nullptr},
      {TCall::FullPath, "nul\\x", nullptr},
      {TCall::FullPath, "com1", nullptr},
      {TCall::FullPath, "lpt1.", nullptr},
      {TCall::FullPath, "nul ", nullptr},
      {TCall::FullPath, "prn", nullptr},
      {TCall::FullPath, "aux", nullptr},
      {TCall::FullPath, "nullx", nullptr},
      {TCall::FullPath, "D:\\Data\\..\\..", nullptr},
      {TCall::FullPath, "\\\\Srv\\Share\\", nullptr},
      {TCall::FullPath, "\\\\Srv\\Share\\x\\..\\..\\y", nullptr},
      {TCall::FullPath, "//Srv/Share/x", nullptr},
      {TCall::FullPath, "\\\\", nullptr},
      {TCall::FullPath, "\\\\\\x", nullptr},
      {TCall::FullPath, ".", nullptr},
      {TCall::FullPath, "C:\\" + std::string(254, 'x'), nullptr},
      {TCall::FullPath, "C:\\" + std::string(255, 'x'), nullptr},
      {TCall::FullPath, "C:\\" + std::string(256, 'x'), nullptr},
      {TCall::FullPath, "C:\\" + std::string(257, 'x'), nullptr},
      {TCall::FullPath, longName, nullptr},
      {TCall::FullPath, std::string(245, 'x'), nullptr},
      {TCall::FullPath, std::string(246, 'x'), nullptr},
      {TCall::FullPath, std::string(247, 'x'), nullptr},
      {TCall::ChangeDirectory, "C:\\Apps\\Acme", nullptr},
      {TCall::ChangeDirectory, "C:\\Apps\\Acme.", nullptr},
      {TCall::ChangeDirectory, "C:\\Apps\\Acme ", nullptr},
      {TCall::ChangeDirectory, "c:\\apps\\ACME\\", nullptr},
      {TCall::ChangeDirectory, "..", nullptr},
      {TCall::ChangeDirectory, "C:", nullptr},
      {TCall::ChangeDirectory, "D:", nullptr},
      {TCall::ChangeDirectory, "D:\\Data\\..", nullptr},
      {TCall::ChangeDirectory, "C:\\Apps\\Prog\\agree.cap", nullptr},
      {TCall::ChangeDirectory, "C:\\Nothing", nullptr},
      {TCall::ChangeDirectory, "", nullptr},
      {TCall::IsDirectory, "C:\\Apps\\Prog\\", nullptr},
      {TCall::IsDirectory, "C:\\Apps\\Prog.", nullptr},
      {TCall::IsDirectory, "C:\\", nullptr},
      {TCall::IsDirectory, "C:", nullptr},
      {TCall::IsDirectory, "C:\\Apps\\Prog\\agree.cap", nullptr},
      {TCall::FileExists, "C:\\Apps\\Prog\\agree.cap", nullptr},
      {TCall::FileExists, "c:\\APPS\\prog\\AGREE.CAP", nullptr},
      {TCall::FileExists, "C:\\Apps\\Prog\\agree.cap.", nullptr},
      {TCall::FileExists, "C:\\Apps\\Prog\\agree.cap\\", nullptr},
      {TCall::FileExists, "C:\\Apps\\Prog", nullptr},
      {TCall::FileExists, "agree.cap", nullptr},
      {TCall::SameFile, "C:\\Apps\\Prog\\agree.cap|c:\\APPS\\prog\\AGREE.CAP", nullptr},
      {TCall::SameFile, "C:\\Apps\\Prog\\agree.cap|C:\\Apps\\Prog\\agree.cap. ", nullptr},
      {TCall::SameFile, "C:\\Apps\\Prog\\agree.cap|C:\\Apps\\Acme\\..\\Prog.\\agree.cap", nullptr},
      {TCall::SameFile, "C:\\Apps\\Prog\\agree.cap|agree.cap", nullptr},
      {TCall::SameFile, "C:\\Apps\\Prog|C:\\Apps\\Prog\\", nullptr},
      {TCall::SameFile, "C:\\Apps\\Prog|C:\\Apps\\Acme", nullptr},
      {TCall::SameFile, "C:\\Apps\\Prog\\agree.cap|C:\\Apps\\Prog\\missing.cap", nullptr},
      {TCall::CreateNew, "C:\\Apps\\Prog\\agree.cap", nullptr},
      {TCall::CreateNew, "C:\\Apps\\Prog\\AGREE.CAP.", nullptr},
      {TCall::CreateNew, "C:\\Apps\\Prog", nullptr},
      {TCall::CreateNew, "C:\\Apps\\Prog\\agree-new.cap", nullptr},
      {TCall::CreateNew, "C:\\Missing\\agree-new.cap", nullptr},
  };
  for (const AgreementRow& row : rows) {
    const std::string fromSimulation = Answer(simulated, row), fromWin32 = Answer(real.Machine(), row);
    const std::string where = std::string(CallName(row.call)) + "(\"" + Shown(row.input) + "\"): simulated " +
                              Shown(fromSimulation) + ", Win32 " + Shown(fromWin32);
    // Compared inside EXPECT_TRUE rather than with EXPECT_EQ, which would print both long paths in
    // full beside the shortened ones. A mismatch does not stop the loop, so one run reports every
    // differing row.
    if (row.difference == nullptr) EXPECT_TRUE(fromSimulation == fromWin32) << where;
    else EXPECT_FALSE(fromSimulation == fromWin32) << where << "; listed as a difference: " << row.difference;
  }
}
