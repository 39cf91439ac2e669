#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/display/demo_window.h"
#include "tests/support/picture/picture_pty.h"

namespace demo_e2e {
namespace {

const std::string kSixelReply = "\x1b[?1016;2$y\x1b[?63;1;2;4;6;9;15;22c";
const std::string kKittyReply = "\x1b_Gi=31;OK\x1b\\\x1b[?1016;2$y\x1b[?62;22c";

// Steps of a headless input script as a terminal with SGR pixel reports sends them.
class PointerPlayer {
 public:
  std::string bytesOf(const std::string& line) {
    std::istringstream in(line);
    std::string command, what;
    in >> command;
    if (command == "move") {
      in >> x_ >> y_;
      return report(held_ ? 32 : 35, 'M');
    }
    if (command == "press" || command == "release") {
      held_ = command == "press";
      return report(0, held_ ? 'M' : 'm');
    }
    if (command == "click") {
      in >> what;
      if (in >> x_ >> y_) return report(35, 'M') + report(0, 'M') + report(0, 'm');
      return report(0, 'M') + report(0, 'm');
    }
    in >> what;
    if (what == "Right") return "\x1b[C";
    if (what == "Up") return "\x1b[A";
    if (what == "Shift+Down") return "\x1b[1;2B";
    if (what == "Alt+X") return "\x1bx";
    ADD_FAILURE() << "no bytes for " << line;
    return "";
  }
  int x() const { return x_; }
  int y() const { return y_; }

