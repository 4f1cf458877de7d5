/*
 * Passes the pointer's end height minus its start height to the dashboard: from 200 to 150 that is
 * -50, a step down for the lever.
 */
#include "game/lightquiz/UI_Drag.h"

#include "engine/core/Log.h"
#include "game/lightquiz/UI_LS_Levers.h"

void UI_Drag::OnBeginDrag(engine::PointerEventData& e) {
    y_start = e.position.y;
}

void UI_Drag::OnDrag(engine::PointerEventData&) {}

void UI_Drag::OnEndDrag(engine::PointerEventData& e) {
    y_stop = e.position.y;
    engine::Log::Info("y_start:{0} y_stop:{1} y_stop-y_start:{2}", y_start, y_stop,
                      y_stop - y_start);
    if (uiLevers) uiLevers->OnEndDrag(isLeft, y_stop - y_start);
}
