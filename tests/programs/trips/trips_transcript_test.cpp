/*
 * Runs the trips program on a pipe against the shared transcript cases, then through the shared
 * dialogue, where prompts must show before their answers are sent and the verdict on the Rome trip
 * comes last.
 */
#include <gtest/gtest.h>

#include "tests/support/programs/trip_transcripts.h"
#include "tests/support/terminal/vterm_terminal.h"

namespace {

class TripsTranscript : public testing::TestWithParam<test::TranscriptCase> {};

TEST_P(TripsTranscript, MatchesExactly) { test::expectTranscript(test::programPath("trips"), GetParam()); }

INSTANTIATE_TEST_SUITE_P(InAPipe, TripsTranscript, testing::ValuesIn(test::recordProgramCases()), test::caseLabel);

TEST(TripsDialogue, ShowsEachPromptBeforeWaitingForItsAnswer) {
  test::expectDialogue(test::programPath("trips"), test::recordProgramDialogue(),
                       "The fringe expenses for the Rome trip are too high\n");
}

}  // namespace
