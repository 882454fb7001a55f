/*
 * Turns the scores and the turn count into the end-of-game text, and it does so only after team
 * B's turns.
 */
#include "exercises/quiz/GameResult.h"

namespace quiz {

std::string GameResult(const std::array<int, 2>& scores, int turn, int questionCount) {
    if (TeamOfTurn(turn) == 0) return {};
    std::string result;
    if (scores[0] == kWinningScore) result = "VYHRÁL TÝM A!";
    if (scores[1] == kWinningScore) result = "VYHRÁL TÝM B!";
    // This check comes last, so a draw replaces whichever single win was set above. For example,
    // turn 4 with scores 5 and 5 gives the draw text, not team B's win.
    if (scores[0] == kWinningScore && scores[1] == kWinningScore)
        result = "SOUTĚŽ SKONČILA NEROZHODNĚ!";
    if (turn >= questionCount && result.empty()) result = "DATABÁZE OTÁZEK VYČERPÁNA!";
    return result;
}

} // namespace quiz
