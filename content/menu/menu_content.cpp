/*
 * Builds the main menu as a tree of canvas objects around one MenuManager, and fits a player
 * overlay with the layout that the menu's editor arranges. buildMenu creates the manager first,
 * because the panel builders store pointers to their objects in it and bind button clicks to its
 * methods; after construction, input reaches the manager through those bindings. Panels and
 * buttons that don't belong to the opening view are built with the rest and set inactive. The
 * editor and addControlLayout meet only through convention: both list the controls in the same
 * order, with the same joystick anchor and size, so a change to one needs the same change in the
 * other.
 */
#include "content/menu/menu_content.h"

#include <string>

#include "content/audio/clips.h"
#include "content/content.h"
#include "content/levelgen/floor_map.h"
#include "content/ui/canvas_scale.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/widgets.h"
#include "game/core/input/joystick.h"
#include "game/world/flow/menu_manager.h"
#include "game/world/flow/player_save_manag.h"
#include "game/world/flow/ui_buttons_des.h"

namespace content {
namespace {

using hb::Color;
using hb::SceneObject;
using hb::Vec2;

// Canvas units are those of the player overlay (both scale with the screen alike), so the
// editor's anchored positions are the overlay's.
constexpr float kButtonSize = 110;   // the overlay's action buttons
// Used by both the editor's joystick and the overlay's resting rectangle; separate values would
// make one stored position mean two different places.
constexpr float kJoystickSize = 240; // the overlay's joystick background
constexpr Vec2 kJoystickAnchor{0, 0.5f};

const Color kPanel{0.05f, 0.06f, 0.1f, 0.75f};
const Color kButton{0.95f, 0.95f, 1, 0.9f};
const Color kInk{0.08f, 0.08f, 0.12f, 1};
const Color kLight{1, 1, 1, 0.95f};

// Both tones are synthesised on the first call, whichever one is asked for, and later calls share
// the same two clips.
hb::ClipPtr clickClip(bool strong) {
  static const hb::ClipPtr strongClip =
      hb::AudioClip::tone("menu_click_strong", hb::Waveform::Square, 700, 520, 0.09f, 0.5f, 20);
  static const hb::ClipPtr lightClip =
      hb::AudioClip::tone("menu_click_light", hb::Waveform::Sine, 1600, 1500, 0.04f, 0.6f, 40);
  return strong ? strongClip : lightClip;
}

// Anchor and pivot are fractions with y upwards, so {1, 1} for both with position {-20, -20} sets
// an object 20 units in from its parent's top right corner.
SceneObject& node(hb::Engine& e, SceneObject& parent, std::string name, Vec2 anchor, Vec2 pivot,
                  Vec2 pos, Vec2 size) {
  SceneObject& o = e.createObject(std::move(name), &parent);
  o.addComponent<hb::CanvasRect>().place(anchor, pivot, pos, size);
  return o;
}

hb::ui::Image& image(SceneObject& o, Color c, hb::ui::ImageShape shape = hb::ui::ImageShape::Rect,
                     float outline = 0) {
  auto& img = o.addComponent<hb::ui::Image>();
  img.color = c;
  img.shape = shape;
  img.outline = outline;
  return img;
}

// The text's rectangle stretches over the whole parent, so the parent's size decides where it
// sits. The component is returned so that callers can change the alignment or keep a pointer to
// it.
hb::ui::Text& label(hb::Engine& e, SceneObject& parent, std::string text, float fontSize, Color c) {
  SceneObject& o = e.createObject("Label", &parent);
  o.addComponent<hb::CanvasRect>().stretch();
  auto& t = o.addComponent<hb::ui::Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = c;
  return t;
}

// A labelled button running `call` on a click.
SceneObject& button(hb::Engine& e, SceneObject& parent, std::string name, std::string text,
                    Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, hb::Action call,
                    float fontSize = 30) {
  // The background, the click handler and the rectangle share one object while the text is a
  // child, so hiding the returned object hides the whole button.
  SceneObject& o = node(e, parent, std::move(name), anchor, pivot, pos, size);
  image(o, kButton);
  o.addComponent<hb::ui::Button>().onClick.push_back(std::move(call));
  label(e, o, std::move(text), fontSize, kInk);
  return o;
}

// The floor panel: section number and arrows above two rows of five floor buttons.
void buildFloorPanel(hb::Engine& e, SceneObject& canvas, MenuManager& m) {
  SceneObject& panel =
      node(e, canvas, "LevelPannel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {780, 430});
  image(panel, kPanel);
  m.LevelPannel = &panel;

  SceneObject& head = node(e, panel, "Section", {0.5f, 1}, {0.5f, 1}, {0, -20}, {300, 70});
  label(e, head, "SECTION", 22, kLight).alignment = {0.5f, 1};
  SceneObject& num = node(e, head, "SectionNum", {0.5f, 0}, {0.5f, 0}, {0, 0}, {120, 44});
  auto& sectionText = num.addComponent<hb::ui::Text>();
  sectionText.text = std::string("1"); // not from a literal: GCC 12 warns falsely (-Wrestrict)
  sectionText.fontSize = 40;
  m.SectionNum = &sectionText;
  // The arrows are stored in the order previous, next, matching the steps -1 and 1 that they pass
  // to ChangeSection.
  m.SectionFleche.emplace_back(&button(e, panel, "PreviousSection", "<", {0.5f, 1}, {0.5f, 1},
                                       {-200, -20}, {80, 70},
                                       hb::bind(m, &MenuManager::ChangeSection, -1), 40));
  m.SectionFleche.emplace_back(&button(e, panel, "NextSection", ">", {0.5f, 1}, {0.5f, 1},
                                       {200, -20}, {80, 70},
                                       hb::bind(m, &MenuManager::ChangeSection, 1), 40));

  // The two lists filled here grow together, so entry j of ButtonsLevels and entry j of LevelsNum
  // belong to the same floor button.
  for (int j = 0; j < MenuManager::kFloorsPerSection; ++j) {
    const int row = j / 5, col = j % 5;
    // Columns are centred on the middle one and rows go downwards. For j = 7, row is 1 and col is
    // 2, which gives x = 0 and y = 20 - 140 = -120; the 140 step leaves 30 units between the
    // 110-wide buttons.
    SceneObject& b = node(e, panel, "Floor" + std::to_string(j + 1), {0.5f, 0.5f}, {0.5f, 0.5f},
                          {float(col - 2) * 140, 20 - float(row) * 140}, {110, 110});
    // A ring and its number, both in the section's colour.
    m.ButtonsLevels.emplace_back(&image(b, kLight, hb::ui::ImageShape::Circle, 6));
    // ChoseLevel gets the number shown on the button, counted from 1, not the list index j.
    b.addComponent<hb::ui::Button>().onClick.push_back(
        hb::bind(m, &MenuManager::ChoseLevel, j + 1));
    m.LevelsNum.emplace_back(&label(e, b, std::to_string(j + 1), 40, kLight));
  }
  // Hidden only once its children exist; the manager keeps the pointer it needs to show the panel
  // later.
  panel.setActive(false);
}

// The options column under the options button.
void buildOptions(hb::Engine& e, SceneObject& canvas, MenuManager& m) {
  m.OptionButton = &button(e, canvas, "OptionButton", "OPTIONS", {1, 1}, {1, 1}, {-20, -20},
                           {200, 60}, hb::bind(m, &MenuManager::Parameter), 26);
  // Row 0 is the options button itself. The lambda below captures row by reference, so each
  // increment moves the next button down: row 1 lands at y = -20 - 70 = -90, and the 70 step
  // leaves 10 units between buttons 60 high.
  int row = 1;
  auto next = [&](std::string name, std::string text, hb::Action call) -> SceneObject& {
    SceneObject& o = button(e, canvas, std::move(name), std::move(text), {1, 1}, {1, 1},
                            {-20, -20 - float(row) * 70}, {200, 60}, std::move(call), 24);
    // The column starts closed, with only the options button showing.
    o.setActive(false);
    return o;
  };
  // Each switch shows its state; pressing it turns it to the other one.
  m.Son.emplace_back(&next("SoundOn", "SOUND: ON", hb::bind(m, &MenuManager::SoundChange, 0)));
  // No row increment separates the two states of a switch, so they lie exactly on top of each
  // other and only one of them may be active at a time. Index 0 is the ON button and index 1 the
  // OFF button, and each passes its own index to SoundChange.
  m.Son.emplace_back(&next("SoundOff", "SOUND: OFF", hb::bind(m, &MenuManager::SoundChange, 1)));
  ++row;
  m.Music.emplace_back(&next("MusicOn", "MUSIC: ON", hb::bind(m, &MenuManager::MusicChange, 0)));
  m.Music.emplace_back(&next("MusicOff", "MUSIC: OFF", hb::bind(m, &MenuManager::MusicChange, 1)));
  ++row;
  m.Control = &next("ControlButton", "CONTROLS", hb::bind(m, &MenuManager::ControlButton));
  ++row;
  m.GdprButon = &next("GdprButton", "PRIVACY", hb::bind(m, &MenuManager::GDPR));
  ++row;
  m.Exit = &next("ExitButton", "EXIT", hb::bind(m, &MenuManager::ExitGame));

  SceneObject& noAds = node(e, canvas, "NoAds", {0, 1}, {0, 1}, {20, -20}, {260, 50});
  label(e, noAds, "NO ADS, EVER", 22, kLight).alignment = {0, 0.5f};
  m.NoAds = &noAds;
}

// The control-layout editor: the four controls where the overlay puts them, draggable.
void buildEditor(hb::Engine& e, SceneObject& canvas, MenuManager& m) {
  SceneObject& panel = e.createObject("ButtonPannel", &canvas);
  panel.addComponent<hb::CanvasRect>().stretch();
  image(panel, {0.1f, 0.12f, 0.18f, 0.9f});
  m.ButtonPannel = &panel;

  SceneObject& hint = node(e, panel, "Hint", {0.5f, 1}, {0.5f, 1}, {0, -20}, {700, 50});
  label(e, hint, "DRAG THE CONTROLS", 30, kLight);
  button(e, panel, "SaveButton", "SAVE", {0.5f, 1}, {0.5f, 1}, {-230, -90}, {200, 60},
         hb::bind(m, &MenuManager::SaveButtons), 26);
  button(e, panel, "DefaultButton", "DEFAULT", {0.5f, 1}, {0.5f, 1}, {0, -90}, {200, 60},
         hb::bind(m, &MenuManager::Default), 26);
  button(e, panel, "CloseButton", "CLOSE", {0.5f, 1}, {0.5f, 1}, {230, -90}, {200, 60},
         hb::bind(m, &MenuManager::RemoveControlButton), 26);

  // Controls get a zero offset here, so the three action buttons start on the same bottom right
  // corner; they come apart only when positions are written to the rectangles stored in
  // ButtonsPos.
  auto control = [&](std::string name, std::string text, Vec2 anchor, Vec2 pivot, float size,
                     Color c) {
    SceneObject& o = node(e, panel, std::move(name), anchor, pivot, {}, {size, size});
    image(o, c, hb::ui::ImageShape::Circle);
    label(e, o, std::move(text), 22, kLight);
    auto* rt = o.getComponent<hb::CanvasRect>();
    // The drag handler runs long after this function has returned, so it captures the menu and the
    // rectangle as pointers by value; capturing the local rt by reference would leave it dangling.
    MenuManager* menu = &m;
    o.addComponent<hb::ui::EventTrigger>().onDragged.emplace_back(
        m, [menu, rt](const hb::PointerEvent& ev) { menu->DragButton(*rt, ev.position); });
    // The order of the calls below becomes the index order of ButtonsPos, which addControlLayout
    // repeats for the overlay.
    m.ButtonsPos.emplace_back(rt);
  };
  // The editor's order: main button, slot-1 button, slot-2 button, joystick.
  control("EditMain", "L", {1, 0}, {1, 0}, kButtonSize, {0.9f, 0.3f, 0.25f, 0.8f});
  control("EditSlot1", "J", {1, 0}, {1, 0}, kButtonSize, {0.25f, 0.5f, 0.9f, 0.8f});
  control("EditSlot2", "K", {1, 0}, {1, 0}, kButtonSize, {0.25f, 0.8f, 0.4f, 0.8f});
  control("EditJoystick", "MOVE", kJoystickAnchor, {0.5f, 0.5f}, kJoystickSize, {1, 1, 1, 0.35f});
  panel.setActive(false);
}

} // namespace

// Call it once per menu scene, with a camera that lives as long as the canvas. The returned
// manager belongs to the scene object created here, not to the caller.
MenuManager& buildMenu(hb::Engine& e, hb::Camera& camera) {
  SceneObject& root = e.createObject(std::string(MenuManagerName));
  auto& m = root.addComponent<MenuManager>();
  root.addComponent<PlayerSaveManag>();
  // Index 0 is the strong click and index 1 the light one.
  m.Buttons = {clickClip(true), clickClip(false)};
  m.menuMusic = clip("music");
  // The same palette list that the floor generator receives, read from its file once and then
  // kept.
  m.colorsEnviron = colorEnvRecords();
  // The editor's pivots are the overlay's; a dragged control sits with its pivot under the
  // finger, so no extra offset is needed.
  m.testNum = {0, 0};

  SceneObject& canvasObject = e.createObject(std::string(MenuCanvasName));
  auto& canvas = canvasObject.addComponent<hb::Canvas>();
  canvas.worldCamera = &camera;
  scaleWithScreen(canvas);

  // Narrow enough to leave the options column beside it on a 4:3 screen.
  SceneObject& title = node(e, canvasObject, "Title", {0.5f, 0.8f}, {0.5f, 0.5f}, {}, {500, 140});
  label(e, title, "HINGEBORN", 80, kLight);
  m.Title = &title;
  m.StoryButton = &button(e, canvasObject, "StoryButton", "STORY", {0.5f, 0.5f}, {0.5f, 0.5f},
                          {0, 10}, {340, 90}, hb::bind(m, &MenuManager::StoryMode), 36);
  m.ArcadeButton = &button(e, canvasObject, "ArcadeButton", "ARCADE", {0.5f, 0.5f}, {0.5f, 0.5f},
                           {0, -110}, {340, 90}, hb::bind(m, &MenuManager::ArcadeModes), 36);

  buildFloorPanel(e, canvasObject, m);

  SceneObject& arcade =
      node(e, canvasObject, "ArcadePanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {700, 330});
  image(arcade, kPanel);
  SceneObject& about = node(e, arcade, "About", {0.5f, 1}, {0.5f, 1}, {0, -30}, {660, 140});
  // Both labels stretch over the same About rectangle; the opposite vertical alignments put the
  // heading at its top and the explanation at its bottom.
  label(e, about, "ENDLESS ROOMS", 40, kLight).alignment = {0.5f, 1};
  label(e, about, "CLEAR EACH ROOM TO GO ON; A BOSS ENDS EVERY STAGE", 20, kLight).alignment = {
      0.5f, 0};
  button(e, arcade, "PlayArcade", "PLAY", {0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 90},
         hb::bind(m, &MenuManager::PlayArcade), 36);
  arcade.setActive(false);
  m.ArcadeMenu.emplace_back(&arcade);

  m.Home = &button(e, canvasObject, "HomeButton", "BACK", {0, 0}, {0, 0}, {20, 20}, {200, 60},
                   hb::bind(m, &MenuManager::HomeButton), 26);
  // The opening view has nothing to go back to, so the button starts hidden.
  m.Home->setActive(false);

  buildOptions(e, canvasObject, m);
  buildEditor(e, canvasObject, m);
  return m;
}

// Returns null when a button or its rectangle is missing. That check comes before anything is
// added, so a rejected overlay is left as it was.
UIButtonsDes* addControlLayout(hb::SceneObject& overlay) {
  hb::Engine& e = overlay.engine();
  // The array follows the editor's order, not the names' numbers: Button2 takes the main button's
  // place, then Button0 and Button1 take slots 1 and 2. Sorting it by name would give each button
  // another one's stored position.
  SceneObject* buttons[] = {overlay.findDescendant("Button2"), overlay.findDescendant("Button0"),
                            overlay.findDescendant("Button1")};
  for (SceneObject* b : buttons)
    if (!b || !b->getComponent<hb::CanvasRect>()) {
      hb::log::error("control layout: the overlay '", overlay.name(),
                     "' lacks its three buttons; the stored layout is not applied");
      return nullptr;
    }
  auto& layout = overlay.addComponent<UIButtonsDes>();
  for (SceneObject* b : buttons) layout.ButtonsPos.emplace_back(b->getComponent<hb::CanvasRect>());
  // The joystick re-anchors itself when it wakes, so the stored place goes to a plain resting
  // rectangle anchored as in the editor, and the joystick is moved onto it.
  SceneObject& rest = e.createObject("JoystickRest", &overlay);
  // Anchor, pivot and size equal those of the editor's joystick, so an offset saved there lands on
  // the same spot here.
  rest.addComponent<hb::CanvasRect>().place(kJoystickAnchor, {0.5f, 0.5f}, {},
                                            {kJoystickSize, kJoystickSize});
  // Must stay the fourth entry, after the three buttons, because the editor stores its joystick
  // last.
  layout.ButtonsPos.emplace_back(rest.getComponent<hb::CanvasRect>());
  layout.joystick = overlay.getComponentInChildren<LeftJoystick>(true);
  return &layout;
}

} // namespace content
