// Seam between the body and the life component: the body controller's `Char` is the UnitLife
// on its own object.
#include "engine/core/scene_object.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

void findUnitLife(PlayerDirection& body) { body.Char = body.getComponent<UnitLife>(); }
