// SPDX-License-Identifier: MIT
// The built program as a user starts it, on a virtual display under a real window manager
// (openbox), in a bare X session and in a desktop session with a D-Bus session bus and the
// accessibility bus a screen reader uses: File, Exit (Alt+F, then X) and a close by the window
// manager (Alt+F4) end it with status 0, the About box asks for a frame without buttons and
// cannot be minimized away, the find dialog's frame opens at InfoBox, and the open dialog
// writes nothing in the home folder.
#include "ProgramOnDisplay.h"

namespace {

struct ExitCase {
  const char* Name;
  Session Where;
  bool DialogsFirst;  // the About box and the find dialog have come and gone before the end
  Ending How;
};

class ProgramExit : public ProgramOnVirtualDisplay, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ProgramExit, EndsWithStatusZero) {
  if (GetParam().Where == Session::AccessibilityBus) {
    StartAccessibilityBus();
    if (IsSkipped() || HasFatalFailure()) return;
  }
  const std::string window = StartProgram(program_);
  ASSERT_FALSE(window.empty()) << "the main window did not come up";
  if (GetParam().DialogsFirst) {
    // Each dialog: the keys that open it, its title, the key that closes it.
    const struct {
      const char* Name;
      const char* OpenKeys;
      const char* Title;
      const char* CloseKey;
    } dialogs[] = {{"the About box", "ctrl+a", "^Kaleidex Version " KALEIDEX_VERSION "$", "Return"},
                   {"the find dialog", "ctrl+f", "^Find in Type List$", "Escape"}};
    for (const auto& d : dialogs) {
      PressOn(window, d.OpenKeys);
      const std::string dialog = VisibleWindow(d.Title);
      ASSERT_FALSE(dialog.empty()) << d.Name << " did not open";
      ASSERT_TRUE(PressUntilGone(dialog, d.CloseKey)) << d.Name << " did not close";
    }
  }
  EndAndExpectStatusZero(GetParam().How, window, program_);
}

INSTANTIATE_TEST_SUITE_P(
    SessionsAndEndings, ProgramExit,
    ::testing::Values(ExitCase{"MenuExit", Session::BareX, false, Ending::MenuExit},
                      ExitCase{"WindowManagerClose", Session::BareX, false, Ending::WindowManagerClose},
                      ExitCase{"MenuExitOnAccessibilityBus", Session::AccessibilityBus, false, Ending::MenuExit},
                      ExitCase{"WindowManagerCloseOnAccessibilityBus", Session::AccessibilityBus, false,
                               Ending::WindowManagerClose},
                      ExitCase{"MenuExitAfterDialogsOnAccessibilityBus", Session::AccessibilityBus, true,
                               Ending::MenuExit},
                      ExitCase{"WindowManagerCloseAfterDialogsOnAccessibilityBus", Session::AccessibilityBus, true,
                               Ending::WindowManagerClose}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.Name); });

TEST_F(ProgramOnVirtualDisplay, ExitWhileTheFindDialogIsOpenEndsItWithStatusZero) {
  const std::string window = StartProgram(program_);
  ASSERT_FALSE(window.empty()) << "the main window did not come up";
  ASSERT_TRUE(Eventually([&] {
    PressOn(window, "ctrl+d");
    return !Output("xdotool search --onlyvisible --name '^Find in Type Descriptions$' 2>/dev/null").empty();
  })) << "the find dialog did not open";
  EndAndExpectStatusZero(Ending::MenuExit, window, program_);
}

TEST_F(ProgramOnVirtualDisplay, OpenLibraryWritesNothingInTheHomeFolder) {
  char folder[] = "/tmp/kaleidex-home-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const struct TRemoved {
    std::string path;
    ~TRemoved() { std::system(("rm -rf " + path).c_str()); }
  } home{folder};
  const std::string window = StartProgram(program_, nullptr, nullptr, home.path.c_str());
  ASSERT_FALSE(window.empty()) << "the main window did not come up";
  PressOn(window, "ctrl+o");
  const std::string dialog = VisibleWindow("^Open Library$");
  ASSERT_FALSE(dialog.empty()) << "the open dialog did not come up";
  ASSERT_TRUE(PressUntilGone(dialog, "Escape")) << "the open dialog did not close";
  EndAndExpectStatusZero(Ending::MenuExit, window, program_);
  EXPECT_EQ(Output("find " + home.path + " -mindepth 1"), "");
}

