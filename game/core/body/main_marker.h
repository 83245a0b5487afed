#pragma once
// Marks a hand of a fighter; it carries its body controller and has no behaviour.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class PlayerDirection;

class Main : public hb::Component {
public:
  hb::Ref<PlayerDirection> DirPLayer;
  int text = 0;
};
