// How often a polling program waits on its input: after a run of empty queries that is
// long right after input and short once a wait has found nothing.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/bios_keyboard.h"
#include "platform/machine.h"

namespace {

// Delivers queued keys, one a pump, and writes down each pump as '.' (a look) or
// 'W' (a wait), so a test reads the rhythm of a loop off a string.
class RhythmBackend : public pc::Backend {
 public:
  explicit RhythmBackend(std::string& rhythm) : rhythm_(&rhythm) {}

  void queueKey(uint16_t key) { keys_.push_back(key); }

  void start() override {}
  bool hasPointingDevice() const override { return false; }
  bool echoesConsoleText() const override { return false; }
  int64_t nowMs() const override { return 0; }
  pc::InputStatus readInput(int timeoutMs, std::vector<pc::InputEvent>& events) override {
    *rhythm_ += timeoutMs > 0 ? 'W' : '.';
    if (keys_.empty()) return pc::InputStatus::Open;
    events.push_back(pc::InputEvent::ofKey(keys_.front()));
    keys_.pop_front();
    return pc::InputStatus::Open;
  }
  pc::InputStatus delay(unsigned, std::vector<pc::InputEvent>&) override { return pc::InputStatus::Open; }
  void presentText(const pc::TextScreen&) override {}
  void bell() override {}
  void finish(const pc::TextScreen&) override {}

 private:
  std::string* rhythm_;
  std::deque<uint16_t> keys_;
};

class IdlePolicyTest : public testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<RhythmBackend>(rhythm);
    this->backend = backend.get();
    pc::Machine::install(std::move(backend), {});
    rhythm.clear();
  }
  // The pumps of n empty key queries, each a look and, where the machine waits, a wait.
  std::string queries(int n) {
    rhythm.clear();
    for (int i = 0; i < n; ++i) pc::bioskey(1);
    return rhythm;
  }

  std::string rhythm;
  RhythmBackend* backend = nullptr;
};

TEST_F(IdlePolicyTest, AfterAFruitlessWaitEverySecondQueryWaits) {
  queries(20);  // the start counts as input: the first wait comes after 20 queries
  EXPECT_EQ(queries(6), "..W..W..W") << "one look per query, a wait after every second one";
}

TEST_F(IdlePolicyTest, InputGivesTheProgramItsFullRunOfQueriesAgain) {
  EXPECT_EQ(queries(20), std::string(20, '.') + "W") << "the first wait after 20 empty queries";
  queries(4);
  backend->queueKey(0x1C0D);
  EXPECT_EQ(pc::bioskey(1), 0x1C0D);
  EXPECT_EQ(pc::bioskey(0), 0x1C0D);
  EXPECT_EQ(queries(20), std::string(20, '.') + "W") << "after a key, 20 queries at full speed again";
}

}  // namespace
