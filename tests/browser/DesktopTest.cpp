// SPDX-License-Identifier: MIT
// The built program on a desktop, as a keyboard user and a screen reader meet it: the seam and
// the description's context menu from the keyboard, the names a screen reader reads, and a run
// on a Wayland compositor (weston's headless back end) that shows, searches and ends with
// status 0. What the program shows is read from the accessibility bus, as a screen reader reads
// it (kaleidex-access-probe).
#include "ProgramOnDisplay.h"

#include <cstdlib>
#include <optional>

namespace {

// One node of the program's accessibility tree.
struct AccessNode {
  int Depth = 0;
  std::string Role, Name;
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool Showing = false;
};

std::vector<AccessNode> AccessTree() {
  std::vector<AccessNode> nodes;
  std::istringstream lines(Output(KALEIDEX_ACCESS_PROBE " tree 2>/dev/null"));
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '|');) fields.push_back(field);
    if (fields.size() < 4) continue;
    AccessNode node;
    node.Depth = std::atoi(fields[0].c_str());
    node.Role = fields[1];
    node.Name = fields[2];
    std::istringstream place(fields[3]);
    place >> node.X >> node.Y >> node.Width >> node.Height;
    node.Showing = fields.size() > 4 && fields[4] == "showing";
    nodes.push_back(node);
  }
  return nodes;
}

// The first node of `role` named `name`, once one shows (waited for, bounded).
std::optional<AccessNode> ShowingNode(const std::string& role, const std::string& name) {
  std::optional<AccessNode> found;
  ProgramOnVirtualDisplay::Eventually([&] {
    for (const AccessNode& node : AccessTree())
      if (node.Role == role && node.Name == name && node.Showing) return found = node, true;
    return false;
  });
  return found;
}

bool NodeShows(const std::string& role, const std::string& name) {
  for (const AccessNode& node : AccessTree())
    if (node.Role == role && node.Name == name && node.Showing) return true;
  return false;
}

