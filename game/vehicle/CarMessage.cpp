/*
 * Copies the car type, mirror angles and seat steps by value, so later store changes do not reach
 * the message.
 */
#include "game/vehicle/CarMessage.h"

#include "game/frame/GameInfo.h"

CarMessage CarMessage::FromStore(const GameInfo& info) {
    CarMessage msg;
    msg.isC1 = info.isC1;
    msg.right_x = info.right_x;
    msg.right_y = info.right_y;
    msg.left_x = info.left_x;
    msg.left_y = info.left_y;
    msg.chair_x = info.chair_x;
    msg.chair_y = info.chair_y;
    return msg;
}
