#pragma once
// A second persistent object of the menu scene: a copy of a stored floor number and a music
// flag. Nothing else in the game reads either.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class GameManag : public hb::Component {
public:
  int LevelMax = 0;
  bool MusicSound = false;

  static inline hb::Ref<GameManag> instance;

  void awake() override;
  void start() override;

  void ReverseSound() { MusicSound = !MusicSound; }
};
