#pragma once
// The one store of state that outlives scene changes: the learner's choices, the settings that
// the settings file holds, return flags, touch bookkeeping and the built-in item texts. It holds
// values only; its users read and write the fields directly.

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/frame/ItemTexts.h"
#include "game/frame/Mode.h"

class GameInfo : public engine::Component {
  public:
    // The store, created on first use on the object "GameInfo" that survives scene loads.
    static GameInfo* Instance();
    static GameInfo* GetInstance() { return Instance(); }

    void Start() override;

    // Subject 2 texts by item index: 1 right-angle turn, 2 S-curve, 3 parallel parking,
    // 4 reverse parking; the hill start for 0 and any other index.
    ItemTexts KeErTexts(int keErPos) const;
    // Subject 3 texts of slot k (item K(302 + k)); empty texts, and a log line, outside 0..14.
    ItemTexts KeSanTexts(int slot) const;

    float kesanOffset_Teacher = 0.19f;
    float right_x = 0.0f;
    float right_y = 0.0f;
    float left_x = 0.0f;
    float left_y = 0.0f;
    int chair_x = 0;
    int chair_y = 0;
    // In-drive option toggles: 0 traffic cones, 1 guide lines, 2 mirror views, 3 wheel turn
    // display, 4 engine sound, 5 wheel self-centring. Shared: the settings panel holds the same
    // array, and may put its own in its place.
    std::shared_ptr<std::array<bool, 6>> btnList = std::make_shared<std::array<bool, 6>>();
    float wheelSlider = 0.0f;
    float gearsSlider = 0.0f;
    bool throttle = false;
    bool Hand = false;
    bool bl_rotation = false;  // preferred orientation, true = portrait
    bool CarText = false;
    bool TextView = false;
    bool RotationView = false;
    bool isLeftRoad = false;
    bool isC1 = false;  // manual car
    int carNumb = 0;    // not checked here: whoever indexes with it checks the range
    bool isKeEr = false;
    int sceneID = 0;
    int keErNumb = 0;
    int keErPos = 0;
    Mode modes = Mode::Teacher;
    int keSanPos = 0;
    int keSanNumb = 0;
    bool isAllExam = false;
    int AllExamIndex = 0;
    bool isBackMain = false;
    int cameraMode = 0;  // 0 orbit view, 1 driver's view, 2 second view
    std::string str_name;
    int lightTutorialsStep = 0;
    bool isTutorials = false;  // the light-use quiz's guided tutorial is open
    bool isWheelDown = false;
    int wheelTochFingerId = -1;

    std::string str_xpqb{BuiltInTexts::keEr[0].rules};
    std::string str_zjzw{BuiltInTexts::keEr[1].rules};
    std::string str_qxxs{BuiltInTexts::keEr[2].rules};
    std::string str_cftc{BuiltInTexts::keEr[3].rules};
    std::string str_dcrk{BuiltInTexts::keEr[4].rules};
    std::string str_xpqb1{BuiltInTexts::keEr[0].score};
    std::string str_zjzw1{BuiltInTexts::keEr[1].score};
    std::string str_qxxs1{BuiltInTexts::keEr[2].score};
    std::string str_cftc1{BuiltInTexts::keEr[3].score};
    std::string str_dcrk1{BuiltInTexts::keEr[4].score};
    std::string str_xpqb_yaoqiu{BuiltInTexts::keEr[0].yaoqiu};
    std::string str_zjzw_yaoqiu{BuiltInTexts::keEr[1].yaoqiu};
    std::string str_qxxs_yaoqiu{BuiltInTexts::keEr[2].yaoqiu};
    std::string str_cftc_yaoqiu{BuiltInTexts::keEr[3].yaoqiu};
    std::string str_dcrk_yaoqiu{BuiltInTexts::keEr[4].yaoqiu};
    std::string str_xpqb_jiqiao{BuiltInTexts::keEr[0].jiqiao};
    std::string str_zjzw_jiqiao{BuiltInTexts::keEr[1].jiqiao};
    std::string str_qxxs_jiqiao{BuiltInTexts::keEr[2].jiqiao};
    std::string str_cftc_jiqiao{BuiltInTexts::keEr[3].jiqiao};
    std::string str_dcrk_jiqiao{BuiltInTexts::keEr[4].jiqiao};
    std::array<std::string, BuiltInTexts::kKeSanSlots> keSan_rules = SlotTexts(&ItemTexts::rules);
    std::array<std::string, BuiltInTexts::kKeSanSlots> keSan_score = SlotTexts(&ItemTexts::score);
    std::array<std::string, BuiltInTexts::kKeSanSlots> keSan_yaoqiu = SlotTexts(&ItemTexts::yaoqiu);
    std::array<std::string, BuiltInTexts::kKeSanSlots> keSan_jiqiao = SlotTexts(&ItemTexts::jiqiao);

  private:
    static std::array<std::string, BuiltInTexts::kKeSanSlots> SlotTexts(
        std::string_view ItemTexts::*which);
    static engine::Ref<GameInfo> _instance;
};
