/*
 * Turns health into the size of a fill and the bar's visibility into a countdown. SetHealthBar()
 * places and activates the bar and restarts lifetime; fixedUpdate() then places it again each step
 * and hides it when the countdown falls below zero or health is negative.
 */
#include "game/core/life/health_bar.h"

#include "engine/core/scene_object.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

namespace {
constexpr float kAboveHead = 3;
constexpr int kShowSteps = 100;
// At or below this share of its health the player's bar stays up.
constexpr float kPlayerAlwaysShown = 0.4f;
} // namespace

float HealthBar::ratio() const {
  if (!CharData || !(CharData->MAXHPt > 0)) return 0;
  return CharData->MaxHp / CharData->MAXHPt;
}

bool HealthBar::isPlayers() const {
  return CharData && CharData->playDir && CharData->playDir->joueur;
}

void HealthBar::awake() {
  if (!isPlayers()) object().setActive(false);
}

void HealthBar::place() {
  const float q = ratio();
  if (const hb::SceneObject* head = tete.get())
    object().setPosition(head->position() + hb::Vec3{0, kAboveHead, 0});
  // At ratio 0.25 the pivot sits at x = -0.75 and the fill is scaled to 0.25; at full health they
  // are 0 and 1.
  if (hb::SceneObject* fill = life.get()) fill->setLocalPosition({q - 1, 0, 0});
  if (hb::SceneObject* b = bar.get()) b->setLocalScale({q, 1, 0});
}

void HealthBar::SetHealthBar() {
  place();
  object().setActive(true);
  lifetime = kShowSteps;
}

void HealthBar::fixedUpdate() {
  place();
  // Tested before the decrement, so a countdown from 100 hides the bar on the 102nd step.
  if ((CharData && CharData->MaxHp < 0) || lifetime < 0) object().setActive(false);
  // Low health pauses the player's countdown without resetting it, so it resumes from the same
  // value once the ratio is above the limit.
  if (!(isPlayers() && ratio() <= kPlayerAlwaysShown)) lifetime -= 1;
}
