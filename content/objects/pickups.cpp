/*
 * Builds power-up pick-ups, the zones that remove them and the two-way power cache, and loads the
 * record that maps powers to icons. Each builder leaves the power number open; childPowerUp and
 * placePowerUp set it inside a BuildScope, before the pick-up wakes. The cache draws its powers
 * through sectionPowers and crosses two zones, so that each one removes the other side's pick-up.
 */
#include "content/objects/pickups.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/audio/clips.h"
#include "content/content.h"
#include "content/player/combat_content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_view.h"
#include "game/core/records/shared_records.h"
#include "game/world/flow/game_instance.h"
#include "game/core/body/destroy_in_time.h"
#include "game/world/objects/power_up.h"

namespace content {
namespace {

constexpr float kIconSize = 0.8f; // world units
constexpr int kIconPixels = 32;   // side of the power icon textures
constexpr int kOrder = 5;

// Tints of the nine icons, by power number (entry 0 unused).
constexpr std::array<hb::Color, 10> kIconColours{{
    {1, 1, 1, 1},
    {1.0f, 0.55f, 0.15f, 1},
    {0.75f, 0.85f, 1.0f, 1},
    {0.85f, 0.25f, 0.3f, 1},
    {0.95f, 0.8f, 0.2f, 1},
    {0.55f, 0.6f, 0.65f, 1},
    {0.45f, 0.75f, 0.45f, 1},
    {0.65f, 0.45f, 0.8f, 1},
    {0.3f, 0.8f, 1.0f, 1},
    {0.7f, 0.45f, 0.25f, 1},
}};

std::string iconTemplate(int p) { return "power_up_icon_" + std::to_string(p); }

// The sprite may be null, as for a pick-up's icon. Orders run 5 for the halo, 6 for the icon and 7
// for the impact, so each draws over the one before.
hb::SpriteView& sprite(hb::SceneObject& o, hb::SpritePtr s, hb::Color c, int order) {
  auto& r = o.addComponent<hb::SpriteView>();
  r.sprite = std::move(s);
  r.color = c;
  r.sortingOrder = order;
  return r;
}

void buildPowerUp(hb::SceneObject& root, hb::Engine& e) {
  auto& trigger = root.addComponent<hb::CircleCollider>(kPowerUpRadius);
  trigger.setTrigger(true);
  trigger.setEnabled(false); // collectable once its readiness call switches it on

  hb::SceneObject& halo = e.createObject("Halo", &root);
  sprite(halo, hb::Sprite::circle(2 * kPowerUpRadius, "power_up_halo"), {1, 1, 1, 0.25f}, kOrder);
  hb::SceneObject& icon = e.createObject("Icon", &root);
  // The icon has no sprite yet because the power is unknown here: callers set NumPower after this
  // builder has run.
  auto& iconSprite = sprite(icon, nullptr, {1, 1, 1, 1}, kOrder + 1);
  hb::SceneObject& impact = e.createObject("Impact", &root);
  sprite(impact, hb::Sprite::circle(3 * kPowerUpRadius, "power_up_impact"), {1, 1, 0.7f, 0.5f},
         kOrder + 2);
  impact.addComponent<DestroyInTime>().timeToDesactive = kPowerUpImpactSteps;
  impact.setActive(false);

  auto& pu = root.addComponent<PowerUp>();
  pu.cl = &trigger;
  pu.spIcon = &iconSprite;
  pu.impact = &impact;
  pu.puc = powerUpIcons();
  pu.PowerSound = clip("pickup");
  pu.setEnabled(false); // a touch switches it on for one step's work
}

// A pick-up of `power` under parent at local position at. Its number is set before it wakes.
PowerUp* childPowerUp(hb::Engine& e, hb::SceneObject& parent, hb::Vec2 at, int power) {
  hb::Engine::BuildScope scope(e);
  hb::SceneObject* o = e.instantiate(PowerUpTemplate, {0, 0}, 0, &parent);
  if (!o) return nullptr;
  o->setLocalPosition(hb::Vec3{at, 0});
  auto* pu = o->getComponent<PowerUp>();
  pu->NumPower = power;
  return pu;
}

// Reads the current level while building, so GameInstance::levelData must already hold the right
// floor when a cache is instantiated.
void buildPowerCache(hb::SceneObject& root, hb::Engine& e) {
  const std::vector<int> offer = sectionPowers(GameInstance::sectionOf(GameInstance::levelData));
  const int first = e.random().range(0, int(offer.size()) - 1);
  int second = e.random().range(0, int(offer.size()) - 1);
  // Two equal draws would make the choice pointless, so the second moves to the next entry and
  // wraps. With powers {3, 4} and both draws at 1, second becomes (1 + 1) % 2 = 0, giving 4 on the
  // left and 3 on the right. A section with one power offers it twice.
  if (offer.size() > 1 && second == first) second = (first + 1) % int(offer.size());
  PowerUp* left = childPowerUp(e, root, {-kCacheSpacing / 2, kCacheHeight}, offer[size_t(first)]);
  PowerUp* right = childPowerUp(e, root, {kCacheSpacing / 2, kCacheHeight}, offer[size_t(second)]);
  // Without both pick-ups there is nothing to choose between, so no zone is made and a lone
  // pick-up stays free to take.
  if (!left || !right) return;
  // Around each pick-up a start zone that removes the other one.
  for (auto [own, other] : {std::pair{left, right}, std::pair{right, left}}) {
    hb::SceneObject* zone = e.instantiate(PowerUpZoneTemplate, {0, 0}, 0, &root);
    if (!zone) return;
    zone->setLocalPosition(own->object().localPosition());
    // Replaces the template's 2 by 6 size: a zone that tall could not be jumped over. At 1.6 wide,
    // with centres 3.2 apart, the zones leave a gap of 1.6.
    zone->getComponent<hb::BoxCollider>()->setSize(kCacheZoneSize);
    zone->getComponent<ColStart>()->PowerUps.emplace_back(&other->object());
  }
}

} // namespace

// Table rows shorter than nine are padded with zeros, which are dropped here: section 2 gives {3,
// 4}. Sections outside 1 to 8 use the nearest row, so 0 reads the first and 12 the last. Every row
// holds at least one power, so the result is never empty, which the cache's random draw relies on.
std::vector<int> sectionPowers(int section) {
  const auto& row = kSectionPowers[size_t(std::clamp(section, 1, 8) - 1)];
  std::vector<int> out;
  for (int p : row)
    if (p != 0) out.push_back(p);
  return out;
}

std::shared_ptr<const poweUpCont> powerUpIcons() {
  // The static is filled on the first call and kept, so a failed load is not retried: the empty
  // record serves every later call.
  static const std::shared_ptr<const poweUpCont> record = [] {
    const std::string path = dir() + "/records/power_ups.json";
    std::ifstream in(path);
    // With exceptions turned off by the last argument, bad JSON comes back as a discarded value,
    // which the check below tests along with the stream.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    std::optional<poweUpCont> r;
    if (in && !j.is_discarded())
      r = poweUpCont::fromJson(j, path);
    else
      hb::log::error(path, ": missing or not JSON; pick-ups show no icon");
    return std::make_shared<const poweUpCont>(r ? std::move(*r) : poweUpCont{});
  }();
  return record;
}

PowerUp* placePowerUp(hb::Engine& e, hb::Vec2 pos, int power) {
  if (power < 1 || power > 9) {
    hb::log::warn("pick-ups: ", power, " is not a power number; no pick-up placed");
    return nullptr;
  }
  hb::Engine::BuildScope scope(e); // the number is set before the pick-up wakes
  hb::SceneObject* o = e.instantiate(PowerUpTemplate, pos);
  if (!o) return nullptr;
  auto* pu = o->getComponent<PowerUp>();
  pu->NumPower = power;
  return pu;
}

// Null entries are skipped, so results of placePowerUp can be passed straight in even when one was
// refused.
ColStart& placePowerUpZone(hb::Engine& e, hb::Vec2 pos, std::vector<PowerUp*> pickups) {
  hb::SceneObject* o = e.instantiate(PowerUpZoneTemplate, pos);
  auto& zone = *o->getComponent<ColStart>();
  for (PowerUp* p : pickups)
    if (p) zone.PowerUps.emplace_back(&p->object());
  return zone;
}

void registerPickupContent() {
  auto& r = hb::Registry::get();
  r.addTemplate(PowerUpTemplate, buildPowerUp);
  r.addTemplate(PowerUpZoneTemplate, [](hb::SceneObject& root, hb::Engine&) {
    root.addComponent<hb::BoxCollider>(kPowerUpZoneSize).setTrigger(true);
    root.addComponent<ColStart>();
  });
  r.addTemplate(PowerCacheTemplate, buildPowerCache);
  // The icon of power p: a white glyph tinted with the power's colour on the first child.
  for (int p = 1; p <= 9; ++p) {
    // p is captured by value because the builder runs long after this loop has ended.
    r.addTemplate(iconTemplate(p), [p](hb::SceneObject& root, hb::Engine& e) {
      hb::SceneObject& icon = e.createObject("Icon", &root);
      // 32 pixels over 0.8 units is 40 pixels per unit, which makes the icon 0.8 units wide in the
      // world.
      sprite(icon,
             hb::Sprite::fromTexture(powerIcon(p), float(kIconPixels) / kIconSize, iconTemplate(p)),
             kIconColours[size_t(p)], kOrder + 1);
    });
  }
}

} // namespace content
