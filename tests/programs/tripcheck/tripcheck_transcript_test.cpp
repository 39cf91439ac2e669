/*
 * Hands the tripcheck program's path to shared helpers, once for each recorded transcript case and
 * once for a dialogue; the comparisons are made in those helpers.
 */
#include <gtest/gtest.h>

#include "tests/support/programs/trip_transcripts.h"
#include "tests/support/terminal/vterm_terminal.h"

namespace {

class TripcheckTranscript : public testing::TestWithParam<test::TranscriptCase> {};

TEST_P(TripcheckTranscript, MatchesExactly) { test::expectTranscript(test::programPath("tripcheck"), GetParam()); }

// Every recorded case becomes a test of its own, named through caseLabel.
INSTANTIATE_TEST_SUITE_P(InAPipe, TripcheckTranscript, testing::ValuesIn(test::recordProgramCases()), test::caseLabel);

TEST(TripcheckDialogue, ShowsEachPromptBeforeWaitingForItsAnswer) {
  test::expectDialogue(test::programPath("tripcheck"), test::recordProgramDialogue(),
                       "The fringe expenses for the Rome trip are too high\n");
}

}  // namespace
