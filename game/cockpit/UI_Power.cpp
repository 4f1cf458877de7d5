/*
 * Puts both pedal sets at order 10, behind components with lower values.
 */
#include "game/cockpit/UI_Power.h"

int UI_Power::ExecutionOrder() const {
    return 10;
}
