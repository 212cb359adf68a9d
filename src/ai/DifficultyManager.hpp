#pragma once
// The CPU difficulty table on the "Game_Manager" object: one row per difficulty level, each list
// holding one value per CPU slot (cars 2, 3 and 4). Every CPU driver copies its column at start.
#include <vector>

#include "platform/engine/Component.hpp"

class DifficultyManager : public skid::Component {
    SKID_COMPONENT(DifficultyManager)
  public:
    struct _difficulties {
        std::vector<float> addGlobalSpeedOffset;
        std::vector<int> waypointSuccesRate;
        std::vector<float> waypointMinTarget;
        std::vector<float> waypointMaxTarget;
        std::vector<int> speedSuccesRate;
        std::vector<float> speedOffset;
        std::vector<int> rotationSuccesRate;
        std::vector<float> rotationOffset;

        void describe(skid::Fields& f) {
            f("addGlobalSpeedOffset", addGlobalSpeedOffset)("waypointSuccesRate", waypointSuccesRate);
            f("waypointMinTarget", waypointMinTarget)("waypointMaxTarget", waypointMaxTarget);
            f("speedSuccesRate", speedSuccesRate)("speedOffset", speedOffset);
            f("rotationSuccesRate", rotationSuccesRate)("rotationOffset", rotationOffset);
        }
    };

    bool SeeInspector = false;
    int selectedDifficulties = 0;
    skid::RecordList<_difficulties> difficulties;

    void describe(skid::Fields& f) override {
        f("SeeInspector", SeeInspector)("selectedDifficulties", selectedDifficulties);
        f("difficulties", difficulties);
    }
};