 private:
  std::string report(int button, char final) const {
    return "\x1b[<" + std::to_string(button) + ';' + std::to_string(x_ + 1) + ';' + std::to_string(y_ + 1) + final;
  }
  int x_ = 0;
  int y_ = 0;
  bool held_ = false;
};

struct Demo {
  const char* name;
  std::string path;
  std::vector<std::string> stages;  // each a few lines of a headless script
  std::string end;                  // the step that ends the program with status 0
};

const std::vector<Demo>& demos() {
  static const std::vector<Demo> all = {
      {"gscroll",
       GSCROLL_PATH,
       {"move 500 400\n", "key Right\nkey Right\nkey Shift+Down\nkey Up\n",
        "move 219 232\npress left\nmove 150 232\nmove 10 232\nrelease left\nmove 500 400\n"},
       "click left 88 88\n"},
      {"gmenus", GMENUS_PATH, {"click left 160 28\n", "click left 170 88\n"}, "key Alt+X\n"},
      {"gbuttons",
       GBUTTONS_PATH,
       {"move 600 450\n", "click left 200 150\nmove 600 450\n",
        "move 151 150\npress left\nmove 200 175\nmove 251 200\nrelease left\nmove 600 450\n"},
       "click left 215 45\n"},
      {"gcursors", GCURSORS_PATH, {"move 100 100\n", "move 500 400\n", "move 110 400\n"}, "press left\n"},
  };
  return all;
}

class PictureTerminal : public ::testing::TestWithParam<std::string> {};

// Every stage of every demo: the terminal, decoding what the program sent, shows what
// a headless run of the same steps drew (the pointer's square aside), and the last step
// ends the program as in a window.
TEST_P(PictureTerminal, EachDemoShowsEveryStageAsHeadless) {
  for (const Demo& demo : demos()) {
    SCOPED_TRACE(demo.name);
    // First, for the terminal answers only while it is read.
    std::vector<Picture> references;
    std::string script;
    for (const std::string& stage : demo.stages) {
      script += stage;
      references.push_back(runPaced(demo.path, script).picture);
      ASSERT_FALSE(references.back().empty());
    }
    PicturePty terminal(demo.path, {.reply = GetParam(), .env = {}});
    ASSERT_TRUE(terminal.waitFor([&] { return terminal.screen().images() > 0; })) << "no first picture";
    PointerPlayer player;
    for (size_t i = 0; i < demo.stages.size(); ++i) {
      const std::string& stage = demo.stages[i];
      std::istringstream lines(stage);
      for (std::string line; std::getline(lines, line);) {
        terminal.send(player.bytesOf(line));
        terminal.settle(20);
      }
      const Picture expected = withoutPointer(references[i], player.x(), player.y());
      Picture shown;
      EXPECT_TRUE(terminal.waitFor([&] {
        shown = withoutPointer(terminal.picture(), player.x(), player.y());
        return shown == expected;
      })) << "after "
          << stage << firstDifference(shown, expected) << terminal.screen().error();
    }
    terminal.send(player.bytesOf(demo.end));
    EXPECT_EQ(terminal.waitExit(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Protocols, PictureTerminal, ::testing::Values(kSixelReply, kKittyReply),
                         [](const auto& info) { return info.param == kSixelReply ? "Sixel" : "Kitty"; });

// A terminal session loads neither SDL nor the X libraries: the picture terminal is
// not a window.
TEST(PictureTerminalSession, MapsNoWindowLibraries) {
  PicturePty terminal(GSCROLL_PATH, {.reply = kSixelReply, .env = {}});
  ASSERT_TRUE(terminal.waitFor([&] { return terminal.screen().images() > 0; }));
  std::ifstream maps("/proc/" + std::to_string(terminal.pid()) + "/maps");
  std::stringstream text;
  text << maps.rdbuf();
  ASSERT_NE(text.str().find("/gscroll\n"), std::string::npos) << "the maps of the program itself";
  EXPECT_EQ(text.str().find("libSDL2"), std::string::npos);
  EXPECT_EQ(text.str().find("libX11"), std::string::npos);
}

// A terminal that answers nothing, or only without pictures: the program ends at once
// with its graphics error, having left the terminal as it was.
TEST(PictureTerminalSession, WithoutPicturesTheGraphicsErrorComesAtOnce) {
  for (const std::string& reply : {std::string(), std::string("\x1b[?62;1;2;6c"), std::string("\x1b[?6")}) {
    SCOPED_TRACE(reply.size());
    PicturePty terminal(GSCROLL_PATH, {.reply = reply, .env = {}});
    EXPECT_EQ(terminal.waitExit(2000), 1);
    EXPECT_NE(terminal.output().find("Graphics error"), std::string::npos) << terminal.output();
    EXPECT_NE(terminal.output().find("sixel or kitty"), std::string::npos) << "what would work";
    EXPECT_EQ(terminal.output().find("\x1b[?1049h"), std::string::npos) << "no alternate screen";
  }
}

// A terminal that stops reading while keys keep coming: the program reads them all the
// same, and once the terminal reads again it gets the latest picture, not every frame.
TEST(PictureTerminalSession, AStalledTerminalGetsTheLatestFrameAndNoKeyIsLost) {
  constexpr int kKeys = 40;
  std::string script;
  for (int i = 0; i < kKeys; ++i) script += i % 2 ? "key Right\n" : "key Shift+Down\n";
  const Picture reference = withoutPointer(runPaced(GSCROLL_PATH, script).picture, 0, 0);
  ASSERT_FALSE(reference.empty());
  PicturePty terminal(GSCROLL_PATH, {.reply = kSixelReply, .env = {}});
  ASSERT_TRUE(terminal.waitFor([&] { return terminal.screen().images() > 0; }));
  terminal.settle();
  const int imagesBefore = terminal.screen().images();
  for (int i = 0; i < kKeys; ++i) {
    terminal.send(i % 2 ? "\x1b[C" : "\x1b[1;2B");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Picture shown;
  EXPECT_TRUE(terminal.waitFor([&] { return (shown = withoutPointer(terminal.picture(), 0, 0)) == reference; }))
      << firstDifference(shown, reference);
  EXPECT_LT(terminal.screen().images() - imagesBefore, kKeys) << "frames were gathered";
}

// VPC_GRAPHICS names the protocol whatever the terminal answers.
TEST(PictureTerminalSession, TheProtocolCanBeForced) {
  PicturePty terminal(GSCROLL_PATH, {.reply = "\x1b[?62;1;2;6c", .env = {{"VPC_GRAPHICS", "kitty"}}});
  EXPECT_TRUE(terminal.waitFor([&] { return terminal.screen().images() > 0; }));
  EXPECT_NE(terminal.output().find("\x1b_Ga=T"), std::string::npos) << "a kitty image";
}

}  // namespace
}  // namespace demo_e2e