// An action or a text given to a node, as a screen reader's user gives it.
bool Probe(const std::string& arguments) {
  return std::system((KALEIDEX_ACCESS_PROBE " " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

class DesktopSession : public ProgramOnVirtualDisplay {
 protected:
  void SetUp() override {
    ProgramOnVirtualDisplay::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StartAccessibilityBus();
  }

  // Starts the program on the X display and waits until a screen reader finds its window with
  // the first type of the list shown.
  std::string StartShowingTheFirstType() {
    const std::string window = StartProgram(program_);
    EXPECT_FALSE(window.empty()) << "the main window did not come up";
    if (window.empty()) return window;
    PressOn(window, "Down");
    EXPECT_TRUE(ShowingNode("panel", "Boolean")) << "Down did not show the first type";
    return window;
  }

  // The width of the type list as a screen reader finds it, once it is `width`; -1 if it never is.
  static int ListWidthOnceItIs(int width) {
    int last = -1;
    Eventually([&] {
      for (const AccessNode& node : AccessTree())
        if (node.Role == "list" && node.Name == "Types") last = node.Width;
      return last == width;
    });
    return last;
  }
};

// Ctrl+Period widens the list by three characters, Ctrl+Comma narrows it, Ctrl+0 fits it to
// the longest name, whichever control has the focus.
TEST_F(DesktopSession, SeamMovesFromTheKeyboard) {
  const std::string window = StartShowingTheFirstType();
  ASSERT_FALSE(window.empty());
  EXPECT_EQ(ListWidthOnceItIs(169), 169);
  PressOn(window, "ctrl+period");
  EXPECT_EQ(ListWidthOnceItIs(193), 193);
  PressOn(window, "Tab ctrl+comma ctrl+comma");  // from the memo
  EXPECT_EQ(ListWidthOnceItIs(145), 145);
  PressOn(window, "ctrl+0");
  EXPECT_TRUE(Eventually([] {
    for (const AccessNode& node : AccessTree())
      if (node.Role == "list" && node.Name == "Types") return node.Width > 169;
    return false;
  })) << "Ctrl+0 did not fit the list to its longest name";
  EndAndExpectStatusZero(Ending::MenuExit, window, program_);
}

// A visible window of the program other than `mainWindow` (its context menu), once one shows;
// empty if none does.
std::string OtherWindow(const std::string& mainWindow) {
  std::string other;
  ProgramOnVirtualDisplay::Eventually([&] {
    std::istringstream ids(Output("xdotool search --onlyvisible --classname '^kaleidex$' 2>/dev/null"));
    for (std::string id; std::getline(ids, id);)
      if (id != mainWindow) return other = id, true;
    return false;
  });
  return other;
}

// In the description, the Menu key and Shift+F10 open its context menu and Escape closes it;
// its letter D puts the whole description on the clipboard.
TEST_F(DesktopSession, DescriptionContextMenuOpensFromTheKeyboard) {
  if (!OnPath("xclip")) GTEST_SKIP() << "xclip is needed to read the clipboard";
  const std::string window = StartShowingTheFirstType();
  ASSERT_FALSE(window.empty());
  PressOn(window, "Tab");  // to the description
  for (const char* key : {"Menu", "shift+F10"}) {
    SCOPED_TRACE(key);
    PressOn(window, key);
    const std::string menu = OtherWindow(window);
    ASSERT_FALSE(menu.empty()) << "the context menu did not open";
    std::system("xdotool key Escape 2>/dev/null");
    EXPECT_TRUE(Eventually([&] { return !IsViewable(menu); })) << "Escape did not close the context menu";
  }
  PressOn(window, "shift+F10");
  const std::string menu = OtherWindow(window);
  ASSERT_FALSE(menu.empty());
  std::system("xdotool key d 2>/dev/null");
  EXPECT_TRUE(Eventually([&] { return !IsViewable(menu); }));
  std::string copied;
  EXPECT_TRUE(Eventually([&] {
    copied = Output("xclip -o -selection clipboard 2>/dev/null");
    return copied.find("Boolean:") != std::string::npos;
  })) << copied;
  EXPECT_NE(copied.find("Kind:"), std::string::npos) << copied;
  EXPECT_TRUE(NodeShows("panel", "Boolean"));
  EndAndExpectStatusZero(Ending::MenuExit, window, program_);
}

// A screen reader reads the history by its name with a type shown, and the progress bar by its
// name; the description's group is named by the shown type.
TEST_F(DesktopSession, ScreenReaderNamesTheHistoryAndTheProgressBar) {
  const std::string window = StartShowingTheFirstType();
  ASSERT_FALSE(window.empty());
  std::vector<std::string> comboBoxes;
  bool progressBar = false;
  for (const AccessNode& node : AccessTree()) {
    if (node.Role == "combo box") comboBoxes.push_back(node.Name);
    progressBar = progressBar || (node.Role == "progress bar" && node.Name == "Search progress");
  }
  EXPECT_EQ(comboBoxes, std::vector<std::string>{"Recent types"});
  EXPECT_TRUE(progressBar);
  EndAndExpectStatusZero(Ending::MenuExit, window, program_);
}

// A temporary runtime directory for the compositor's socket, removed at the end.
struct RuntimeDirectory {
  RuntimeDirectory() {
    char pattern[] = "/tmp/kaleidex-wayland-XXXXXX";
    if (mkdtemp(pattern) != nullptr) Path = pattern;
  }
  ~RuntimeDirectory() {
    if (!Path.empty()) std::system(("rm -rf '" + Path + "'").c_str());
  }
  std::string Path;
};

// Weston's headless back end, and the program on it: it shows, finds a type through the find
// dialog, and File > Exit ends it with status 0. The compositor places the windows; the program
// still asks for the find dialog at InfoBox.
TEST_F(DesktopSession, RunsOnWaylandShowsSearchesAndExits) {
  if (!OnPath("weston")) GTEST_SKIP() << "weston is not installed";
  if (access(KALEIDEX_QT_WAYLAND_PLUGIN, R_OK) != 0) GTEST_SKIP() << "qt6-wayland is not installed";
  RuntimeDirectory runtime;
  ASSERT_FALSE(runtime.Path.empty());
  const std::string socket = runtime.Path + "/wayland-0";
  std::unique_ptr<TRunningChild> compositor = StartServerOnPath(
      {"weston", "--backend=headless-backend.so", "--socket=wayland-0", "--no-config", "--idle-time=0"},
      {{"XDG_RUNTIME_DIR", runtime.Path}, {"DISPLAY", std::nullopt}});
  ASSERT_TRUE(Eventually([&] { return access(socket.c_str(), F_OK) == 0; })) << "weston did not start";
  program_ = fork();
  if (program_ == 0) {
    setenv("XDG_RUNTIME_DIR", runtime.Path.c_str(), 1);
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    unsetenv("DISPLAY");
#ifdef KALEIDEX_SANITIZED_PROGRAM
    // Qt unloads its title-bar plugin before the leak check runs, which then cannot name what
    // the plugin kept; the window runs without the title bar Qt draws on Wayland.
    setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 1);
#endif
    execl(KALEIDEX_EXECUTABLE, KALEIDEX_EXECUTABLE, static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::optional<AccessNode> window = ShowingNode("frame", "Kaleidex");
  EXPECT_TRUE(window) << "the main window did not show";
  if (window) {
    EXPECT_TRUE(Probe("do 'Search Type List' press"));
    EXPECT_TRUE(ShowingNode("dialog", "Find in Type List") || ShowingNode("frame", "Find in Type List"))
        << "the find dialog did not open";
    EXPECT_TRUE(Probe("set 'Find what:' TButton"));
    EXPECT_TRUE(Probe("do 'Find Next' press"));
    EXPECT_TRUE(ShowingNode("panel", "TButton")) << "the search did not show TButton";
    EXPECT_TRUE(Probe("do Exit press"));
  }
  int status = -1;
  const bool ended = Eventually([&] { return waitpid(program_, &status, WNOHANG) == program_; });
  if (ended) program_ = -1;
  ExpectEndedWithStatusZero(ended ? status : -1);
  StopChild(compositor);
}

}  // namespace
