// How often a polling program waits on its input: after a run of empty queries that is
// long right after input and short once a wait has found nothing; and how long: with no
// time-out unless the program read the clock since its last input.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/bios_keyboard.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace {

// Delivers queued keys, one a pump, and writes down each pump as '.' (a look), 'T' (a
// wait with a time-out) or 'W' (a wait for input alone), so a test reads the rhythm of
// a loop off a string.
class RhythmBackend : public pc::Backend {
 public:
  explicit RhythmBackend(std::string& rhythm) : rhythm_(&rhythm) {}

  void queueKey(uint16_t key) { keys_.push_back(key); }
  // A key that comes only to a wait, as a user's key comes to a program at rest.
  void queueKeyForWait(uint16_t key) { keyForWait_ = key; }

  void start() override {}
  bool hasPointingDevice() const override { return false; }
  bool echoesConsoleText() const override { return false; }
  int64_t nowMs() const override { return 0; }
  pc::InputStatus readInput(int timeoutMs, std::vector<pc::InputEvent>& events) override {
    *rhythm_ += timeoutMs == 0 ? '.' : timeoutMs == kNoTimeout ? 'W' : 'T';
    if (timeoutMs != 0 && keyForWait_) {
      events.push_back(pc::InputEvent::ofKey(keyForWait_));
      keyForWait_ = 0;
    }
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
  uint16_t keyForWait_ = 0;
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

// A program that read the clock may change with time alone: its idle passes keep their
// pace until input comes, after which it waits for input alone again.
TEST_F(IdlePolicyTest, AClockReadKeepsTheWaitsTimedUntilTheNextInput) {
  const struct {
    const char* what;
    void (*readClock)();
  } reads[] = {
      {"a delay", [] { pc::delay(10); }},
      {"a count of idle passes", [] { pc::noteClockRead(); }},
  };
  for (const auto& read : reads) {
    SCOPED_TRACE(read.what);
    SetUp();
    read.readClock();
    EXPECT_EQ(queries(22), std::string(20, '.') + "T..T");
    backend->queueKey(0x1C0D);
    EXPECT_EQ(pc::bioskey(0), 0x1C0D);
    EXPECT_EQ(queries(22), std::string(20, '.') + "W..W");
  }
}

TEST_F(IdlePolicyTest, AKeyReadWaitsForInputAloneEvenAfterAClockRead) {
  pc::noteClockRead();
  backend->queueKeyForWait(0x011B);
  EXPECT_EQ(pc::bioskey(0), 0x011B);
  EXPECT_EQ(rhythm, ".W");
}

}  // namespace
