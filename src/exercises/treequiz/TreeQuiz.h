#pragma once
// The tree identification quiz and its statistics: three photographs of different trees and
// their three names in shuffled order; the user drags each name under its photograph. Each build
// of the quiz page uses the next of four photograph variants and avoids trees already shown in
// it until fewer than three remain.
#include "exercises/Exercise.h"
#include "exercises/treequiz/TreeList.h"

#include <array>
#include <string>
#include <vector>

class Tbuffik;
class TForm1;

class TreeQuiz : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(PlayerContext& ctx, QJsonObject& out) const override;
    static std::span<const CommandRow> CommandRows();
    static std::span<const ElementRow> ElementRows();

    // Fills the photographs strom1 to strom3 and the names odpoved1 to odpoved3 of the page
    // being built.
    void BuildTreeQuiz(PlayerContext& ctx, const std::vector<TreeEntry>& trees);
    void EvaluateTreeQuiz(PlayerContext& ctx);
    void ShowTreeQuizSolution(PlayerContext& ctx) const;
    // Writes the totals into the label statistika, when the page has one.
    void ShowStatistics(PlayerContext& ctx) const;

    static constexpr int kVariants = 4;

    int QuizVariant = -1;
    std::vector<std::array<bool, kVariants>> TreeShown; // index t - 1 for tree t
    std::array<int, kTreesPerQuiz> SlotTree{};          // tree number in photograph slot 1..3
    std::array<int, kTreesPerQuiz> AnswerTree{};        // tree number named by answer label 1..3
    std::vector<std::string> TreeNames;                 // of the list last built, by number - 1
    int QuizAsked = 0;
    int QuizCorrect = 0;
};
