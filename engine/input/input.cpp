/*
 * Turns mouse, touch, keyboard and replay input into numbered fingers that begin, move and end.
 * Each change passes through push(), which feeds two queues: the step queue, which advanceView()
 * folds into the touch list once per fixed step, and the pointer queue, which takePointerEvents()
 * hands out. Both copies of a press carry one sequence number, so the canvas can be kept from
 * seeing it before the steps have. fingers_ holds what is down now, while view_ holds what the
 * current step sees and may lag behind. Positions are screen pixels with the origin at the bottom
 * left.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace hb {

InputService::InputService(Engine& e) : Service(e) {}
InputService::~InputService() = default;

void InputService::setScreenSize(int w, int h) {
  if (w <= 0 || h <= 0) {
    log::warn("input: screen size ", w, " x ", h, " refused");
    return;
  }
  width_ = w;
  height_ = h;
}

// Touch events -------------------------------------------------------------------------------

bool InputService::fingerDown(int finger) const {
  return std::any_of(fingers_.begin(), fingers_.end(),
                     [&](const Finger& f) { return f.id == finger; });
}

// Smallest unused id, so ids are reused once a finger lifts: with 0 and 2 down, the next is 1.
int InputService::freeFingerId() const {
  int id = 0;
  while (fingerDown(id)) ++id;
  return id;
}

void InputService::touchBegan(int finger, Vec2 pos) {
  // A second press of a held id ends the first one, so a finger's begins and ends stay paired.
  if (fingerDown(finger)) touchEnded(finger);
  fingers_.push_back({finger, pos});
  push(finger, TouchPhase::Began, pos);
}

void InputService::touchMoved(int finger, Vec2 pos) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.id == finger; });
  if (it == fingers_.end()) return;
  it->position = pos;
  push(finger, TouchPhase::Moved, pos);
}

void InputService::touchEnded(int finger, Vec2 pos) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.id == finger; });
  if (it == fingers_.end()) return;
  fingers_.erase(it);
  push(finger, TouchPhase::Ended, pos);
}

void InputService::touchEnded(int finger) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.id == finger; });
  if (it != fingers_.end()) touchEnded(finger, it->position);
}

// Key state goes first: updateJoystickFinger() then sees no direction held and lifts its finger.
// Mouse, buttons and SDL touches forget their ids before the loop ends whatever is left. With
// physicalHeld_ cleared, pollSdl() ignores the key-up that arrives later for such a key.
void InputService::releaseAll() {
  keyCount_.fill(0);
  for (auto& k : physicalHeld_) k = {false, false};
  updateJoystickFinger();
  for (int i = 0; i < 3; ++i) pressButtonFinger(i, false);
  if (mouseFinger_ >= 0) touchEnded(mouseFinger_);
  mouseFinger_ = -1;
  sdlFingers_.clear();
  while (!fingers_.empty()) touchEnded(fingers_.back().id);
}

void InputService::push(int finger, TouchPhase phase, Vec2 pos) {
  const uint64_t seq = nextSeq_++;
  // For the steps only the latest position of a run of moves matters.
  bool merged = false;
  if (phase == TouchPhase::Moved) {
    // Looks back past other fingers' events to this finger's latest one and overwrites it only if
    // it is a move, so a begin or end is never swallowed.
    for (auto it = stepQueue_.rbegin(); it != stepQueue_.rend(); ++it) {
      if (it->finger != finger) continue;
      if (it->phase == TouchPhase::Moved) {
        it->pos = pos;
        merged = true;
      }
      break;
    }
  }
  if (!merged) stepQueue_.push_back({seq, finger, phase, pos});
  // The canvas computes drag deltas from positions, so merging adjacent moves loses nothing.
  if (phase == TouchPhase::Moved && !pointerQueue_.empty() &&
      pointerQueue_.back().phase == TouchPhase::Moved && pointerQueue_.back().finger == finger)
    pointerQueue_.back().pos = pos;
  else
    pointerQueue_.push_back({seq, finger, phase, pos});
}

// Step view ----------------------------------------------------------------------------------

bool InputService::stepsCanRun() const {
  const Time& t = engine().time();
  return t.timeScale > 0 && t.fixedDeltaTime > 0;
}

// Builds the view for one step. Once a finger begins or ends, its later events wait: with Began,
// Moved, Ended queued, this step shows Began, the next applies the move and shows Ended, and the
// one after drops the touch. Without that, a tap made within one frame would show only its end.
void InputService::advanceView() {
  std::erase_if(view_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : view_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  std::vector<int> settled; // fingers that began or ended in this step
  size_t keep = 0;
  for (size_t i = 0; i < stepQueue_.size(); ++i) {
    const Event ev = stepQueue_[i];
    if (std::find(settled.begin(), settled.end(), ev.finger) != settled.end()) {
      stepQueue_[keep++] = ev;
      continue;
    }
    auto t = std::find_if(view_.begin(), view_.end(),
                          [&](const Touch& x) { return x.fingerId == ev.finger; });
    switch (ev.phase) {
    case TouchPhase::Began:
      if (t != view_.end()) { // cannot happen through the public API; keep the touch going
        t->deltaPosition += ev.pos - t->position;
        t->position = ev.pos;
        break;
      }
      view_.push_back({ev.finger, ev.pos, {}, TouchPhase::Began});
      settled.push_back(ev.finger);
      break;
    case TouchPhase::Moved:
      if (t == view_.end()) break;
      t->deltaPosition += ev.pos - t->position;
      t->position = ev.pos;
      if (t->phase == TouchPhase::Stationary && t->deltaPosition != Vec2{})
        t->phase = TouchPhase::Moved;
      break;
    case TouchPhase::Ended:
      if (t == view_.end()) break;
      t->deltaPosition += ev.pos - t->position;
      t->position = ev.pos;
      t->phase = TouchPhase::Ended;
      settled.push_back(ev.finger);
      break;
    case TouchPhase::Stationary:
      break;
    }
  }
  stepQueue_.resize(keep);
}

void InputService::syncView() {
  const Time& t = engine().time();
  // The first query in a step advances the view and later ones reuse it, so every reader in that
  // step sees the same touches. Outside a fixed step the last view stands.
  if (t.inFixedStep && viewStep_ != t.stepCount) {
    viewStep_ = t.stepCount;
    advanceView();
  }
}

// Advances the view even in a step where nobody asked for touches, so the queue keeps draining.
void InputService::fixedStep(float) { syncView(); }

int InputService::touchCount() {
  syncView();
  return int(view_.size());
}

Touch InputService::touch(int i) {
  syncView();
  if (i < 0 || size_t(i) >= view_.size()) {
    log::warnOnce("input:touch-index", "input: touch(", i, ") out of range (", view_.size(),
                  " touches)");
    return {};
  }
  return view_[size_t(i)];
}

// The span points into view_, so it holds only until the view next advances.
std::span<const Touch> InputService::touches() {
  syncView();
  return view_;
}

void InputService::dropUnseenTaps() {
  // With no step to see them, a touch begun and ended in the queue would reach the steps long
  // after the fact; drop it whole (its moves too).
  for (size_t i = 0; i < stepQueue_.size();) {
    // An end without its begin here belongs to a touch the view already holds, and must stay so
    // that touch can finish.
    if (stepQueue_[i].phase != TouchPhase::Began) {
      ++i;
      continue;
    }
    const int finger = stepQueue_[i].finger;
    size_t end = i + 1;
    while (end < stepQueue_.size() &&
           !(stepQueue_[end].finger == finger && stepQueue_[end].phase == TouchPhase::Ended))
      ++end;
    if (end == stepQueue_.size()) {
      ++i;
      continue;
    }
    // Closes the gaps in place; i is not advanced, as another event may now stand there. Began 0,
    // Began 1, Ended 0 leaves just Began 1.
    size_t keep = i;
    for (size_t j = i; j < stepQueue_.size(); ++j)
      if (j == end || (j < end && stepQueue_[j].finger == finger))
        continue;
      else
        stepQueue_[keep++] = stepQueue_[j];
    stepQueue_.resize(keep);
  }
}

// Canvas -------------------------------------------------------------------------------------

void InputService::takePointerEvents(std::vector<PointerInput>& out) {
  // While steps can run, delivery stops at the first press still waiting in the step queue, and
  // everything behind it waits too, which keeps the order. With time stopped nothing is held, or
  // presses would stay stuck.
  const bool hold = stepsCanRun();
  size_t n = 0;
  for (; n < pointerQueue_.size(); ++n) {
    const Event& ev = pointerQueue_[n];
    if (hold && ev.phase == TouchPhase::Began &&
        std::any_of(stepQueue_.begin(), stepQueue_.end(),
                    [&](const Event& s) { return s.seq == ev.seq; }))
      break;
    out.push_back({ev.finger, ev.phase, ev.pos});
  }
  pointerQueue_.erase(pointerQueue_.begin(), pointerQueue_.begin() + long(n));
}

// Keyboard -----------------------------------------------------------------------------------

void InputService::keyDown(Key k) {
  if (k == Key::Count) return;
  // Two physical keys can share one Key: with the left arrow and A both down the count is 2, and
  // releasing one changes nothing. Only the step from 0 counts as a press.
  if (keyCount_[size_t(k)]++ == 0) ++keyPresses_[size_t(k)];
  // These comparisons depend on the order of Key's enumerators.
  if (k >= Key::Button0 && k <= Key::Button2)
    pressButtonFinger(int(k) - int(Key::Button0), true);
  else if (k <= Key::Down)
    updateJoystickFinger();
}

void InputService::keyUp(Key k) {
  if (k == Key::Count || keyCount_[size_t(k)] == 0) return;
  if (--keyCount_[size_t(k)] > 0) return;
  if (k >= Key::Button0 && k <= Key::Button2)
    pressButtonFinger(int(k) - int(Key::Button0), false);
  else if (k <= Key::Down)
    updateJoystickFinger();
}

// Presses add up until taken, one per call, so quick ones between two calls are not lost.
bool InputService::takeKeyPress(Key k) {
  if (k == Key::Count || keyPresses_[size_t(k)] == 0) return false;
  --keyPresses_[size_t(k)];
  return true;
}

void InputService::setKeyboardJoystick(Vec2 centre, float radius, float upDiagonal) {
  // A held finger keeps its press; the new place serves the next one.
  joyCentre_ = centre;
  joyRadius_ = radius;
  joyUpDiagonal_ = upDiagonal;
}

void InputService::restartKeyboardJoystick() {
  // Lifts the finger and, if a direction is still held, presses again at the place set last.
  if (joyFinger_ >= 0) touchEnded(joyFinger_);
  joyFinger_ = -1;
  updateJoystickFinger();
}

void InputService::setKeyboardButton(int i, Vec2 point) {
  if (i < 0 || i > 2) {
    log::warn("input: keyboard button ", i, " does not exist (0..2)");
    return;
  }
  buttonPoint_[size_t(i)] = point;
  buttonSet_[size_t(i)] = true;
}

void InputService::clearKeyboardButton(int i) {
  if (i < 0 || i > 2) return;
  pressButtonFinger(i, false);
  buttonSet_[size_t(i)] = false;
}

void InputService::updateJoystickFinger() {
  Vec2 dir{float(keyHeld(Key::Right)) - float(keyHeld(Key::Left)),
           float(keyHeld(Key::Up)) - float(keyHeld(Key::Down))};
  if (dir == Vec2{} || (joyFinger_ < 0 && joyRadius_ <= 0)) {
    if (dir != Vec2{})
      log::warnOnce("input:keyboard-joystick", "input: no keyboard joystick set; arrows ignored");
    if (joyFinger_ >= 0) touchEnded(joyFinger_);
    joyFinger_ = -1;
    return;
  }
  if (joyFinger_ < 0) {
    joyFinger_ = freeFingerId();
    // Copied for the whole press, so a new joystick place cannot shift a finger already down.
    joyPress_ = joyCentre_;
    joyReach_ = joyRadius_;
    touchBegan(joyFinger_, joyPress_);
  }
  // Upward diagonals use joyUpDiagonal_ degrees above the horizontal, downward ones 45 below it.
  // With 60 and a reach of 100, right plus up lands (50, 86.6) from the press point, right plus
  // down (70.7, -70.7).
  const Vec2 aim = dir.x != 0 && dir.y > 0 ? Vec2{dir.x * std::cos(joyUpDiagonal_ * kDegToRad),
                                                  std::sin(joyUpDiagonal_ * kDegToRad)}
                                           : dir.normalized();
  touchMoved(joyFinger_, joyPress_ + aim * joyReach_);
}

void InputService::pressButtonFinger(int i, bool down) {
  // A negative id means no finger is down for this button, so repeated presses or releases do
  // nothing.
  int& finger = buttonFinger_[size_t(i)];
  if (down && finger < 0) {
    if (!buttonSet_[size_t(i)]) {
      log::warnOnce(log::concat("input:keyboard-button", i), "input: keyboard button ", i,
                    " has no place; key ignored");
      return;
    }
    finger = freeFingerId();
    touchBegan(finger, buttonPoint_[size_t(i)]);
  } else if (!down && finger >= 0) {
    touchEnded(finger);
    finger = -1;
  }
}

// Replay -------------------------------------------------------------------------------------

void InputService::playReplay(std::vector<ReplayEvent> events) {
  replay_ = std::move(events);
  // Stable, so events with equal times keep their given order, such as a begin and its end.
  std::stable_sort(replay_.begin(), replay_.end(), [](const ReplayEvent& a, const ReplayEvent& b) {
    return a.seconds < b.seconds;
  });
  replayNext_ = 0;
  replayStart_ = engine().time().unscaledTime;
}

// Returns the error text, or an empty string on success; on failure a replay already running goes
// on.
std::string InputService::playReplayFile(const std::string& path) {
  ReplayParse r = loadReplay(path);
  if (!r.ok()) return r.error;
  playReplay(std::move(r.events));
  return {};
}

void InputService::stopReplay() {
  replay_.clear();
  replayNext_ = 0;
}

void InputService::beginFrame() {
  const double elapsed = engine().time().unscaledTime - replayStart_;
  // The small slack lets an event due at this frame run now despite rounding in the clock, not a
  // frame late.
  while (replayNext_ < replay_.size() && replay_[replayNext_].seconds <= elapsed + 1e-4) {
    const ReplayEvent& ev = replay_[replayNext_++];
    // Replay positions are fractions of the screen: (0.5, 0.25) on 1280 x 720 is (640, 180).
    const Vec2 p{ev.position.x * float(width_), ev.position.y * float(height_)};
    switch (ev.phase) {
    case TouchPhase::Began:
      touchBegan(ev.finger, p);
      break;
    case TouchPhase::Moved:
      touchMoved(ev.finger, p);
      break;
    case TouchPhase::Ended:
      touchEnded(ev.finger, p);
      break;
    case TouchPhase::Stationary:
      break;
    }
  }
  // Comes after the replay events, so taps they have just queued are dropped too.
  if (!stepsCanRun()) dropUnseenTaps();
}

// SDL ----------------------------------------------------------------------------------------

namespace {

// slot tells apart the two physical keys that may drive one Key; it indexes physicalHeld_.
struct KeyMapping {
  Key key;
  int slot;
};

bool mapScancode(SDL_Scancode sc, KeyMapping& out) {
  switch (sc) {
  case SDL_SCANCODE_LEFT:
    out = {Key::Left, 0};
    return true;
  case SDL_SCANCODE_RIGHT:
    out = {Key::Right, 0};
    return true;
  case SDL_SCANCODE_UP:
    out = {Key::Up, 0};
    return true;
  case SDL_SCANCODE_DOWN:
    out = {Key::Down, 0};
    return true;
  case SDL_SCANCODE_A:
    out = {Key::Left, 1};
    return true;
  case SDL_SCANCODE_D:
    out = {Key::Right, 1};
    return true;
  case SDL_SCANCODE_W:
    out = {Key::Up, 1};
    return true;
  case SDL_SCANCODE_S:
    out = {Key::Down, 1};
    return true;
  case SDL_SCANCODE_J:
    out = {Key::Button0, 0};
    return true;
  case SDL_SCANCODE_K:
    out = {Key::Button1, 0};
    return true;
  case SDL_SCANCODE_L:
    out = {Key::Button2, 0};
    return true;
  case SDL_SCANCODE_ESCAPE:
    out = {Key::Back, 0};
    return true;
  case SDL_SCANCODE_AC_BACK:
    out = {Key::Back, 1};
    return true;
  default:
    return false;
  }
}

} // namespace

Vec2 InputService::mouseToScreen(uint32_t windowId, int x, int y) const {
  int ww = width_, wh = height_;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(w, &ww, &wh);
  // Avoids dividing by zero for a window that reports no size.
  if (ww <= 0 || wh <= 0) ww = width_, wh = height_;
  // Window coordinates (top-left origin) to screen pixels (bottom-left origin).
  const float sx = float(width_) / float(ww), sy = float(height_) / float(wh);
  // The last row maps to 0: in a 640 x 360 window shown at 1280 x 720, the mouse at (100, 59)
  // gives (200, 600).
  return {float(x) * sx, float(wh - 1 - y) * sy};
}

void InputService::pollSdl() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
    case SDL_QUIT:
      engine().requestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int w = e.window.data1, h = e.window.data2;
        // The event gives window units; the renderer's output size is in pixels, which can be
        // larger on high-density displays.
        if (SDL_Window* win = SDL_GetWindowFromID(e.window.windowID))
          if (SDL_Renderer* r = SDL_GetRenderer(win)) SDL_GetRendererOutputSize(r, &w, &h);
        setScreenSize(w, h);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases may go to another window from here on, so held keys and fingers are ended now.
        releaseAll();
        engine().applicationPause(true);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        engine().applicationPause(false);
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      releaseAll();
      engine().applicationPause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      engine().applicationPause(false);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report touches as mouse events; taking those would make two fingers of one
      // touch.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (mouseFinger_ >= 0) touchEnded(mouseFinger_);
      mouseFinger_ = freeFingerId();
      touchBegan(mouseFinger_, mouseToScreen(e.button.windowID, e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || mouseFinger_ < 0) break;
      touchMoved(mouseFinger_, mouseToScreen(e.motion.windowID, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (mouseFinger_ >= 0)
        touchEnded(mouseFinger_, mouseToScreen(e.button.windowID, e.button.x, e.button.y));
      mouseFinger_ = -1;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touch positions as fractions with y running down, so y is flipped here.
      const Vec2 p{e.tfinger.x * float(width_), (1.0f - e.tfinger.y) * float(height_)};
      auto it = std::find_if(sdlFingers_.begin(), sdlFingers_.end(),
                             [&](const auto& m) { return m.first == int64_t(e.tfinger.fingerId); });
      if (e.type == SDL_FINGERDOWN) {
        if (it != sdlFingers_.end()) {
          touchEnded(it->second);
          sdlFingers_.erase(it);
        }
        const int id = freeFingerId();
        sdlFingers_.emplace_back(int64_t(e.tfinger.fingerId), id);
        touchBegan(id, p);
      } else if (it != sdlFingers_.end()) {
        if (e.type == SDL_FINGERMOTION) {
          touchMoved(it->second, p);
        } else {
          touchEnded(it->second, p);
          sdlFingers_.erase(it);
        }
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyMapping m;
      if (e.key.repeat || !mapScancode(e.key.keysym.scancode, m)) break;
      bool& held = physicalHeld_[size_t(m.key)][size_t(m.slot)];
      const bool down = e.type == SDL_KEYDOWN;
      // Skips changes already accounted for, such as the release of a key that releaseAll() let
      // go.
      if (held == down) break;
      held = down;
      if (down)
        keyDown(m.key);
      else
        keyUp(m.key);
      break;
    }
    default:
      break;
    }
  }
}

} // namespace hb
