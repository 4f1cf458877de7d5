// The menu's authored tree: every part its panels look up is there in both layouts, with the
// words the learner reads.

#include "content/menu/MenuSprites.h"
#include "frame/MenuTestKit.h"
#include "game/frame/GameController.h"
#include "game/frame/UI_Panel_CarChange.h"
#include "game/frame/UI_Panel_CarSetting.h"
#include "game/frame/UI_Panel_Change.h"
#include "game/frame/UI_Panel_SceneChange.h"

namespace menutest {
namespace {

using MainMenuTree = MenuFixture;

std::string SpriteWords(std::string_view path) {
    GameObject* go = Find(path);
    Image* image = go ? go->GetComponent<Image>() : nullptr;
    return image && image->sprite() ? image->sprite()->name() : "<none>";
}

std::string LabelWords(std::string_view path) {
    GameObject* go = Find(std::string(path) + "/Label");
    Text* text = go ? go->GetComponent<Text>() : nullptr;
    return text ? text->text() : "<none>";
}

// Goes through the four panels and then the controller. Parts ending in _H and _V belong to the
// two layouts and are both checked in one run, without switching the layout.
TEST_F(MainMenuTree, EveryPartThePanelsLookUpIsThereInBothLayouts) {
    Start();
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    auto* s = Find(kSubjects)->GetComponent<UI_Panel_SceneChange>();
    // The list type is spelled out so that pointers to different classes all convert to const
    // Object*. The check does not stop the loop, so several missing parts give several failures.
    for (const Object* part : std::initializer_list<const Object*>{
             s->imgBg_H, s->imgBg_V, s->img_title_H, s->img_title_V, s->btn_back_H, s->btn_back_V,
             s->btn_teacher_H, s->btn_teacher_V, s->btn_carChange_H, s->btn_carChange_V,
             s->btn_carSet_H, s->btn_carSet_V, s->screenScale, s->btnList_ke2, s->btnList_ke3,
             s->typeList, s->grid_ke2, s->grid_ke3})
        EXPECT_NE(part, nullptr);
    // The next test reads the captions of the same six and seventeen buttons, so adding an item
    // means changing the counts in both tests.
    EXPECT_EQ(s->btns_ke2.size(), 6u);
    EXPECT_EQ(s->btns_ke3.size(), 17u);
    EXPECT_EQ(s->btns_type.size(), 3u);

    auto* i = Find(kItems)->GetComponent<UI_Panel_Change>();
    for (const Object* part : std::initializer_list<const Object*>{
             i->screenScale, i->imgImage, i->btn_teacher, i->btn_exam, i->btn_training, i->imgBg_H,
             i->imgBg_V, i->img_title_H, i->img_title_V, i->btn_back_H, i->btn_back_V})
        EXPECT_NE(part, nullptr);
    // The same counts as the two button lists of the subjects panel above.
    EXPECT_EQ(i->sprImage.size(), 6u);
    EXPECT_EQ(i->sprImage_KeSan.size(), 17u);

    auto* c = Find(kCars)->GetComponent<UI_Panel_CarChange>();
    for (const Object* part : std::initializer_list<const Object*>{
             c->bg_H, c->bg_V, c->trans_ScreenScale_H, c->trans_ScreenScale_V, c->img_car_H,
             c->img_car_V, c->rawImg_car_H, c->rawImg_car_V, c->btn_ok_H, c->btn_ok_V, c->btn_c1_H,
             c->btn_c1_V, c->btn_c2_H, c->btn_c2_V, c->btnParent_H, c->btnParent_V})
        EXPECT_NE(part, nullptr);
    // Both layouts need as many buttons as there are cars. With the count of three below, that
    // makes three buttons in each.
    EXPECT_EQ(c->btnList_H.size(), c->carList.size());
    EXPECT_EQ(c->btnList_V.size(), c->carList.size());
    EXPECT_EQ(c->carList.size(), 3u);

    auto* t = Find(kSettings)->GetComponent<UI_Panel_CarSetting>();
    for (const Object* part : std::initializer_list<const Object*>{
             t->btnList, t->btn_motor, t->btn_throttle, t->btn_hand, t->btn_text,
             t->btn_textViewClose, t->btn_rotation, t->btn_rotationViewClose, t->btn_textView,
             t->btn_rotationView, t->title_H, t->title_V, t->btn_back_H, t->btn_back_V})
        EXPECT_NE(part, nullptr);

    auto* g = GameObject::Find("GameController")->GetComponent<GameController>();
    EXPECT_NE(g->camera_jiesuan.get(), nullptr);
    EXPECT_NE(g->appUtil.get(), nullptr);
    EXPECT_NE(GameObject::Find("AppUtil"), nullptr);
}

// Captions are compared by position, so swapping two buttons fails even when all the words are
// present.
TEST_F(MainMenuTree, TheButtonsCarryTheirWordsInOrder) {
    Start();
    const char* keEr[] = {"曲线行驶", "直角转弯",           "倒车入库",
                          "侧方停车", "坡道定点停车和起步", "五项连考"};
    // The bound is the length of keEr and has to change with it; the same goes for 17 and keSan
    // below.
    for (int b = 0; b < 6; ++b)
        EXPECT_EQ(SpriteWords(KeErButton(b)), keEr[b]);
    const char* keSan[] = {"夜间灯光模拟", "上车准备",       "起步",       "会车",
                           "加减挡位操作", "变更车道",       "路口左转弯", "直线通过路口",
                           "通过学校区域", "通过公共汽车站", "掉头",       "直线行驶",
                           "超车",         "通过人行横道",   "路口右转弯", "靠边停车",
                           "全程模拟考试"};
    for (int b = 0; b < 17; ++b)
        EXPECT_EQ(SpriteWords(KeSanButton(b)), keSan[b]);
    // Button 4 is the gear-shifting item, 加减挡位操作. Its extra note says that automatic cars do not
    // have this item.
    EXPECT_EQ(Find(KeSanButton(4) + "/Text/Label")->GetComponent<Text>()->text(), "自动挡无此项目");

    // The tab row: an invisible spacer no touch reaches, then the two subjects.
    Button* spacer = Find(Tab(0))->GetComponent<Button>();
    // Two separate settings on two components are checked: the button's own state, and whether its
    // image takes part in touch tests. The spacer holds index 0, so the subjects begin at Tab(1).
    EXPECT_FALSE(spacer->interactable());
    EXPECT_FALSE(Find(Tab(0))->GetComponent<Image>()->raycastTarget());
    EXPECT_EQ(SpriteWords(Tab(1)), "科目二");
    EXPECT_EQ(SpriteWords(Tab(2)), "科目三");
    // No tab has been pressed since Start, so the title must show Subject 2, the same words as on
    // Tab(1).
    EXPECT_EQ(SpriteWords(std::string(kSubjects) + "/Bg/ImgBg_H/Img_title"), "科目二");

    // Both bars use the same child names, so one set of paths serves both layouts.
    for (const char* bar : {"/Bg/ImgBg_H", "/Bg/ImgBg_V"}) {
        const std::string b = std::string(kSubjects) + bar;
        EXPECT_EQ(LabelWords(b + "/Btn_back"), "返回");
        EXPECT_EQ(LabelWords(b + "/Btn_teacher"), "操作教程");
        EXPECT_EQ(LabelWords(b + "/Btn_carChange"), "选择车型");
        EXPECT_EQ(LabelWords(b + "/Btn_carSet"), "车辆设置");
    }
    // The three mode buttons exist once, under ScreenScale, and not once for each layout like the
    // bars above.
    const std::string modes = std::string(kItems) + "/Bg/ScreenScale/";
    EXPECT_EQ(LabelWords(modes + "Btn_teacher"), "教学");
    EXPECT_EQ(LabelWords(modes + "Btn_exam"), "考试");
    EXPECT_EQ(LabelWords(modes + "Btn_training"), "练习");
    // The confirm button has a Text label, while the C1 and C2 buttons carry their words as
    // sprites, hence the two different helpers.
    for (const char* layout : {"/Bg_H", "/Bg_V"}) {
        const std::string l = std::string(kCars) + layout;
        EXPECT_EQ(LabelWords(l + "/Btn_start"), "确定");
        EXPECT_EQ(SpriteWords(l + "/Btn_c1"), "C1 手动挡");
        EXPECT_EQ(SpriteWords(l + "/Btn_c2"), "C2 自动挡");
    }
    // This Text sits directly on the card without a Label child, so LabelWords does not fit and it
    // is read by its own path.
    EXPECT_EQ(Find(std::string(kWait) + "/Card/Text")->GetComponent<Text>()->text(),
              "正在连接，请稍候");
}

}  // namespace
}  // namespace menutest
