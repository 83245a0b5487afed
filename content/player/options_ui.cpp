/*
 * Builds the pause and options widgets from three small helpers (rect places, label writes, button
 * combines both with an image and its calls) and stores pointers to them in the controller. From
 * then on control runs both ways: a press reaches the controller through the bound calls, and the
 * controller reaches the widgets through the stored pointers. The back key takes the same route as
 * the pause button, polled by a small component on the overlay root. Only the pause button starts
 * visible; everything else is created inactive and stays so until something activates it.
 */
#include "content/player/options_ui.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/widgets.h"
#include "game/player/combat_control.h"

namespace content {
namespace {

using hb::Vec2;

constexpr Vec2 kSmall{96, 96};   // pause, home and options buttons
constexpr Vec2 kSwitch{300, 70}; // the panel's buttons
constexpr Vec2 kSlider{300, 40};
// Row i lies at 1.5 * 90 - i * 90 from the centre: 135, 45, -45 and -135 for rows 0 to 3, which
// are balanced around the middle, and -225 for row 4, which hangs below them. A switch is 70 high,
// so 20 units stay free between rows.
constexpr float kRow = 90;        // panel row spacing
constexpr float kLabelMargin = 8; // between a button's edge and its label
constexpr float kZoomLabelWidth = 140;
constexpr hb::Color kButtonColour{0.15f, 0.15f, 0.18f, 0.85f};

// The anchor is passed twice, so the widget's own reference point matches the point of the parent
// it hangs from: with {1, 1} its top right corner is what pos moves, and negative values bring it
// inwards.
hb::CanvasRect& rect(hb::SceneObject& o, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto& rt = o.addComponent<hb::CanvasRect>();
  rt.place(anchor, anchor, pos, size);
  return rt;
}

hb::ui::Text& label(hb::Engine& e, hb::SceneObject& parent, const std::string& text, int size) {
  // The name is a lookup key: addOptionButtons finds the pause and aim texts again with
  // findDescendant("Label").
  hb::SceneObject& o = e.createObject("Label", &parent);
  auto& rt = o.addComponent<hb::CanvasRect>();
  rt.stretch();
  // Narrower than the parent by the margin on both sides: in a 96 wide button the text gets 96 -
  // 16 = 80.
  rt.setSizeDelta({-2 * kLabelMargin, 0});
  auto& t = o.addComponent<hb::ui::Text>();
  t.text = text;
  t.fontSize = size;
  t.color = {1, 1, 1, 1};
  return t;
}

// A button at pos from the anchor, with a label; hidden unless `shown`.
hb::SceneObject& button(hb::Engine& e, hb::SceneObject& parent, const std::string& name,
                        const std::string& text, Vec2 anchor, Vec2 pos, Vec2 size,
                        std::vector<hb::Action> calls, bool shown = false) {
  hb::SceneObject& o = e.createObject(name, &parent);
  rect(o, anchor, pos, size);
  o.addComponent<hb::ui::Image>().color = kButtonColour;
  auto& b = o.addComponent<hb::ui::Button>();
  b.onClick = std::move(calls);
  label(e, o, text, 28);
  o.setActive(shown);
  return o;
}

// The desktop's Escape and the phone's back key press the pause button (each frame, so they
// also resume while the time is stopped).
class PauseKey : public hb::Component {
public:
  hb::Ref<combatControl> cc;
  void update() override {
    // The key is asked for before cc is tested, so takeKeyPress runs each frame even with an empty
    // reference; the press then does nothing.
    if (engine().service<hb::InputService>().takeKeyPress(hb::Key::Back) && cc) cc->PauseButton();
  }
};

} // namespace

// Call it once per overlay: each call builds a new set of widgets and points cc at that set. The
// joystick panel and the button group are looked up by name at the end, so they have to be on the
// overlay beforehand to be found.
void addOptionButtons(hb::Engine& e, hb::SceneObject& overlay, combatControl& cc) {
  const Vec2 topRight{1, 1}, centre{0.5f, 0.5f};

  // The pause button stays on screen; its picture is brighter while paused.
  hb::SceneObject& pause = button(e, overlay, "PauseButton", "II", topRight, {-70, -70}, kSmall,
                                  {hb::bind(cc, &combatControl::PauseButton)}, true);
  cc.PauseImage = pause.getComponent<hb::ui::Image>();
  // Replaces the dark kButtonColour that button() has just set; this is the look while the game
  // runs.
  cc.PauseImage->color = {1, 1, 1, 0.5f};
  cc.PauseLabel = pause.findDescendant("Label")->getComponent<hb::ui::Text>();
  // The corner buttons step down by 110 (-70, -180, -290), which leaves 14 between buttons 96
  // high.
  cc.Parameter = &button(e, overlay, "OptionsButton", "Options", topRight, {-70, -180}, kSmall,
                         {hb::bind(cc, &combatControl::ParameterOpt)});
  cc.HomeButton = &button(e, overlay, "HomeButton", "Menu", topRight, {-70, -290}, kSmall,
                          {hb::bind(cc, &combatControl::home)});

  // The panel, one row per option.
  const auto row = [](int i) { return Vec2{0, 1.5f * kRow - float(i) * kRow}; };
  // Both switches of a pair occupy the same row, so no more than one of them should be active at a
  // time. The array index equals the argument bound to the call; keep the two in step when
  // changing either.
  cc.Son[0] = &button(e, overlay, "SoundOn", "Sound: on", centre, row(0), kSwitch,
                      {hb::bind(cc, &combatControl::SoundChange, 0)});
  cc.Son[1] = &button(e, overlay, "SoundOff", "Sound: off", centre, row(0), kSwitch,
                      {hb::bind(cc, &combatControl::SoundChange, 1)});
  cc.Music[0] = &button(e, overlay, "MusicOn", "Music: on", centre, row(1), kSwitch,
                        {hb::bind(cc, &combatControl::MusicChange, 0)});
  cc.Music[1] = &button(e, overlay, "MusicOff", "Music: off", centre, row(1), kSwitch,
                        {hb::bind(cc, &combatControl::MusicChange, 1)});

  hb::SceneObject& zoom = e.createObject("ZoomSlider", &overlay);
  rect(zoom, centre, row(2), kSlider);
  zoom.addComponent<hb::ui::Image>().color = {1, 1, 1, 0.3f};
  // Its name, on a plate left of the track.
  hb::SceneObject& zoomName = e.createObject("ZoomName", &zoom);
  // The plate's right middle is pinned 8 left of the track's left middle, so it covers -148 to -8
  // beside the track. As a child of the slider it is shown and hidden with it.
  zoomName.addComponent<hb::CanvasRect>().place({0, 0.5f}, {1, 0.5f}, {-kLabelMargin, 0},
                                                {kZoomLabelWidth, kSwitch.y});
  auto& plate = zoomName.addComponent<hb::ui::Image>();
  plate.color = kButtonColour;
  // The plate and the handle let presses through, leaving the track's image as the slider's touch
  // area.
  plate.raycastTarget = false;
  label(e, zoomName, "Zoom", 28);
  hb::SceneObject& handle = e.createObject("Handle", &zoom);
  auto& handleRect = handle.addComponent<hb::CanvasRect>();
  handleRect.place({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {30, 50});
  handle.addComponent<hb::ui::Image>().raycastTarget = false;
  auto& slider = zoom.addComponent<hb::ui::Slider>();
  slider.handleRect = &handleRect;
  // bindArgs forwards the slider's new value to CamChange, unlike the buttons, whose arguments are
  // fixed when they are bound.
  slider.onValueChanged.push_back(hb::bindArgs<float>(cc, &combatControl::CamChange));
  zoom.setActive(false);
  cc.SlideCam = &slider;
  cc.CamControl[0] = &zoom;
  cc.CamControl[1] = &button(e, overlay, "DefaultZoom", "Default zoom", centre, row(3), kSwitch,
                             {hb::bind(cc, &combatControl::DefaultCamSize)});

  hb::SceneObject& aim = button(e, overlay, "AimButton", cc.aimIndicatorOnLabel, centre, row(4),
                                kSwitch, {hb::bind(cc, &combatControl::aimAssist)});
  // The text is kept beside the button so that the controller can change the wording; the label
  // given at creation is only the starting one.
  cc.DirIndicButton = &aim;
  cc.DirectionIndic = aim.findDescendant("Label")->getComponent<hb::ui::Text>();

  overlay.addComponent<PauseKey>().cc = &cc;

  // The in-game controls, hidden while paused.
  for (int i = 0; i < 2; ++i)
    cc.UIControl[size_t(i)] = overlay.findDescendant(i == 0 ? "JoystickPanel" : "Buttons");
}

} // namespace content
