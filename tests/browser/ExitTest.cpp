// The built program as a user starts it: it comes up on a virtual display, and File, Exit
// (Alt+F, then X) ends it with status 0.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command and gives its standard output.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    pclose(pipe);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

class ProgramOnVirtualDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is needed to press keys on the virtual display";
    // Another server may take the display number this one picked; then it ends at once and
    // the next attempt picks another.
    for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt) StartServer();
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
    setenv("DISPLAY", display_.c_str(), 1);
  }

  void StartServer() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    server_ = fork();
    if (server_ == 0) {
      close(pipeEnds[0]);
      const std::string fd = std::to_string(pipeEnds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeEnds[1]);
    // The server writes its display number; the name of the display is that after a colon.
    char name[16] = {':'};
    const ssize_t got = read(pipeEnds[0], name + 1, sizeof name - 2);
    close(pipeEnds[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (got <= 0 || waitpid(server_, nullptr, WNOHANG) != 0) {
      kill(server_, SIGKILL);  // gone already, or silent: either way not ours to use
      waitpid(server_, nullptr, 0);
      server_ = -1;
      return;
    }
    display_ = std::string(name, static_cast<std::size_t>(got) + 1);
    while (!display_.empty() && display_.back() == '\n') display_.pop_back();
  }

  void TearDown() override {
    if (program_ > 0 && waitpid(program_, nullptr, WNOHANG) == 0) {
      kill(program_, SIGKILL);
      waitpid(program_, nullptr, 0);
    }
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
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

  pid_t server_ = -1;
  pid_t program_ = -1;
  std::string display_;
};

// Starts the built program and gives its main window's id once it shows.
std::string StartProgram(pid_t& program) {
  program = fork();
  if (program == 0) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Qt's own options go to Qt; this one must change nothing the test looks at.
    execl(KALEIDEX_EXECUTABLE, KALEIDEX_EXECUTABLE, "-style", "Fusion", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string window;
  if (program > 0)
    ProgramOnVirtualDisplay::Eventually([&] {
      window = Output("xdotool search --onlyvisible --name '^Kaleidex$' 2>/dev/null | head -n 1");
      return !window.empty();
    });
  return window;
}

// File, Exit: Alt+F opens the menu, X picks Exit. Retried until the program is gone, as the
// menu needs a moment to open. Gives the program's wait status, or -1 when it did not end.
int ExitThroughMenu(const std::string& window, pid_t program) {
  int status = 0;
  const bool ended = ProgramOnVirtualDisplay::Eventually([&] {
    std::system(("xdotool windowfocus --sync " + window + " 2>/dev/null; xdotool key --clearmodifiers alt+f "
                 "2>/dev/null; sleep 0.3; xdotool key x 2>/dev/null").c_str());
    return waitpid(program, &status, WNOHANG) == program;
  });
  return ended ? status : -1;
}

void ExpectEndedWithStatusZero(int status) {
  ASSERT_NE(status, -1) << "Exit did not end the program";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(ProgramOnVirtualDisplay, ComesUpAndExitEndsItWithStatusZero) {
  const std::string window = StartProgram(program_);
  ASSERT_FALSE(window.empty()) << "the main window did not come up";
  const int status = ExitThroughMenu(window, program_);
  if (status != -1) program_ = -1;
  ExpectEndedWithStatusZero(status);
}

TEST_F(ProgramOnVirtualDisplay, ExitWhileTheFindDialogIsOpenEndsItWithStatusZero) {
  const std::string window = StartProgram(program_);
  ASSERT_FALSE(window.empty()) << "the main window did not come up";
  ASSERT_TRUE(Eventually([&] {
    std::system(("xdotool windowfocus --sync " + window + " 2>/dev/null; xdotool key ctrl+d 2>/dev/null").c_str());
    return !Output("xdotool search --onlyvisible --name '^Find in Type Descriptions$' 2>/dev/null").empty();
  })) << "the find dialog did not open";
  const int status = ExitThroughMenu(window, program_);
  if (status != -1) program_ = -1;
  ExpectEndedWithStatusZero(status);
}

}  // namespace