TEST_F(ProgramOnVirtualDisplay, AboutBoxAsksForNoTitleBarButtonsAndComesBackWhenMinimized) {
  const std::string window = StartProgram(program_);
  ASSERT_FALSE(window.empty()) << "the main window did not come up";
  PressOn(window, "ctrl+a");
  const std::string about = VisibleWindow("^Kaleidex Version " KALEIDEX_VERSION "$");
  ASSERT_FALSE(about.empty()) << "the About box did not open";

  // Flags, functions, decorations: decorations given, a title and a border, no menu, minimize
  // or maximize button, and not "all but these".
  constexpr unsigned long kDecorationsGiven = 2, kAll = 1, kBorder = 2, kTitle = 8, kMenu = 16, kMinimize = 32,
                          kMaximize = 64;
  const std::vector<unsigned long> hints = PropertyValues(about, "_MOTIF_WM_HINTS");
  ASSERT_EQ(hints.size(), 5u);
  EXPECT_TRUE(hints[0] & kDecorationsGiven);
  EXPECT_EQ(hints[2] & (kAll | kMenu | kMinimize | kMaximize), 0u);
  EXPECT_EQ(hints[2] & (kBorder | kTitle), kBorder | kTitle);

  // openbox draws a minimize button whatever the hint says; minimized anyway, the box comes
  // back while the main window waits for it, and OK still closes it with Enter.
  std::system(("xdotool windowminimize " + about + " 2>/dev/null").c_str());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(Eventually([&] { return IsViewable(about); })) << "the minimized About box stayed away";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(IsViewable(about));
  EXPECT_TRUE(PressUntilGone(about, "Return")) << "Enter did not close the About box";

  EndAndExpectStatusZero(Ending::MenuExit, window, program_);
}

// The dialog's frame, not its client area, opens at InfoBox, at the place InfoBox had when the
// main window appeared, also when the window has moved since.
TEST_F(ProgramOnVirtualDisplay, FindDialogFrameOpensWhereInfoBoxStoodWhenTheWindowAppeared) {
  const std::string window = StartProgram(program_);
  ASSERT_FALSE(window.empty()) << "the main window did not come up";
  const ScreenPoint infoBox = InfoBoxPosition(window);
  const ScreenPoint before = ClientPosition(window);
  std::system(("xdotool windowmove " + window + " " + std::to_string(before.x + 60) + " " +
               std::to_string(before.y + 40) + " 2>/dev/null").c_str());
  ASSERT_TRUE(Eventually([&] { return !(ClientPosition(window) == before); })) << "the main window did not move";

  PressOn(window, "ctrl+f");
  const std::string dialog = VisibleWindow("^Find in Type List$");
  ASSERT_FALSE(dialog.empty()) << "the find dialog did not open";
  ScreenPoint frame{-1, -1};
  EXPECT_TRUE(Eventually([&] {
    frame = FramePosition(dialog);
    return frame == infoBox;
  })) << "frame at " << frame << ", InfoBox at " << infoBox;

  EndAndExpectStatusZero(Ending::MenuExit, window, program_);
}

// The find dialog asks for a title, a border and a close button and no maximize; openbox then
// offers no maximize, a double-click on its title bar leaves its size, and it opens again at
// its own size.
TEST_F(ProgramOnVirtualDisplay, FindDialogCannotBeMaximizedAndOpensAtItsOwnSize) {
  const std::string window = StartProgram(program_);
  ASSERT_FALSE(window.empty()) << "the main window did not come up";
  PressOn(window, "ctrl+f");
  std::string dialog = VisibleWindow("^Find in Type List$");
  ASSERT_FALSE(dialog.empty()) << "the find dialog did not open";

  // Flags, functions, decorations: functions move and close, no "all", no resize, minimize or
  // maximize; decorations title and border.
  constexpr unsigned long kFunctionsGiven = 1, kAll = 1, kResize = 2, kMove = 4, kMinimize = 8, kMaximize = 16,
                          kClose = 32, kBorder = 2, kTitle = 8;
  std::vector<unsigned long> hints;
  ASSERT_TRUE(Eventually([&] { return (hints = PropertyValues(dialog, "_MOTIF_WM_HINTS")).size() == 5; }));
  EXPECT_TRUE(hints[0] & kFunctionsGiven);
  EXPECT_EQ(hints[1] & (kAll | kResize | kMinimize | kMaximize), 0u);
  EXPECT_EQ(hints[1] & (kMove | kClose), kMove | kClose);
  EXPECT_EQ(hints[2] & (kBorder | kTitle), kBorder | kTitle);
  EXPECT_EQ(Output("xprop -id " + dialog + " _NET_WM_ALLOWED_ACTIONS 2>/dev/null").find("MAXIMIZE"), std::string::npos);

  const int width = WindowInfo(dialog, "Width");
  const int height = WindowInfo(dialog, "Height");
  const std::vector<unsigned long> extents = PropertyValues(dialog, "_NET_FRAME_EXTENTS");
  ASSERT_EQ(extents.size(), 4u);
  const ScreenPoint frame = FramePosition(dialog);
  const std::string titleBar = std::to_string(frame.x + (width + static_cast<int>(extents[0] + extents[1])) / 2) +
                               " " + std::to_string(frame.y + static_cast<int>(extents[2]) / 2);
  std::system(("xdotool mousemove " + titleBar + " click --repeat 2 --delay 80 1 2>/dev/null").c_str());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(WindowInfo(dialog, "Width"), width);
  EXPECT_EQ(WindowInfo(dialog, "Height"), height);

  ASSERT_TRUE(PressUntilGone(dialog, "Escape")) << "the find dialog did not close";
  PressOn(window, "ctrl+f");
  dialog = VisibleWindow("^Find in Type List$");
  ASSERT_FALSE(dialog.empty()) << "the find dialog did not open again";
  EXPECT_EQ(WindowInfo(dialog, "Width"), width);
  EXPECT_EQ(WindowInfo(dialog, "Height"), height);

  EndAndExpectStatusZero(Ending::MenuExit, window, program_);
}

