#include "content/ui/overlay.h"

#include "content/menu/menu_content.h"
#include "content/player/combat_content.h"
#include "content/player/options_ui.h"
#include "content/player/poses.h"
#include "content/ui/canvas_scale.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/widgets.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/input/control_player.h"
#include "game/core/input/dual_joystick_touch_contoller.h"
#include "game/core/input/joystick.h"
#include "game/core/input/keyboard_fingers.h"
#include "game/core/input/steering_side.h"
#include "game/player/combat_control.h"

namespace content {
namespace {

using hb::Vec2;

// Sizes in canvas units (pixels of the 1280 x 720 layout screen, content/ui/canvas_scale.h).
constexpr float kJoystickSize = 240;
constexpr float kHandleSize = 96;
constexpr float kButtonSize = 110;
constexpr float kKeyHintHeight = 20; // the key's letter on a button
constexpr float kKeyHintGap = 6;     // from the button's foot
// Rest centres of the joysticks, from their bottom corner of the screen.
constexpr Vec2 kLeftRest{210, 190};
constexpr Vec2 kRightRest{-210, 190};
// Follow gain of the camera per second.
constexpr float kCamSpeed = 4;

hb::ui::Image& image(hb::SceneObject& o, hb::Color c, hb::ui::ImageShape shape, float outline = 0) {
  auto& img = o.addComponent<hb::ui::Image>();
  img.color = c;
  img.shape = shape;
  img.outline = outline;
  return img;
}

// A joystick background with its children; the handle is child `handleIndex`.
template <class Stick>
hb::ui::Image& joystick(hb::Engine& e, hb::SceneObject& parent, const char* name, Vec2 anchor,
                        Vec2 rest, bool withRing) {
  hb::SceneObject& bg = e.createObject(name, &parent);
  bg.addComponent<hb::CanvasRect>().place(anchor, {0.5f, 0.5f}, rest,
                                          {kJoystickSize, kJoystickSize});
  auto& bgImage = image(bg, {1, 1, 1, 0.18f}, hb::ui::ImageShape::Circle);
  auto& stick = bg.addComponent<Stick>();
  stick.joystickStaysInFixedPosition = false;
  stick.joystickHandleDistance = 4;
  if (withRing) { // the left joystick's first child: a ring shown and hidden with it
    hb::SceneObject& ring = e.createObject("Ring", &bg);
    ring.addComponent<hb::CanvasRect>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                              {kJoystickSize, kJoystickSize});
    image(ring, {1, 1, 1, 0.45f}, hb::ui::ImageShape::Circle, 4).raycastTarget = false;
  }
  hb::SceneObject& handle = e.createObject("Handle", &bg);
  handle.addComponent<hb::CanvasRect>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                              {kHandleSize, kHandleSize});
  image(handle, {1, 1, 1, 0.6f}, hb::ui::ImageShape::Circle);
  return bgImage;
}

hb::CanvasRect& button(hb::Engine& e, hb::SceneObject& parent, const char* name, const char* label,
                       Vec2 pos, hb::Color c) {
  hb::SceneObject& o = e.createObject(name, &parent);
  auto& rt = o.addComponent<hb::CanvasRect>();
  // Anchored to the screen's bottom-right corner by their own bottom-right corner.
  rt.place({1, 0}, {1, 0}, pos, {kButtonSize, kButtonSize});
  image(o, c, hb::ui::ImageShape::Circle);
  o.addComponent<hb::ui::Button>();
  // The keyboard's key, small at the foot of the button, under the power's icon.
  hb::SceneObject& text = e.createObject("Label", &o);
  text.addComponent<hb::CanvasRect>().place({0.5f, 0}, {0.5f, 0}, {0, kKeyHintGap},
                                            {kButtonSize * 0.5f, kKeyHintHeight});
  auto& t = text.addComponent<hb::ui::Text>();
  t.text = label;
  t.fontSize = kKeyHintHeight;
  t.color = {1, 1, 1, 0.9f};
  return rt;
}

