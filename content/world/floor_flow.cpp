/*
 * Builds the pieces that frame a floor and puts them in place. registerFloorFlow ties each
 * template name to its builder, so it has to run before anything instantiates those names. When
 * the level root is built, it generates the floor map, takes it as a child and passes the map's
 * entry and exit lift to placeFloorFrame, which picks the pieces from the current floor number.
 * Pieces at the exit become children of the lift. placeFightBasics separately sets up the shared
 * objects and the bootstrap.
 */
#include "content/world/floor_flow.h"

#include <string>

#include "content/attack/attack_content.h"
#include "content/levelgen/floor_map.h"
#include "content/rig/fighter_rig.h"
#include "content/scenes/arcade.h"
#include "content/scenes/floor.h"
#include "content/world/floor_clips.h"
#include "content/world/rooms.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "engine/render/text_label.h"
#include "game/core/body/body_constants.h"
#include "game/world/flow/doors.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/gen_level.h"

namespace content {
namespace {

using hb::Color;
using hb::Vec2;

constexpr Color kFrameColour{0.12f, 0.12f, 0.14f, 1};
// The door has no moving part: swapping the panel between these two colours is what shows it shut
// or open.
constexpr Color kPanelClosed{0.45f, 0.38f, 0.3f, 1};
constexpr Color kPanelOpen{0.05f, 0.05f, 0.06f, 1};
// The frame, panel, lamps and labels take their positions from this size. The exit's trigger box
// has its own numbers and must be changed by hand to match.
constexpr Vec2 kDoorSize{2.6f, 3.8f};

hb::SpriteView& sprite(hb::Engine& e, hb::SceneObject& parent, const char* name,
                       hb::SpritePtr shape, Vec2 at, Color c, int order) {
  hb::SceneObject& o = e.createObject(name, &parent);
  o.setLocalPosition(hb::Vec3{at, 0});
  auto& s = o.addComponent<hb::SpriteView>();
  s.sprite = std::move(shape);
  s.color = c;
  s.sortingOrder = order;
  return s;
}

hb::TextLabel& label(hb::Engine& e, hb::SceneObject& parent, const char* name, Vec2 at,
                     std::string text) {
  hb::SceneObject& o = e.createObject(name, &parent);
  o.setLocalPosition(hb::Vec3{at, 0});
  auto& t = o.addComponent<hb::TextLabel>();
  t.text = std::move(text);
  t.characterSize = 0.8f;
  return t;
}

// A door frame standing on the root's point, its panel drawn closed.
hb::SpriteView& doorFrame(hb::Engine& e, hb::SceneObject& root, Color panel) {
  // Boxes are centred on their object, so raising this one by half its height, 1.9, puts its foot
  // on the root's point.
  sprite(e, root, "Frame", hb::Sprite::box(kDoorSize, "door_frame"), {0, kDoorSize.y / 2},
         kFrameColour, -6);
  // The panel is 2.1 by 3.4 and centred at 1.8, so it spans 0.1 to 3.5 and leaves a rim of frame
  // on every side.
  return sprite(e, root, "Panel", hb::Sprite::box(kDoorSize - Vec2{0.5f, 0.4f}, "door_panel"),
                {0, kDoorSize.y / 2 - 0.1f}, panel, -5);
}

void buildEntryDoor(hb::SceneObject& root, hb::Engine& e) {
  doorFrame(e, root, kPanelOpen);
  auto& d = root.addComponent<startDoor>();
  d.NumNiveau = &label(e, root, "FloorLabel", {0, kDoorSize.y + 0.8f}, "");
  d.OpenDoor = floorClip("door_open");
}

void buildExitDoor(hb::SceneObject& root, hb::Engine& e) {
  hb::SpriteView& panel = doorFrame(e, root, kPanelClosed);
  auto& anim = root.addComponent<hb::Animator>();
  // The state callbacks outlive this function, so they hold a Ref and test it before use instead
  // of keeping the local reference.
  hb::Ref<hb::SpriteView> p(&panel);
  anim.addState("Closed", [p](hb::Animator&, const std::string&) {
    if (p) p->color = kPanelClosed;
  });
  anim.addState("Open", [p](hb::Animator&, const std::string&) {
    if (p) p->color = kPanelOpen;
  });
  anim.addTransition("", NextLevelDoor::kOpenTrigger, "Open");
  anim.addTransition("", NextLevelDoor::kCloseTrigger, "Closed");
  anim.setDefaultState("Closed");

  auto& bc = root.addComponent<hb::BoxCollider>(Vec2{1.6f, 3.2f});
  // Half the box's height, so the trigger runs from the door's foot up to 3.2.
  bc.setOffset({0, 1.6f});
  bc.setTrigger(true);
  bc.setEnabled(false); // opens with the door

  auto& d = root.addComponent<NextLevelDoor>();
  d.anim = &anim;
  d.bc = &bc;
  // One lamp each side of the middle, just above the frame's top edge; both start red.
  for (float x : {-0.7f, 0.7f})
    d.iconPorte.emplace_back(&sprite(e, root, "Lamp", hb::Sprite::circle(0.35f, "door_lamp"),
                                     {x, kDoorSize.y + 0.35f}, {1, 0, 0, 1}, -4));
  d.textEnemies = &label(e, root, "EnemyCount", {0, kDoorSize.y + 1.2f}, "0");
  d.OpenDoor = floorClip("door_open");
  d.CloseDoor = floorClip("door_close");
}

hb::ParticleSystem& particles(hb::Engine& e, hb::SceneObject& parent, const char* name, Color c) {
  hb::SceneObject& o = e.createObject(name, &parent);
  o.setLocalPosition(hb::Vec3{0, 2.5f, 0});
  auto& ps = o.addComponent<hb::ParticleSystem>();
  ps.startColor = c;
  ps.deactivateWhenDone = false;
  return ps;
}

// The ending: an orb of light; touching it spreads the light field, then an explosion of light,
// then rays, and the game returns home.
void buildEndingLight(hb::SceneObject& root, hb::Engine& e) {
  sprite(e, root, "Orb", hb::Sprite::circle(1.4f, "ending_orb"), {0, 2.5f}, {1, 0.95f, 0.7f, 1},
         -4);
  hb::SpriteView& field = sprite(e, root, "Field", hb::Sprite::circle(14, "ending_field"),
                                 {0, 2.5f}, {1, 0.97f, 0.8f, 0.35f}, 20);
  // The field, burst and rays all start inactive, leaving only the orb to be seen at first.
  field.object().setActive(false);

  hb::ParticleSystem& burst = particles(e, root, "Explosion", {1, 0.9f, 0.6f, 1});
  burst.burstCount = 60;
  // Must stay at or above burstCount, or the burst would be cut short.
  burst.maxParticles = 64;
  burst.startSpeedMin = 4, burst.startSpeedMax = 12;
  burst.startSizeMin = 0.3f, burst.startSizeMax = 0.8f;
  burst.object().setActive(false);

  hb::ParticleSystem& rays = particles(e, root, "Rays", {1, 1, 0.85f, 0.9f});
  rays.loop = true;
  rays.burstCount = 0;
  rays.rateOverTime = 12;
  // At 12 a second and at most 2.5 seconds of life, about 30 rays are alive at once, well within
  // this cap.
  rays.maxParticles = 48;
  rays.startLifetimeMin = 1.5f, rays.startLifetimeMax = 2.5f;
  rays.startSpeedMin = 6, rays.startSpeedMax = 10;
  rays.startSizeMin = 0.15f, rays.startSizeMax = 0.3f;
  rays.object().setActive(false);

  auto& bc = root.addComponent<hb::BoxCollider>(Vec2{3, 6});
  bc.setOffset({0, 3});
  // Unlike the exit door's trigger, this one is left enabled from the start.
  bc.setTrigger(true);

  auto& l = root.addComponent<Enlight>();
  l.setEnabled(false); // runs its steps once the rays show
  l.field = &field.object();
  l.expl = &burst.object();
  l.Rays = &rays.object();
  l.ps = &rays;
  l.bc = &bc;
  l.orb = floorClip("orb");
  l.LightRay = floorClip("light_ray");
}

void buildCinematic(hb::SceneObject& root, hb::Engine&) {
  root.addComponent<cinematicScript>().timeCine = FloorCinematicTime;
}

// Places template `name` on `anchor` at the anchor's local point `at`, upright and at world
// scale 1 whatever the anchor's scale, so it moves with the anchor.
hb::SceneObject* placeOn(hb::Engine& e, const char* name, hb::SceneObject& anchor, Vec2 at) {
  // Spawned at the matching world point, then given exact local values below, so the result
  // doesn't depend on how instantiate treats the parent's transform.
  hb::SceneObject* o = e.instantiate(name, anchor.transformPoint(at), 0, &anchor);
  if (!o) return nullptr;
  const Vec2 s = anchor.lossyScale();
  o->setLocalPosition(hb::Vec3{at, 0});
  o->setLocalRotation(-anchor.rotation());
  // Cancels the anchor's scale: under an anchor scaled by 2 the child gets 0.5, which is 1 in the
  // world. An axis scaled to zero keeps 1 to avoid dividing by zero.
  o->setLocalScale({s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1, 1});
  return o;
}

// The level root: the generated floor (its cave, enemies and exit lift) and its frame.
void buildFloorLevel(hb::SceneObject& root, hb::Engine& e) {
  FloorMap map = addFloorMap(e);
  if (!map.root) {
    hb::log::error("floor: the floor map could not be placed");
    return;
  }
  map.root->setParent(&root);
  placeFloorFrame(e, map.entry, map.exitLift.get());
}

} // namespace

void placeFloorFrame(hb::Engine& e, Vec2 entry, hb::SceneObject* exitLift) {
  const int floor = GameInstance::levelData;
  // Placed before the lift is checked, so a floor without a lift still gets its entry door.
  e.instantiate(EntryDoorTemplate, entry);
  if (!exitLift) {
    hb::log::error("floor: no exit lift; the floor has no way out");
    return;
  }
  // On the lift's floor (its cabin stands 0.44 above it), carried down with it by the build.
  const Vec2 foot{0, -LiftFloorBelowCentre};
  placeOn(e, floor >= floors::kEnding ? EndingLightTemplate : ExitDoorTemplate, *exitLift, foot);
  // Local offsets are stretched by the lift, so dividing by its scale keeps the point 2 world
  // units above the foot: at a scale of 4 the local offset is 0.5.
  if (GameInstance::floorInSection(floor) == 1)
    placeOn(e, CinematicTemplate, *exitLift, foot + Vec2{0, 2 / exitLift->lossyScale().y});
}

GenLevel& placeFightBasics(hb::Engine& e) {
  e.instantiate("AdManager", {0, 0});
  e.instantiate("GameInstance", {0, 0});
  e.instantiate("GameManag", {0, 0});
  e.instantiate("InGameSoundManag", {0, 0});
  e.instantiate("GameManage", {0, 0});
  buildDust(e, std::string(DustParticleName0), nullptr, false);
  buildDust(e, std::string(DustParticleName1), nullptr, false);
  placeWeaponList(e);
  hb::SceneObject& boot = e.createObject("GenLevel");
  auto& gen = boot.addComponent<GenLevel>();
  // Index i holds "music_i", so the order of the list follows the track numbers.
  for (int i = 0; i < 4; ++i) gen.Musics.push_back(floorClip("music_" + std::to_string(i)));
  return gen;
}

void registerFloorFlow() {
  auto& r = hb::Registry::get();
  r.addTemplate(EntryDoorTemplate, buildEntryDoor);
  r.addTemplate(ExitDoorTemplate, buildExitDoor);
  r.addTemplate(EndingLightTemplate, buildEndingLight);
  r.addTemplate(CinematicTemplate, buildCinematic);
  r.addTemplate(FloorLevelTemplate, buildFloorLevel);
  registerRooms();
  registerFloorScene();
  registerArcadeScene();
}

} // namespace content
