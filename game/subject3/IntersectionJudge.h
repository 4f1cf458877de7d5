#pragma once
// What the four intersection judges (left turn, straight on, right turn, U-turn) share: two
// stages marked by `isPart1`. Stage 1, the approach, follows the speed and (but for the U-turn)
// the lane live and is judged where the item says; stage 2, the way out, follows the speed and
// ticks the lane entry for good in the first frame, once the entry check is open, in which the
// car is in a driving lane. The final area judges stage 2's lines with the speed and the
// wrong-course texts, so a car leaving too fast or nowhere near a lane fails there.
//
// It knows the items' texts but not their areas: each item binds its own and says when stage
// 2 opens its lane-entry check.

#include <string>
#include <vector>

#include "game/course/CarLineType.h"
#include "game/subject3/RoadJudgeFrame.h"

class IntersectionJudge : public RoadJudgeFrame {
  public:
    // Entries of `errorStr` (K311 holds three more of its own).
    enum Text { kSpeedText = 0, kSignalText, kBrakeText, kLookText, kLaneText };
    // Stage 2's lines.
    static constexpr int kExitSpeedLine = 0;
    static constexpr int kLaneEntryLine = 1;
    // Stage 2 opens its lane-entry check this long after its checklist shows, s.
    static constexpr float kLaneEntryDelay = 2;

    struct Item {
        RoadJudgeFrame::Settings settings;
        // Stage 1's lane line and the lane it wants; `hasLaneLine` false: the item decides.
        bool hasLaneLine = true;
        CarLineType lane = CarLineType::Center;
        int laneLine = -1;
        // Stage 2 opens the lane-entry check by itself after its delay.
        bool opensEntryCheck = true;
        // The frame switches stage 1's area off and stage 2's on.
        bool switchesAreas = true;
    };

    static std::vector<std::string> Texts();
    // The two stages' lists: stage 1's `steps` with their texts, stage 2's `exitSteps`.
    static std::vector<Stage> Stages(std::vector<std::string> steps, std::vector<int> texts,
                                     std::vector<std::string> exitSteps);

    explicit IntersectionJudge(Item item);

    bool isPart1 = true;
    bool isCkeckLoad = false;

  protected:
    void CheckUpdate() override;
    // Stage 1's per-frame checks; the items add theirs.
    virtual void CheckUpdate1();
    void CheckUpdate2();
    void StartNextStage(int next) override;
    engine::Routine Part2();

  private:
    bool hasLaneLine_;
    CarLineType lane_;
    int laneLine_;
    bool opensEntryCheck_;
    bool switchesAreas_;
};
