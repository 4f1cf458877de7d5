#pragma once
// The hint panel of the Subject 2 coached drives: a line of text and a picture. The coached
// drives write the text, switch the picture and show or hide the panel itself.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class UI_TiShi : public engine::Component {
  public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> transImg;

    void ViewText(const std::string& str);
    void ViewImg(bool isView);
};