void buildOverlay(hb::SceneObject& root, hb::Engine& e) {
  auto& canvas = root.addComponent<hb::Canvas>();
  canvas.sortOrder = 10;
  scaleWithScreen(canvas);
  auto& control = root.addComponent<ControlPlayer>();
  auto& placement = root.addComponent<DualJoystickTouchContoller>();
  auto& keys = root.addComponent<KeyboardFingers>();
  auto& side = root.addComponent<SteeringSide>();

  // The joystick container that a control layout can move about.
  hb::SceneObject& panel = e.createObject("JoystickPanel", &root);
  panel.addComponent<hb::CanvasRect>().stretch();
  auto& left = joystick<LeftJoystick>(e, panel, "LeftJoystick", {0, 0}, kLeftRest, true);
  auto& right = joystick<RightJoystick>(e, panel, "RightJoystick", {1, 0}, kRightRest, false);

  // The buttons come after the joysticks, so a finger on a button presses the button even
  // when the right joystick has just been placed under it.
  hb::SceneObject& buttons = e.createObject("Buttons", &root);
  buttons.addComponent<hb::CanvasRect>().stretch();
  // At the default control layout (the stored one is applied by the floor's layout code):
  // the slot buttons 0 and 1 above and left of the main button 2.
  keys.buttons[0] =
      &button(e, buttons, "Button0", "J", {-34.002f, 189}, {0.25f, 0.5f, 0.9f, 0.55f});
  keys.buttons[1] =
      &button(e, buttons, "Button1", "K", {-188, 35.855f}, {0.25f, 0.8f, 0.4f, 0.55f});
  keys.buttons[2] =
      &button(e, buttons, "Button2", "L", {-46.377f, 48.23f}, {0.9f, 0.3f, 0.25f, 0.6f});

  placement.leftJoystickBackgroundImage = &left;
  placement.rightJoystickBackgroundImage = &right;
  placement.leftJoystickAlwaysVisible = true;
  placement.rightJoystickAlwaysVisible = false;
  control.leftJoystick = left.getComponent<LeftJoystick>();
  control.rightJoystick = right.getComponent<RightJoystick>();
  keys.control = &control;
  side.control = &control;
}

// The aim arrow: a wedge ahead of the fighter, turned toward the input.
hb::SceneObject& buildAimArrow(hb::Engine& e, PlayerDirection& player, hb::SceneObject& body) {
  hb::SceneObject& o = e.createObject("AimArrow");
  o.setPosition(hb::Vec3{body.position2(), 0});
  auto& sprite = o.addComponent<hb::SpriteView>();
  sprite.sprite = hb::Sprite::polygonShape({{1.3f, -0.3f}, {2.1f, 0}, {1.3f, 0.3f}}, "aim_arrow");
  sprite.color = {1, 1, 1, 0.55f};
  sprite.sortingOrder = 50;
  sprite.setEnabled(false);
  auto& aim = o.addComponent<AimAssist>();
  aim.spAimAssist = &sprite;
  aim.playDir = &player;
  aim.attTrans = &body;
  return o;
}

PlayerDirection* findPlayer(hb::Engine& e) {
  for (auto* pd : e.findAll<PlayerDirection>(true))
    if (pd->joueur) return pd;
  return nullptr;
}

} // namespace

void registerOverlay() { hb::Registry::get().addTemplate("player_overlay", buildOverlay); }

hb::SceneObject* addPlayerControls(hb::Engine& e, hb::SceneObject* cameraObject,
                                   PlayerDirection* player) {
  hb::SceneObject* overlay = e.instantiate("player_overlay", {});
  if (!overlay) {
    hb::log::error("overlay: template 'player_overlay' missing");
    return nullptr;
  }
  addControlLayout(*overlay); // the stored control layout, applied when the floor starts
  if (!player) player = findPlayer(e);
  if (!player) hb::log::warn("overlay: no player fighter; the joysticks steer nothing");
  hb::SceneObject* body = player && player->rb ? &player->rb->object() : nullptr;
  if (player) {
    overlay->getComponent<ControlPlayer>()->playDir = player;
    if (body) buildAimArrow(e, *player, *body);
  }

  if (!cameraObject) {
    auto* c = e.findFirst<hb::Camera>(true);
    cameraObject = c ? &c->object() : nullptr;
  }
  addCombatButtons(e, *overlay, player, cameraObject); // the ability controller's buttons
  if (auto* cc = player ? player->getComponent<combatControl>() : nullptr)
    addOptionButtons(e, *overlay, *cc); // pause, options and home
  if (!cameraObject) {
    hb::log::warn("overlay: no camera object; nothing follows the player");
    if (player) addPlayerPoses(e, *player); // meditation pose, taunt and power release
    return overlay;
  }
  if (!cameraObject->getComponent<hb::Camera>()) cameraObject->addComponent<hb::Camera>();
  auto& cam = cameraObject->addComponent<Cam>();
  cam.cam = cameraObject->getComponent<hb::Camera>();
  cam.speed = kCamSpeed;
  cam.Joueur = body;
  cam.playData = player;
  cam.ZoomFollow = body;
  for (const char* name : {"JoystickPanel", "Buttons"})
    if (auto* o = overlay->findDescendant(name)) cam.UI_Button.emplace_back(o);
  if (player) addPlayerPoses(e, *player, &cam); // meditation pose, taunt and power release
  return overlay;
}

} // namespace content
