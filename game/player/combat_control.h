#pragma once
// The player's ability controller, on the player's fighter root. It holds the two ability
// slots, turns the three on-screen buttons into abilities (buttons 0 and 1 fire the slots'
// powers, button 2 always the sword; button 2 with the joystick idle meditates and switches
// the selected slot), instantiates and wires the object of the power in use, keeps the stamina
// meter, helps the body jump, and reacts to the player's instant death.
//
// The special moves on the same fighter are fired from the same buttons:
//   rage kick    the flying kick's button, joystick pushed, while the rage meter is full;
//   dash kick    the main button held (joystick pushed) until the bubble shows, then let go;
//   taunt        a slot button with the joystick at rest;
//   power release the main button with the joystick at rest while the rage meter is full.
// The rage kick and the release empty the meter. While a special move runs, the next press
// of any button only ends it (the limp kicks throw what they carry and the body stands up).
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/attack/attack_records.h"
#include "game/player/player_power.h"

namespace hb {
class AudioSource;
class Camera;
class Collider;
class KeyValueStore;
class RigidBody;
class SceneObject;
namespace ui {
class Image;
class Slider;
class Text;
} // namespace ui
} // namespace hb
class ATTACK_CLASS;
class GameInstance;
class Hit_one2;
class Medite;
class PowerUnleasehed;
class dashPlayer;
class provok1;
class rageManag;
class PlayerDirection;
class PowerDisplay;
class UnitLife;

class combatControl : public hb::Component {
public:
  // Colours of the slot frames in the bubble.
  static constexpr hb::Color kSelectedColour{0, 1, 0.9f, 1};
  static constexpr hb::Color kOtherColour{1, 1, 1, 1};
  // Stamina spent by a press of a slot power; below this threshold the slot buttons hide.
  static constexpr float kPressCost = 0.06f;
  static constexpr float kEmptyStamina = 0.001f;
  // The whip's place under the right hand.
  static constexpr hb::Vec3 kWhipMount{0, 1.5f, 0};

  std::array<int, 2> AbilitiesNum{0, 0}; // power number in each slot (0 empty)
  int SelectedIcon = 0;                  // the selected slot
  int availAb = 3;                       // non-empty slots; 3 until first counted
  hb::Ref<PowerDisplay> displayIcon;
  hb::Ref<hb::Camera> cam;
  hb::Ref<ATTACK_CLASS> punch; // the base punch on the body
  hb::Ref<PlayerDirection> playDir;
  hb::Ref<Medite> medit;
  hb::Ref<ATTACK_CLASS> secAbility; // what the buttons fire now (null: a power not built yet)
  hb::Ref<hb::SceneObject> SecondWeapon;
  // Template names of the power objects, indexed by power::templateIndex.
  std::vector<std::string> weaponTypeAbility;
  // Records of the powers, indexed by power::recordIndex.
  std::vector<PunchPtr> AbilityList;
  int SecondPowerValue = 0; // power equipped now (0: only the punch)
  int megaPowerNum = 0;     // power last requested
  bool Press = false, PressSecond = false;
  bool JoystickPress = false, noJoystickPress = false;
  int PressTime = 0;
  float stam = 0;
  bool Control = false; // the body's grounded flag of the previous step
  hb::Ref<hb::SceneObject> tete;
  hb::Ref<hb::SceneObject> StaminaBar, StamProgress;
  hb::Ref<GameInstance> GI;
  std::array<hb::Ref<hb::SceneObject>, 2> PowerButton;
  std::array<hb::Ref<hb::ui::Image>, 2> IconPowerButton;
  hb::Ref<hb::SceneObject> ContinueButton;
  hb::Ref<hb::ui::Text> DeathLine; // over the continue button: what happened
  hb::Ref<hb::AudioSource> source;
  std::vector<hb::ClipPtr> Buttons; // 0: the click
  float effort = 0.4f;              // not used
  // Aim indicator option (its label and the arrow object).
  hb::Ref<hb::ui::Text> DirectionIndic;
  hb::Ref<hb::SceneObject> DirIndicObj;
  std::string aimIndicatorOnLabel = "Aim arrow: on";
  std::string aimIndicatorOffLabel = "Aim arrow: off";
  // Pause and options (combat_options.cpp). Zoom: orthographic size = slider x 14 + 6.
  static constexpr float kZoomMin = 6, kZoomRange = 14, kDefaultZoom = 13;
  hb::Ref<hb::ui::Image> PauseImage;
  // The pause button's sign: pause while running, resume (dark on the bright picture) while
  // paused.
  hb::Ref<hb::ui::Text> PauseLabel;
  std::string pauseSign = "II", resumeSign = "\u25B6";
  hb::Ref<hb::SceneObject> HomeButton; // shown while paused
  hb::Ref<hb::SceneObject> Parameter;  // the options button, shown while paused
  // Switches: element 0 shown when on, element 1 when off.
  std::array<hb::Ref<hb::SceneObject>, 2> Son, Music;
  std::array<hb::Ref<hb::SceneObject>, 2> CamControl; // the zoom controls
  std::array<hb::Ref<hb::SceneObject>, 2> UIControl;  // in-game controls, hidden while paused
  hb::Ref<hb::ui::Slider> SlideCam;
  hb::Ref<hb::SceneObject> DirIndicButton;

