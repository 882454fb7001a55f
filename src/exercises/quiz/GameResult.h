#pragma once
// Who answers a turn of the team quiz and how the game ends. Pure: the room shows the result.
#include <array>
#include <string>

namespace quiz {

// A team that reaches this score has won.
constexpr int kWinningScore = 5;

// Team A (0) answers the odd turns, team B (1) the even ones.
constexpr int TeamOfTurn(int turn) {
    return turn % 2 == 1 ? 0 : 1;
}

// The end of the game after a turn (UTF-8), or empty while it goes on. The game is judged only
// after team B's turn, so both teams have had as many questions: a team at the winning score
// wins, both at once is a draw, and with every question asked and no winner the questions have
// run out.
std::string GameResult(const std::array<int, 2>& scores, int turn, int questionCount);

} // namespace quiz