// The window opens inside the 1024x768 screen, title bar and all: at its own size where that
// fits, and moved and shrunk into the screen where Qt's scale factor 2 makes it larger.
TEST_F(ProgramOnVirtualDisplay, WindowOpensInsideTheScreen) {
  const struct {
    const char* Scale;
    bool OwnSize;
  } cases[] = {{"1", true}, {"2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("scale factor ") + c.Scale);
    const std::string window = StartProgram(program_, c.Scale);
    ASSERT_FALSE(window.empty()) << "the main window did not come up";
    ScreenPoint frame{-1, -1};
    ScreenPoint farCorner{-1, -1};
    EXPECT_TRUE(Eventually([&] {
      frame = FramePosition(window);
      const std::vector<unsigned long> extents = PropertyValues(window, "_NET_FRAME_EXTENTS");
      if (extents.size() != 4) return false;
      farCorner = {frame.x + WindowInfo(window, "Width") + static_cast<int>(extents[0] + extents[1]),
                   frame.y + WindowInfo(window, "Height") + static_cast<int>(extents[2] + extents[3])};
      return frame.x >= 0 && frame.y >= 0 && farCorner.x <= 1024 && farCorner.y <= 768;
    })) << "frame from " << frame << " to " << farCorner;
    if (c.OwnSize) {
      EXPECT_EQ(WindowInfo(window, "Width"), 622);
    }
    EndAndExpectStatusZero(Ending::MenuExit, window, program_);
  }
}

// The desktop finds the entry of a running window by the window's class.
TEST_F(ProgramOnVirtualDisplay, WindowsClassIsTheDesktopEntrysStartupWMClass) {
  const std::string window = StartProgram(program_);
  ASSERT_FALSE(window.empty()) << "the main window did not come up";
  const std::string entryClass = Output("sed -n 's/^StartupWMClass=//p' '" KALEIDEX_DESKTOP_ENTRY "'");
  ASSERT_FALSE(entryClass.empty()) << "the desktop entry names no StartupWMClass";
  // WM_CLASS(STRING) = "instance", "class"
  const std::string wmClass = Output("xprop -id " + window + " WM_CLASS 2>/dev/null");
  EXPECT_TRUE(wmClass.ends_with(", \"" + entryClass + "\"")) << wmClass;

  EndAndExpectStatusZero(Ending::MenuExit, window, program_);
}

// The filter and Used By on the real window, told apart by the Used By dialog's title, which
// names the shown type: typing into the filter shows the first name it leaves, Enter on a use
// shows its type although the filter hides it, and a filter that leaves nothing shows nothing.
TEST_F(ProgramOnVirtualDisplay, FilterByTypingAndUsedByWithAJump) {
  const std::string window = StartProgram(program_);
  ASSERT_FALSE(window.empty()) << "the main window did not come up";
  PressOn(window, "ctrl+l");
  std::system("xdotool type --delay 30 FormBorderSt 2>/dev/null");
  PressOn(window, "ctrl+u");
  std::string usedBy = VisibleWindow("^Used By TFormBorderStyle$");
  ASSERT_FALSE(usedBy.empty()) << "the filter did not show TFormBorderStyle";
  // The second use is TForm's property; the filter hides TForm.
  PressOn(usedBy, "Down Return");
  ASSERT_TRUE(Eventually([&] { return !IsViewable(usedBy); })) << "Enter did not jump";
  PressOn(window, "ctrl+u");
  usedBy = VisibleWindow("^Used By TForm$");
  ASSERT_FALSE(usedBy.empty()) << "the jump did not show TForm";
  ASSERT_TRUE(PressUntilGone(usedBy, "Escape"));

  // Each letter keeps TForm shown until the last leaves nothing: the shown type stays, and
  // Escape brings the whole list back.
  PressOn(window, "ctrl+l");
  std::system("xdotool type --delay 30 Formz 2>/dev/null");
  PressOn(window, "ctrl+u");
  usedBy = VisibleWindow("^Used By TForm$");
  ASSERT_FALSE(usedBy.empty()) << "an empty filter changed the shown type";
  ASSERT_TRUE(PressUntilGone(usedBy, "Escape"));
  PressOn(window, "ctrl+l Escape Down ctrl+u");
  EXPECT_FALSE(VisibleWindow("^Used By TFormBorderStyle$").empty()) << "Down after Escape did not step in the whole list";

  EndAndExpectStatusZero(Ending::MenuExit, window, program_);
}

// The program's windows on the screen: the main window, and a tooltip while one shows.
int VisibleProgramWindows() {
  return std::atoi(Output("xdotool search --onlyvisible --class kaleidex 2>/dev/null | wc -l").c_str());
}

// With the filter leaving only the Qt library's longest name, the pointer rests on it: whether
// a tooltip comes, which only a name cut short brings. `menuBar` is the menu bar's height at
// scale 1; the window's parts scale with `scale`.
bool LongestQtNameHasATooltip(const std::string& window, int scale, int menuBar) {
  PressOn(window, "ctrl+l");
  std::system("xdotool type --delay 30 ServiceReplacementOptions 2>/dev/null");
  PressOn(window, "Return");
  // The list stands below the filter line: the group's caption, the line, a gap; its first
  // item 8 pixels into it.
  const ScreenPoint client = ClientPosition(window);
  const ScreenPoint item{client.x + scale * 24, client.y + scale * (menuBar + 30 + 18 + 24 + 10)};
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::system(("xdotool mousemove " + std::to_string(item.x) + " " + std::to_string(item.y) + " 2>/dev/null").c_str());

  // Qt shows a tooltip after the pointer has rested for 700 ms.
  bool tooltip = false;
  for (int wait = 0; wait < 30 && !tooltip; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    tooltip = VisibleProgramWindows() > 1;
  }
  std::system("xdotool mousemove 0 0 2>/dev/null");
  return tooltip;
}

class WideScreen : public ProgramOnVirtualDisplay {
 protected:
  std::string ScreenSize() const override { return "1280x1024x24"; }
};

// On a 1280-wide screen the Qt library starts with every name whole; the same name on a
// 1024x768 screen at scale 2 is cut, and its tooltip gives it whole.
TEST_F(WideScreen, TheQtLibrarysListStartsWideEnoughForItsLongestName) {
  const std::string window = StartProgram(program_, nullptr, "qt");
  ASSERT_FALSE(window.empty()) << "the main window did not come up";
  const int menuBar = WindowInfo(window, "Height") - 421;
  EXPECT_FALSE(LongestQtNameHasATooltip(window, 1, menuBar)) << "the longest name is cut";
  EndAndExpectStatusZero(Ending::MenuExit, window, program_);
}

TEST_F(ProgramOnVirtualDisplay, AtScaleTwoTheQtLibrarysLongestNameIsCutWithItsTooltip) {
  std::string window = StartProgram(program_, nullptr, "qt");
  ASSERT_FALSE(window.empty()) << "the main window did not come up";
  const int menuBar = WindowInfo(window, "Height") - 421;
  EndAndExpectStatusZero(Ending::MenuExit, window, program_);
  window = StartProgram(program_, "2", "qt");
  ASSERT_FALSE(window.empty()) << "the main window did not come up at scale 2";
  EXPECT_TRUE(LongestQtNameHasATooltip(window, 2, menuBar)) << "the longest name shows whole";
  EndAndExpectStatusZero(Ending::MenuExit, window, program_);
}

}  // namespace
