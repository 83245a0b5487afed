#pragma once
// Markers that character templates carry; they have no fields and do nothing.
#include "engine/core/component.h"

class BellyAttack : public hb::Component {};
class ColSchemeEnemy : public hb::Component {};
class DefensePos : public hb::Component {};
class morsure : public hb::Component {};
class particles_e : public hb::Component {};
class toxicStick : public hb::Component {};
class whip : public hb::Component {};
class zombieGrab : public hb::Component {};
class attackBehavior : public hb::Component {};
