#include "content/player/combat_content.h"

#include <cmath>
#include <string>

#include "content/attack/attack_content.h"
#include "content/audio/clips.h"
#include "content/powers/player_kicks.h"
#include "content/report.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_view.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/widgets.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/rage_manag.h"
#include "game/player/combat_control.h"
#include "game/player/dash_player.h"
#include "game/player/medite.h"
#include "game/player/player_power.h"
#include "game/player/power_display.h"
#include "game/player/rage_kick.h"
#include "game/player/time_manip.h"

namespace content {
namespace {

using hb::Vec2;

constexpr int kIconPixels = 32;
constexpr float kIconSize = 0.62f;  // world units
constexpr float kFrameSize = 0.85f; // world units
constexpr float kBubbleHeight = 1.4f;
constexpr float kBubbleGap = 0.5f; // half the distance between the two frames
// Thinner than the health bar and blue, so the two are told apart; the fill is scaled from
// this size, its left edge at x -1.
constexpr Vec2 kBarSize{2, 0.1f};
constexpr int kBubbleOrder = 60;
// The power's icon on a slot button, above the key's letter at the button's foot.
constexpr float kButtonIconSize = 56; // canvas units
constexpr Vec2 kButtonIconAt{0, 8};
// The continue button (its centre from the screen's) and the death line under it.
constexpr Vec2 kContinueAt{0, 195};
constexpr Vec2 kContinueSize{320, 110};
constexpr Vec2 kDeathLineSize{900, 50};
constexpr float kDeathLineGap = 20;

// Colours of the power icons, by power number.
constexpr std::array<hb::Color, 10> kPowerColours{{
    {1, 1, 1, 1},
    {1.0f, 0.55f, 0.15f, 1},  // flying kick
    {0.75f, 0.85f, 1.0f, 1},  // sword
    {0.85f, 0.25f, 0.3f, 1},  // claw
    {0.95f, 0.8f, 0.2f, 1},   // gauntlet
    {0.55f, 0.6f, 0.65f, 1},  // gun 1
    {0.45f, 0.75f, 0.45f, 1}, // gun 2
    {0.65f, 0.45f, 0.8f, 1},  // gun 3
    {0.3f, 0.8f, 1.0f, 1},    // energy blast
    {0.7f, 0.45f, 0.25f, 1},  // whip
}};

// Glyph drawing on a square image of side n: coordinates in 0..1, y up.
struct Glyph {
  hb::Image img{kIconPixels, kIconPixels};
  void dot(float x, float y, float r) {
    const int n = kIconPixels;
    for (int py = 0; py < n; ++py)
      for (int px = 0; px < n; ++px) {
        const float fx = (float(px) + 0.5f) / float(n), fy = 1 - (float(py) + 0.5f) / float(n);
        if ((fx - x) * (fx - x) + (fy - y) * (fy - y) <= r * r) img.setPixel(px, py, {1, 1, 1, 1});
      }
  }
  void line(Vec2 a, Vec2 b, float w) {
    for (int i = 0; i <= 24; ++i) {
      const float t = float(i) / 24;
      dot(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, w);
    }
  }
  void ring(Vec2 c, float r, float w) {
    for (int i = 0; i < 40; ++i) {
      const float a = float(i) / 40 * 2 * hb::kPi;
      dot(c.x + r * std::cos(a), c.y + r * std::sin(a), w);
    }
  }
};

hb::Image drawIcon(int p) {
  Glyph g;
  switch (p) {
  case 1: // a boot
    g.line({0.4f, 0.85f}, {0.4f, 0.3f}, 0.09f);
    g.line({0.4f, 0.25f}, {0.8f, 0.25f}, 0.09f);
    break;
  case 2: // a blade with its guard
    g.line({0.2f, 0.2f}, {0.85f, 0.85f}, 0.06f);
    g.line({0.18f, 0.42f}, {0.42f, 0.18f}, 0.06f);
    break;
  case 3: // three slashes
    for (float o : {-0.22f, 0.0f, 0.22f}) g.line({0.25f + o, 0.2f}, {0.6f + o, 0.85f}, 0.045f);
    break;
  case 4: // a fist
    g.dot(0.5f, 0.55f, 0.27f);
    g.line({0.4f, 0.3f}, {0.4f, 0.1f}, 0.1f);
    break;
  case 5:
  case 6:
  case 7: // a gun and one to three shots
    g.line({0.15f, 0.65f}, {0.6f, 0.65f}, 0.08f);
    g.line({0.22f, 0.62f}, {0.22f, 0.3f}, 0.08f);
    for (int i = 0; i < p - 4; ++i) g.dot(0.75f, 0.8f - 0.2f * float(i), 0.06f);
    break;
  case 8: // a ball of energy
    g.dot(0.5f, 0.5f, 0.2f);
    g.ring({0.5f, 0.5f}, 0.36f, 0.04f);
    break;
  case 9: // a lash
    for (int i = 0; i < 16; ++i) {
      const float x0 = 0.12f + 0.76f * float(i) / 16, x1 = 0.12f + 0.76f * float(i + 1) / 16;
      const auto y = [](float x) { return 0.5f + 0.22f * std::sin((x - 0.12f) * 9); };
      g.line({x0, y(x0)}, {x1, y(x1)}, 0.04f);
    }
    break;
  default:
    break;
  }
  return std::move(g.img);
}

hb::SpriteView& sprite(hb::SceneObject& o, hb::SpritePtr s, hb::Color c, int order) {
  auto& r = o.addComponent<hb::SpriteView>();
  r.sprite = std::move(s);
  r.color = c;
  r.sortingOrder = order;
  return r;
}

// The bubble: two frames with an icon each, and the reference icons of the nine powers.
PowerDisplay& buildBubble(hb::Engine& e, hb::SceneObject& root, PlayerDirection& body,
                          combatControl& cc) {
  hb::SceneObject& bubble = e.createObject("PowerBubble", &root);
  auto& display = bubble.addComponent<PowerDisplay>();
  display.tete = body.tete ? &body.tete->object() : nullptr;
  display.Height = kBubbleHeight;
  display.cc = &cc;
  for (int i = 0; i < 2; ++i) {
    hb::SceneObject& frame = e.createObject("Frame" + std::to_string(i), &bubble);
    frame.setLocalPosition({i == 0 ? -kBubbleGap : kBubbleGap, 0, 0});
    auto& f =
        sprite(frame, hb::Sprite::circle(kFrameSize, "power_frame"), {1, 1, 1, 1}, kBubbleOrder);
    f.outlineWidth = 0.04f;
    hb::SceneObject& icon = e.createObject("Icon", &frame);
    auto& img = sprite(icon, nullptr, {1, 1, 1, 1}, kBubbleOrder + 1);
    img.sprite = hb::Sprite::circle(kIconSize * 0.5f, "power_icon_empty");
    display.SpIcons.emplace_back(&f);
    display.SpImage.emplace_back(&img);
  }
  // Reference icons: never drawn, read for their sprite and colour.
  hb::SceneObject& refs = e.createObject("PowerIcons", &bubble);
  display.PowerUps.emplace_back(nullptr);
  for (int p = 1; p <= 9; ++p) {
    hb::SceneObject& o = e.createObject("Power" + std::to_string(p), &refs);
    auto tex = powerIcon(p);
    auto& r = sprite(o,
                     hb::Sprite::fromTexture(tex, float(kIconPixels) / kIconSize,
                                             "power_icon_" + std::to_string(p)),
                     kPowerColours[size_t(p)], kBubbleOrder + 1);
    r.setEnabled(false);
    display.PowerUps.emplace_back(&r);
  }
  refs.setActive(false);
  return display;
}

// The stamina bar over the head: a dark back and a fill growing from its left edge.
hb::SceneObject& buildStaminaBar(hb::Engine& e, hb::SceneObject& root, combatControl& cc) {
  hb::SceneObject& bar = e.createObject("StaminaBar", &root);
  sprite(bar, hb::Sprite::box(kBarSize, "stamina_back"), {0.1f, 0.1f, 0.12f, 0.7f}, kBubbleOrder);
  hb::SceneObject& fill = e.createObject("StamProgress", &bar);
  sprite(fill, hb::Sprite::box(kBarSize, "stamina_fill"), {0.3f, 0.75f, 1, 1}, kBubbleOrder + 1);
  cc.StaminaBar = &bar;
  cc.StamProgress = &fill;
  return bar;
}

hb::ui::Image& addIcon(hb::Engine& e, hb::SceneObject& button) {
  hb::SceneObject& o = e.createObject("PowerIcon", &button);
  o.addComponent<hb::CanvasRect>().place({0.5f, 0.5f}, {0.5f, 0.5f}, kButtonIconAt,
                                         {kButtonIconSize, kButtonIconSize});
  auto& img = o.addComponent<hb::ui::Image>();
  img.raycastTarget = false; // the button under it takes the finger
  img.setEnabled(false);
  return img;
}

hb::SceneObject& buildContinueButton(hb::Engine& e, hb::SceneObject& overlay, combatControl& cc) {
  hb::SceneObject& o = e.createObject("ContinueButton", &overlay);
  // High on the screen: the camera keeps the knocked-out fighter near the centre, in sight.
  o.addComponent<hb::CanvasRect>().place({0.5f, 0.5f}, {0.5f, 0.5f}, kContinueAt, kContinueSize);
  auto& img = o.addComponent<hb::ui::Image>();
  img.color = {0.15f, 0.15f, 0.18f, 0.85f};
  auto& b = o.addComponent<hb::ui::Button>();
  b.onClick.push_back(hb::bind(cc, &combatControl::ContinueOption));
  b.onClick.push_back(hb::bind(cc, &combatControl::click));
  hb::SceneObject& label = e.createObject("Label", &o);
  label.addComponent<hb::CanvasRect>().stretch();
  auto& t = label.addComponent<hb::ui::Text>();
  t.text = "Continue";
  t.fontSize = 40;
  t.color = {1, 1, 1, 1};
  // What happened, in one line under the button (its text is set at the death).
  hb::SceneObject& line = e.createObject("DeathLine", &o);
  line.addComponent<hb::CanvasRect>().place({0.5f, 0}, {0.5f, 1}, {0, -kDeathLineGap},
                                            kDeathLineSize);
  // A dim band behind it, so it reads over the sky and the rock alike.
  auto& band = line.addComponent<hb::ui::Image>();
  band.color = {0, 0, 0, 0.45f};
  band.raycastTarget = false;
  auto& lt = line.addComponent<hb::ui::Text>();
  lt.fontSize = 30;
  lt.color = {1, 1, 1, 1};
  cc.DeathLine = &lt;
  o.setActive(false);
  return o;
}

void fillCombatReport(hb::Engine& e, nlohmann::json& j) {
  auto* cc = e.findFirst<combatControl>();
  if (!cc) return;
  j["stamina"] = cc->stam;
  j["slots"] = {cc->AbilitiesNum[0], cc->AbilitiesNum[1]};
  j["power"] = cc->SecondPowerValue;
  static constexpr std::array<const char*, combatControl::kSpecials> kMoveNames{
      "rageKick", "dashKick", "taunt", "release"};
  nlohmann::json moves;
  for (size_t i = 0; i < kMoveNames.size(); ++i)
    moves[kMoveNames[i]] = {{"uses", cc->moves[i].uses},
                            {"ends", cc->moves[i].ends},
                            {"standsAfter", cc->moves[i].standsAfter}};
  j["moves"] = moves;
  j["rage"] = {{"now", cc->rage ? cc->rage->Rage : 0.0f},
               {"beforeKick", cc->rageBeforeKick},
               {"afterKick", cc->rageAfterKick}};
}

} // namespace

std::shared_ptr<const hb::Texture> powerIcon(int p) {
  static const std::array<std::shared_ptr<const hb::Texture>, 10> icons = [] {
    std::array<std::shared_ptr<const hb::Texture>, 10> a{};
    for (int i = 1; i <= 9; ++i) a[size_t(i)] = std::make_shared<hb::Texture>(drawIcon(i));
    return a;
  }();
  return p >= 1 && p <= 9 ? icons[size_t(p)] : nullptr;
}

combatControl& addCombatControl(hb::SceneObject& root, PlayerDirection& body, hb::Engine& e) {
  auto& cc = root.addComponent<combatControl>();
  cc.playDir = &body;
  cc.tete = body.tete ? &body.tete->object() : nullptr;
  for (auto name : kPowerTemplates) cc.weaponTypeAbility.emplace_back(name);
  cc.Buttons = {clip("button")};
  cc.AbilityList.resize(kPowerRecords.size());
  for (size_t i = 1; i < kPowerRecords.size(); ++i)
    cc.AbilityList[i] = punchRecord(kPowerRecords[i]);

  auto& medit = root.addComponent<Medite>();
  medit.playMove = &body;
  medit.cc = &cc;
  medit.setEnabled(false);
  cc.medit = &medit;

  root.addComponent<TimeManip>().cc = &cc;
  cc.displayIcon = &buildBubble(e, root, body, cc);
  buildStaminaBar(e, root, cc);
  // The special moves fired from the same buttons (the taunt and the release come with the
  // poses, once the camera is known).
  cc.rageKick = &addRageKick(root, body);
  cc.dashKick = &addDashKick(root, body);
  return cc;
}

void addCombatButtons(hb::Engine& e, hb::SceneObject& overlay, PlayerDirection* player,
                      hb::SceneObject* cameraObject) {
  combatControl* cc = player ? player->getComponent<combatControl>() : nullptr;
  if (!cc) {
    hb::log::warn("combat: the player has no ability controller; the buttons fire nothing");
    return;
  }
  for (int i = 0; i < 3; ++i) {
    hb::SceneObject* o = overlay.findDescendant("Button" + std::to_string(i));
    auto* b = o ? o->getComponent<hb::ui::Button>() : nullptr;
    if (!b) {
      hb::log::warn("combat: overlay button ", i, " missing");
      continue;
    }
    b->onPress.push_back(hb::bind(*cc, &combatControl::onPress, i));
    b->onRelease.push_back(hb::bind(*cc, &combatControl::onRelease, i));
    if (i < 2) {
      cc->PowerButton[size_t(i)] = o;
      cc->IconPowerButton[size_t(i)] = &addIcon(e, *o);
    } else { // the main button always fires the sword: it shows the sword for good
      auto& sword = addIcon(e, *o);
      sword.texture = powerIcon(power::kSword);
      sword.color = kPowerColours[size_t(power::kSword)];
      sword.setEnabled(true);
    }
  }
  cc->ContinueButton = &buildContinueButton(e, overlay, *cc);
  if (cameraObject) cc->cam = cameraObject->getComponent<hb::Camera>();
  cc->DirIndicObj = e.findByName("AimArrow", true);
}

void registerCombatContent() { addReportFiller(fillCombatReport); }

} // namespace content
