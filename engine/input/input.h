#pragma once
// Touches: the one kind of input the game reads. Real touches, the desktop mouse (a finger),
// the keyboard (virtual fingers), a replay and tests all come in through touchBegan /
// touchMoved / touchEnded, in screen pixels with the origin at the bottom-left corner, y up.
//
// Two readers take the events:
//
// 1. Fixed steps: touchCount() / touch(i). What one step sees:
//    - the fingers it knows, in the order their touches began, each with one phase;
//    - a finger's began and its ended are each seen by exactly one step: a touch that began and
//      ended between two steps is seen Began by the next step and Ended by the one after, never
//      skipped. A step sees at most one began or ended per finger; later events of that finger
//      wait for the next step;
//    - Moved when its position changed since the previous step (deltaPosition), else
//      Stationary; an Ended touch is gone from the next step.
//    Outside a step the touches of the last step are returned. No step runs while the time
//    scale is 0: a touch that begins and ends then is dropped for the steps (the canvas still
//    gets it).
// 2. The canvas: takePointerEvents(), every began / moved / ended in arrival order (a run of
//    moves of one finger merged into the last). An event is held back while an earlier began
//    has not been seen by a step, so whatever a step does on a began (showing a joystick) is
//    done before the pointer goes down; while no step can run (time scale 0) nothing is held.
//
// Also: fingers() are the fingers down right now, for code that wants raw per-frame touches.
//
// Desktop: pollSdl() reads SDL's events: the left mouse button is a finger, SDL touches are
// fingers, arrows or WASD drag a virtual finger on the keyboard joystick, J, K and L hold
// fingers on the three keyboard buttons; window close requests quit; a resize sets the screen
// size; losing focus lifts every key and the mouse. Losing focus or going to the background
// (a phone) tells the engine the app is paused (Engine::applicationPause(true)); regaining focus
// or coming back to the foreground tells it the app runs again.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/input/replay.h"

namespace hb {

struct Touch {
  int fingerId = 0;
  Vec2 position;      // screen pixels
  Vec2 deltaPosition; // since the previous step
  TouchPhase phase = TouchPhase::Began;
};

// One event for the canvas; phase is Began, Moved or Ended.
struct PointerInput {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
};

struct Finger {
  int id = 0;
  Vec2 position;
};

enum class Key { Left, Right, Up, Down, Button0, Button1, Button2, Back, Count };

class InputService : public Service {
public:
  explicit InputService(Engine& e);
  ~InputService() override;

  // Screen size in pixels (default 1280 x 720); the app or the renderer keeps it current.
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  Vec2 screenSize() const { return {float(width_), float(height_)}; }
  void setScreenSize(int w, int h);

  // Touch events. A began on a finger already down ends that touch first; a move or end of a
  // finger that is not down is ignored.
  void touchBegan(int finger, Vec2 screenPos);
  void touchMoved(int finger, Vec2 screenPos);
  void touchEnded(int finger, Vec2 screenPos);
  void touchEnded(int finger); // at its last position
  // Lifts every finger, key and the mouse (focus lost).
  void releaseAll();
  // Fingers down now, in the order they began; and the lowest id none of them uses.
  std::span<const Finger> fingers() const { return fingers_; }
  bool fingerDown(int finger) const;
  int freeFingerId() const;

  // What the current fixed step sees (see the top of this file).
  int touchCount();
  Touch touch(int i);
  std::span<const Touch> touches();

  // The canvas's events since the last call (see the top of this file).
  void takePointerEvents(std::vector<PointerInput>& out);

  // Keyboard. The virtual fingers press where the game says: the joystick finger goes down at
  // centre and is dragged radius pixels along the held direction (diagonals normalised); the
  // button fingers go down at their points. Unset places (radius <= 0, no point) press nothing.
  // A new place takes effect at the next press. An up key held with a side key drags the finger
  // upDiagonal degrees above the horizontal (45 unless set); down diagonals stay at 45.
  void keyDown(Key k);
  void keyUp(Key k);
  bool keyHeld(Key k) const { return keyCount_[size_t(k)] > 0; }
  // True once per press of the key (for the app's own keys such as Back).
  bool takeKeyPress(Key k);
  // A key press no scene read is not carried into the next one (an Escape pressed in the menu
  // would pause the floor it opens).
  void sceneUnloading() override { keyPresses_.fill(0); }
  void setKeyboardJoystick(Vec2 centre, float radius, float upDiagonal = 45);
  // Lifts the held joystick finger, if any, and presses again at the current place while an
  // arrow is held (for a joystick that dropped its finger while it was put away, or arrows held
  // before the joystick had a place).
  void restartKeyboardJoystick();
  void setKeyboardButton(int i, Vec2 screenPoint); // i in 0..2
  void clearKeyboardButton(int i);

  // Reads every pending SDL event (does nothing if SDL's events are not initialised). Call it
  // once per frame, before Engine::frame.
  void pollSdl();

  // Plays timed touches: each event is fed at the start of the first frame whose unscaled time
  // since this call has reached its time (within 0.1 ms, for float frame lengths); x, y are
  // scaled by the screen size of that moment. Its finger ids are used as they stand.
  void playReplay(std::vector<ReplayEvent> events);
  // Loads and plays a replay file; returns the error (naming the file and line), empty on success.
  std::string playReplayFile(const std::string& path);
  bool replayPlaying() const { return replayNext_ < replay_.size(); }
  void stopReplay();

  void beginFrame() override;
  void fixedStep(float dt) override;

private:
  struct Event {
    uint64_t seq;
    int finger;
    TouchPhase phase;
    Vec2 pos;
  };
  void push(int finger, TouchPhase phase, Vec2 pos);
  void advanceView();
  void syncView();
  bool stepsCanRun() const;
  void dropUnseenTaps();
  void updateJoystickFinger();
  void pressButtonFinger(int i, bool down);
  Vec2 mouseToScreen(uint32_t windowId, int x, int y) const;

  int width_ = 1280, height_ = 720;
  std::vector<Finger> fingers_;
  std::vector<Event> stepQueue_;    // not yet seen by a step
  std::vector<Event> pointerQueue_; // not yet taken by the canvas
  std::vector<Touch> view_;         // what the current (or last) step sees
  long long viewStep_ = -1;
  uint64_t nextSeq_ = 1;

  std::array<int, size_t(Key::Count)> keyCount_{};
  std::array<int, size_t(Key::Count)> keyPresses_{};
  Vec2 joyCentre_;
  float joyRadius_ = 0;
  float joyUpDiagonal_ = 45;
  int joyFinger_ = -1;
  Vec2 joyPress_; // centre and reach of the held finger
  float joyReach_ = 0;
  std::array<Vec2, 3> buttonPoint_{};
  std::array<bool, 3> buttonSet_{};
  std::array<int, 3> buttonFinger_{-1, -1, -1};
  std::array<std::array<bool, 2>, size_t(Key::Count)> physicalHeld_{}; // SDL: two keys each

  int mouseFinger_ = -1;
  std::vector<std::pair<int64_t, int>> sdlFingers_; // SDL finger id -> our id

  std::vector<ReplayEvent> replay_;
  size_t replayNext_ = 0;
  double replayStart_ = 0;
};

} // namespace hb
