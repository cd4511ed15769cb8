// SPDX-License-Identifier: MIT
// The built program on a virtual display under a real window manager (openbox), in a bare X
// session or a desktop session with a D-Bus session bus and the accessibility bus: the fixture
// that starts them, and the helpers that start the program, press keys and read its windows.
#pragma once

#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>


inline bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command and gives its standard output.
inline std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    pclose(pipe);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// A program found on the path, started with no shell between and with `environment` added;
// its standard output is a pipe the test reads.
inline std::unique_ptr<TRunningChild> StartOnPath(const std::vector<std::string>& arguments,
                                                  const std::vector<TEnvironmentSetting>& environment = {}) {
  return std::make_unique<TRunningChild>("/usr/bin/env", arguments, environment);
}

// The same for a server of a session (a bus, a compositor), its standard error thrown away:
// the helpers it starts inherit it and may outlive it, and a pipe they hold open would keep
// the child's end from being seen.
inline std::unique_ptr<TRunningChild> StartServerOnPath(std::vector<std::string> arguments,
                                                        const std::vector<TEnvironmentSetting>& environment = {}) {
  arguments.insert(arguments.begin(), {"sh", "-c", "exec \"$@\" 2>/dev/null", "sh"});
  return StartOnPath(arguments, environment);
}

// The first line a child writes to its standard output, without the line end. A writer whose
// line end finds the pipe closed may end at once, so the pipe stays open with the child.
inline std::string ReadFirstLine(TRunningChild& child) {
  std::string line;
  for (char c = 0; child.ReadByte(c) && c != '\n';) line += c;
  return line;
}

// Asks a child to end and waits for it; nothing for none.
inline void StopChild(std::unique_ptr<TRunningChild>& child) {
  if (!child) return;
  child->Terminate();
  child->Wait();
  child.reset();
}

// Where the program runs: a bare X session, or a desktop session with a D-Bus session bus, the
// accessibility bus and Qt's accessibility bridge on, as when a screen reader runs.
enum class Session { BareX, AccessibilityBus };

class ProgramOnVirtualDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is needed to press keys on the virtual display";
    ASSERT_TRUE(OnPath("openbox")) << "openbox is needed as the window manager";
    ASSERT_TRUE(OnPath("xprop") && OnPath("xwininfo")) << "xprop and xwininfo are needed to read windows";
    // On a loaded machine openbox now and then cannot open the new display and ends at once;
    // then the display and the window manager start again, a few times.
    bool running = false;
    for (int attempt = 0; attempt < 5 && !running; ++attempt) {
      StopChild(server_);
      StartDisplay();
      running = StartWindowManager();
    }
    ASSERT_TRUE(running) << "openbox did not start on display " << display_;
  }

  void StartDisplay() {
    display_.clear();
    // Another server may take the display number this one picked; then it ends at once and
    // the next attempt picks another.
    for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt) StartServer();
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
    setenv("DISPLAY", display_.c_str(), 1);
  }

  // Whether openbox came up; if it did not, it is gone.
  bool StartWindowManager() {
    windowManager_ = StartOnPath({"openbox", "--sm-disable"});
    bool ended = false;
    // A running window manager names its check window on the root window.
    const bool named = Eventually([&] {
      ended = !windowManager_->Running();
      return ended || Output("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") != std::string::npos;
    });
    if (ended)
      windowManager_.reset();
    else if (!named)
      StopChild(windowManager_);
    return named && !ended;
  }

  // The virtual screen's width, height and depth.
  virtual std::string ScreenSize() const { return "1024x768x24"; }

  void StartServer() {
    server_ = StartOnPath({"Xvfb", "-displayfd", "1", "-screen", "0", ScreenSize(), "-nolisten", "tcp"});
    const std::string number = ReadFirstLine(*server_);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (number.empty() || !server_->Running()) {
      server_.reset();  // gone already, or silent: either way not ours to use
      return;
    }
    display_ = ":" + number;
  }

  // A session bus of the test's own, and on it the launcher of the accessibility bus; the
  // program finds both through the environment, and Qt's bridge is on from the start.
  void StartAccessibilityBus() {
    if (!OnPath("dbus-daemon") || !OnPath("dbus-send") || access(kBusLauncher, X_OK) != 0)
      GTEST_SKIP() << "dbus-daemon, dbus-send and " << kBusLauncher << " are needed for a desktop session";
    sessionBus_ = StartServerOnPath({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"});
    const std::string address = ReadFirstLine(*sessionBus_);
    ASSERT_FALSE(address.empty()) << "the session bus did not start";
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    busLauncher_ = StartServerOnPath({kBusLauncher, "--launch-immediately"});
    ASSERT_TRUE(Eventually([] {
      return Output("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress "
                    "2>/dev/null").find("unix:") != std::string::npos;
    })) << "the accessibility bus did not come up";
  }

  void TearDown() override {
    if (program_ > 0 && waitpid(program_, nullptr, WNOHANG) == 0) {
      kill(program_, SIGKILL);
      waitpid(program_, nullptr, 0);
    }
    StopChild(busLauncher_);
    StopChild(sessionBus_);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    StopChild(windowManager_);
    StopChild(server_);
  }

 public:
  // Waits (bounded) until `done` holds.
  template <class Condition>
  static bool Eventually(Condition done) {
    for (int attempt = 0; attempt < 300; ++attempt) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  std::unique_ptr<TRunningChild> server_;
  std::unique_ptr<TRunningChild> windowManager_;
  pid_t program_ = -1;
  std::unique_ptr<TRunningChild> sessionBus_;
  std::unique_ptr<TRunningChild> busLauncher_;
  std::string display_;

 private:
  static constexpr const char* kBusLauncher = "/usr/libexec/at-spi-bus-launcher";
};

// The id of a visible window whose title matches `title` (an extended regular expression),
// once it shows; empty if it does not.
inline std::string VisibleWindow(const std::string& title) {
  std::string window;
  ProgramOnVirtualDisplay::Eventually([&] {
    window = Output("xdotool search --onlyvisible --name '" + title + "' 2>/dev/null | head -n 1");
    return !window.empty();
  });
  return window;
}

// Presses keys on a window after giving it the focus.
inline void PressOn(const std::string& window, const std::string& keys) {
  std::system(("xdotool windowfocus --sync " + window + " 2>/dev/null; xdotool key " + keys + " 2>/dev/null").c_str());
}

// Starts the built program, at Qt's scale factor `scale` when one is given, on `library` when
// one is named, and with `home` as its home folder, where every per-user folder then lies, when
// one is given; gives its main window's id once it shows.
inline std::string StartProgram(pid_t& program, const char* scale = nullptr, const char* library = nullptr,
                                const char* home = nullptr) {
  program = fork();
  if (program == 0) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (scale != nullptr) setenv("QT_SCALE_FACTOR", scale, 1);
    if (home != nullptr) {
      setenv("HOME", home, 1);
      for (const char* folder : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) unsetenv(folder);
    }
    // Qt's own options go to Qt; this one must change nothing the test looks at.
    if (library != nullptr)
      execl(KALEIDEX_EXECUTABLE, KALEIDEX_EXECUTABLE, "-style", "Fusion", "--library", library, static_cast<char*>(nullptr));
    else
      execl(KALEIDEX_EXECUTABLE, KALEIDEX_EXECUTABLE, "-style", "Fusion", static_cast<char*>(nullptr));
    _exit(127);
  }
  return program > 0 ? VisibleWindow("^Kaleidex$") : std::string();
}

// The number after `label` in the output of xwininfo for a window.
inline int WindowInfo(const std::string& window, const std::string& label) {
  return std::atoi(Output("xwininfo -id " + window + " 2>/dev/null | sed -n 's/^ *" + label + ": *//p'").c_str());
}

// Where the client area of a window stands on the screen.
struct ScreenPoint {
  int x, y;
  bool operator==(const ScreenPoint&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const ScreenPoint& p) { return out << p.x << ',' << p.y; }

inline ScreenPoint ClientPosition(const std::string& window) {
  return {WindowInfo(window, "Absolute upper-left X"), WindowInfo(window, "Absolute upper-left Y")};
}

// The numbers of a window property of 32-bit values, as xprop prints them ("= 0x3, 0x6, ...").
inline std::vector<unsigned long> PropertyValues(const std::string& window, const std::string& property) {
  const std::string text = Output("xprop -id " + window + " " + property + " 2>/dev/null");
  std::vector<unsigned long> values;
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) return values;
  std::istringstream in(text.substr(equals + 1));
  for (std::string item; std::getline(in, item, ',');) values.push_back(std::stoul(item, nullptr, 0));
  return values;
}

// The top left corner of the frame the window manager drew around a window.
inline ScreenPoint FramePosition(const std::string& window) {
  const ScreenPoint client = ClientPosition(window);
  const std::vector<unsigned long> extents = PropertyValues(window, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
  if (extents.size() != 4) return {-1, -1};
  return {client.x - static_cast<int>(extents[0]), client.y - static_cast<int>(extents[2])};
}

inline bool IsViewable(const std::string& window) {
  return Output("xwininfo -id " + window + " 2>/dev/null").find("Map State: IsViewable") != std::string::npos;
}

// The screen position of InfoBox's client area: it stands 173 pixels right of the main window's
// client area and 30 below the menu bar, which takes what exceeds the client height of 421.
inline ScreenPoint InfoBoxPosition(const std::string& mainWindow) {
  const ScreenPoint client = ClientPosition(mainWindow);
  const int menuBar = WindowInfo(mainWindow, "Height") - 421;
  return {client.x + 173, client.y + menuBar + 30};
}

inline void ExpectEndedWithStatusZero(int status) {
  ASSERT_NE(status, -1) << "Exit did not end the program";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Presses keys on a window until it is no longer on the screen.
inline bool PressUntilGone(const std::string& window, const std::string& keys) {
  return ProgramOnVirtualDisplay::Eventually([&] {
    PressOn(window, keys);
    return !IsViewable(window);
  });
}

// How the user ends the program: File, Exit, or the window manager's close (openbox closes
// the active window on Alt+F4).
enum class Ending { MenuExit, WindowManagerClose };

inline void PressEnding(Ending ending, const std::string& window) {
  if (ending == Ending::WindowManagerClose) return PressOn(window, "alt+F4");
  // File, Exit: Alt+F opens the menu, X picks Exit once the menu has had a moment to open.
  PressOn(window, "--clearmodifiers alt+f");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::system("xdotool key x 2>/dev/null");
}

// Ends the program as the user does, retried until it is gone; expects it gone with status 0.
inline void EndAndExpectStatusZero(Ending ending, const std::string& window, pid_t& program) {
  int status = 0;
  const bool ended = ProgramOnVirtualDisplay::Eventually([&] {
    PressEnding(ending, window);
    return waitpid(program, &status, WNOHANG) == program;
  });
  if (ended) program = -1;
  ExpectEndedWithStatusZero(ended ? status : -1);
}