  // Special moves (any may be missing) and the rage meter that feeds two of them.
  enum class Special { RageKick, DashKick, Taunt, Release };
  static constexpr size_t kSpecials = 4;
  static constexpr int kDashCharge = 30; // steps the main button is held before a dash kick
  static constexpr int kDashCueSteps = 40;
  static constexpr hb::Color kRageReadyColour{1, 0, 1, 1}; // the full rage meter's colour
  hb::Ref<Hit_one2> rageKick;
  hb::Ref<dashPlayer> dashKick;
  hb::Ref<provok1> taunt;
  hb::Ref<PowerUnleasehed> release;
  hb::Ref<rageManag> rage;
  struct MoveCount {
    int uses = 0, ends = 0;
    bool on = false;
    int sinceEnd = -1;    // steps since the last use ended, while the body is not yet up
    int standsAfter = -1; // steps from the last end until the body stood (-1: not yet)
  };
  static constexpr float kUprightTilt = 25; // degrees of torso tilt still counted as standing
  std::array<MoveCount, kSpecials> moves{};
  // The meter when the last rage kick was fired (before it was emptied) and when it ended.
  float rageBeforeKick = 0, rageAfterKick = 0;
  bool rageFull() const;

  void adShow();
  void init();
  void equipPower(int power);
  void UnEquipPower();
  void onPress(int buttonNum);
  void onRelease(int buttonNum);
  void SwitchAbility();
  void SelectNextAbility();
  void SetButtonIcon();
  void ActiveDisplay(int activeTime);
  void addNewAbility(int PowerNum);
  // The continue button: the floor restarts 0.5 s later.
  void ContinueOption();
  void RestartLevel();
  // Pauses (time scale 0) or, at a scale of 0.5 or less, resumes (time scale 1).
  void PauseButton();
  // Opens or closes the options panel.
  void ParameterOpt();
  void SoundChange(int Active);
  void MusicChange(int Active);
  void CamChange(float CamSlider);
  void DefaultCamSize();
  void aimAssist();
  // Back to the menu (build index 0); nothing happens (logged) when there is no menu scene.
  void home();
  // Click of the option buttons (when sound effects are on).
  void click();

  // The player's life (null without a body controller).
  UnitLife* life() const;

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  // Switches off the powers put away in this frame.
  void lateUpdate() override;

private:
  // The object of each power (by number) once built. A power put away between uses is kept
  // switched off and brought back, made new, the next time it is equipped: its parts in the
  // poses they were built in, at the hand, last in the creation order with new bodies at rest,
  // as a fresh copy would be.
  struct PartPose {
    hb::Ref<hb::SceneObject> part, parent;
    hb::Vec3 pos, scale;
    float rot;
  };
  struct KeptPower {
    hb::Ref<hb::SceneObject> obj;
    hb::Ref<ATTACK_CLASS> ability;
    std::vector<PartPose> built;
    bool leaving = false; // put away: stowed and switched off at the frame's end
  };
  std::array<KeptPower, power::kCount + 1> kept_;
  std::vector<hb::RigidBody*> keptBodies_;   // scratch of renew
  std::vector<hb::Collider*> keptColliders_; // scratch of putAway
  static void recordParts(hb::SceneObject& o, std::vector<PartPose>& out);
  void keep(int p, hb::SceneObject& obj);
  // The kept object of power p made new at the hand (not yet active); null when there is none.
  hb::SceneObject* bringBack(int p, const hb::SceneObject& hand);
  void renew(hb::SceneObject& o);
  // Stows a leaving power and switches its object off.
  void putAway(KeptPower& k);
  // SelectedIcon, set back to 0 (logged) when something wrote another value.
  int selectedSlot();
  void convertNearestEnemy();
  void colourSlotFrames();
  void placeBubble();
  void setSlotButtons(bool on);
  hb::KeyValueStore& prefs(); // the platform's stored values
  void storeZoom();           // the live camera size under cameraSizeSetting
  hb::Component* special(Special s) const;
  void startSpecial(Special s);
  // Ends a running special move for a press; false when none runs.
  bool endSpecialForPress();
  void trackSpecials();
  void spendRage();
  void requestStandUp();
  bool bodyUpright() const;
  bool deathHandled_ = false;
  bool rageWasFull_ = false;
  int pressButton_ = -1; // the button of the current press
};
