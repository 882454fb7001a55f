// How the team quiz ends, on plain scores and turns.
#include "exercises/quiz/GameResult.h"

#include <gtest/gtest.h>

// An empty result means the game goes on. Reaching five is judged only on turn 10 here, after team
// B has played, so {5,4} at turn 9 waits. Both at five is a draw. Turn 10 of 10 questions ends the
// game unless someone has won. Six at turn 2 gives no result.
TEST(GameResult, JudgedAfterTeamBsTurn) {
    const struct {
        const char* what;
        std::array<int, 2> scores;
        int turn, questions;
        const char* result;
    } cases[] = {
        {"team A at five waits for team B's turn", {5, 4}, 9, 20, ""},
        {"team A wins", {5, 4}, 10, 20, "VYHRÁL TÝM A!"},
        {"team B wins", {3, 5}, 10, 20, "VYHRÁL TÝM B!"},
        {"both at five", {5, 5}, 10, 20, "SOUTĚŽ SKONČILA NEROZHODNĚ!"},
        {"the game goes on", {4, 4}, 8, 20, ""},
        {"the questions ran out", {4, 4}, 10, 10, "DATABÁZE OTÁZEK VYČERPÁNA!"},
        {"a winner on the last question", {5, 4}, 10, 10, "VYHRÁL TÝM A!"},
        {"past five is no win", {6, 0}, 2, 20, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quiz::GameResult(c.scores, c.turn, c.questions), c.result) << c.what;
    // Odd turns belong to team 0 (A) and even turns to team 1 (B).
    EXPECT_EQ(quiz::TeamOfTurn(1), 0);
    EXPECT_EQ(quiz::TeamOfTurn(2), 1);
}
