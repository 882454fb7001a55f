#pragma once
// The two-team question game: teams A and B answer questions drawn from a question file in
// turns; each correct answer grows the team's tree by one picture, and after team B's turn the
// game ends when a team has 5 points or the questions have run out.
#include "exercises/Exercise.h"
#include "exercises/quiz/QuestionFile.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class TeamQuiz : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(PlayerContext& ctx, QJsonObject& out) const override;
    static std::span<const CommandRow> CommandRows();
    static std::span<const ElementRow> ElementRows();

    // Takes the questions of a parsed file; every question becomes unasked.
    void UseQuestions(QuestionFile file);
    // Shows the next question; a start turn of 0 begins a new game first.
    void NextQuestion(PlayerContext& ctx, int startTurn);
    // Judges the chosen option (its number as text) of the current turn.
    void ChooseAnswer(PlayerContext& ctx, std::string_view choice);

    std::vector<std::string> QuestionList;
    int OptionsPerQuestion = 3;
    int QuestionCount = 0;
    std::vector<bool> QuestionUsed; // index q - 1 for question q
    std::vector<int> TurnAnswer;    // index t for turn t (0 unused): the marked option, or 0
    std::array<int, 2> TeamScore{};
    int TurnNumber = 0; // odd turns are team A's, even turns team B's
    int TreeSet = 0;    // 0 oak, 1 lime

  private:
    int AnswerOfTurn(int turn) const;
    // The tree picture of a team shows the stage of its score.
    void ShowTreeStage(PlayerContext& ctx, int team, int stage) const;
    // The end of a game: the result in konecna, the question and the first options hidden.
    void ShowResult(PlayerContext& ctx, const std::string& resultCp1250) const;
};
