/*
 * Drives the input service through a real engine and checks what its two kinds of reader get:
 * fixed steps, which read touches by index, and pointer readers, which drain an event queue.
 * Touches arrive from short text scripts, keyboard calls, SDL events or a parsed replay. A logging
 * component turns what a fixed step sees into one line of text, so a test compares whole sequences
 * of steps at once. The replay parser is also tested without an engine, on good and malformed
 * text.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/replay.h"

using namespace hb;

namespace {

// There is no default case: a value outside the four phases leaves the switch and shows up as '?'
// in the log.
char phaseLetter(TouchPhase p) {
  switch (p) {
  case TouchPhase::Began:
    return 'B';
  case TouchPhase::Moved:
    return 'M';
  case TouchPhase::Stationary:
    return 'S';
  case TouchPhase::Ended:
    return 'E';
  }
  return '?';
}

// Finger 0 moved by 10 to (10,0) gives "0M@10,0d10,0". The delta is written for Moved alone, so
// expected strings for other phases say nothing about it.
std::string describe(const Touch& t) {
  std::ostringstream s;
  s << t.fingerId << phaseLetter(t.phase) << '@' << t.position.x << ',' << t.position.y;
  if (t.phase == TouchPhase::Moved) s << 'd' << t.deltaPosition.x << ',' << t.deltaPosition.y;
  return s.str();
}

// Writes down, in every fixed step, the touches that step sees.
struct TouchLog : Component {
  // A step without touches still adds an empty string, so comparing this list also checks how many
  // steps ran.
  std::vector<std::string> steps;
  void fixedUpdate() override {
    auto& in = engine().service<InputService>();
    std::string line;
    for (int i = 0; i < in.touchCount(); ++i)
      line.append(i ? " " : "").append(describe(in.touch(i)));
    steps.push_back(line);
  }
};

struct InputFixture : ::testing::Test {
  // Must stay the first member: the two references below are initialised from it, and members are
  // initialised in the order of declaration.
  Engine engine;
  InputService& input = engine.service<InputService>();
  TouchLog& log = engine.createObject("log").addComponent<TouchLog>();

  // A frame that ends before the next fixed step falls due.
  void noStepFrame() {
    const Time& t = engine.time();
    // Half of the time left before the next step is due. If 0.01 s is left the frame lasts 0.005
    // s, and another such frame then lasts 0.0025 s, so repeated '-' tokens do not add up to a
    // step.
    engine.frame(float(t.fixedTime + t.fixedDeltaTime - t.time) * 0.5f);
  }

  // Script: b<f>@x,y began, m<f>@x,y moved, e<f> ended (at its last place), e<f>@x,y ended
  // there, '-' a frame too short for a step, 's' one fixed step.
  void run(const std::string& script) {
    // Tokens take effect one by one, in order, so all touches written before an 's' have reached
    // the service when that step runs.
    std::istringstream in(script);
    std::string tok;
    while (in >> tok) {
      if (tok == "s") {
        engine.runSteps(1);
        continue;
      }
      if (tok == "-") {
        noStepFrame();
        continue;
      }
      const char kind = tok[0];
      // stoi stops at the first character that is not a digit, so "0@10,20" gives finger 0.
      const int finger = std::stoi(tok.substr(1));
      const size_t at = tok.find('@');
      Vec2 p;
      if (at != std::string::npos) std::sscanf(tok.c_str() + at + 1, "%f,%f", &p.x, &p.y);
      // Any letter other than b and m ends the finger. Without an '@' the service uses the
      // finger's last place, and p is not read.
      if (kind == 'b')
        input.touchBegan(finger, p);
      else if (kind == 'm')
        input.touchMoved(finger, p);
      else if (at == std::string::npos)
        input.touchEnded(finger);
      else
        input.touchEnded(finger, p);
    }
  }
  // Taking empties the queue: a later call returns only what has become available since.
  std::vector<PointerInput> takePointers() {
    std::vector<PointerInput> out;
    input.takePointerEvents(out);
    return out;
  }
};

struct PhaseCase {
  const char* name;
  const char* script;
  std::vector<std::string> steps; // what each step saw
};

TEST_F(InputFixture, StepsSeeEveryBeganAndEndedAcrossFramesWithoutAStep) {
  // A finger shows one phase per step, and further phases wait their turn. So "b0 e0 b0 e0" before
  // a step needs four steps to be seen in full. Moves between two steps are merged instead: from 0
  // to 5 and then to 10 is one Moved with a delta of 10, and a return to the start is Stationary.
  const PhaseCase cases[] = {
      {"tap between two steps", "b0@10,20 - e0 - s s s", {"0B@10,20", "0E@10,20", ""}},
      {"tap inside one frame", "b0@10,20 e0@30,20 s s s", {"0B@10,20", "0E@30,20", ""}},
      {"move seen as moved, then stationary",
       "b0@0,0 s m0@5,0 - m0@10,0 - s s",
       {"0B@0,0", "0M@10,0d10,0", "0S@10,0"}},
      {"move back to the same place is stationary",
       "b0@0,0 s m0@5,0 m0@0,0 s",
       {"0B@0,0", "0S@0,0"}},
      {"two fingers keep their begin order",
       "b1@1,1 b0@2,2 s e1 s s",
       {"1B@1,1 0B@2,2", "1E@1,1 0S@2,2", "0S@2,2"}},
      {"same finger tapped twice before a step",
       "b0@1,0 e0 b0@2,0 e0 s s s s s",
       {"0B@1,0", "0E@1,0", "0B@2,0", "0E@2,0", ""}},
      {"a began on a finger already down ends it first",
       "b0@1,0 s b0@5,0 s s s",
       {"0B@1,0", "0E@1,0", "0B@5,0", "0S@5,0"}},
      {"moves and ends of unknown fingers are ignored", "m3@1,1 e4 s", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is shared by all cases, and the steps run after the previous case were logged
    // too.
    log.steps.clear();
    run(c.script);
    EXPECT_EQ(log.steps, c.steps);
    // Some cases end with a finger still down. Lifting it and running steps lets its end be seen
    // here rather than in the next case.
    input.releaseAll();
    engine.runSteps(3);
  }
}

TEST_F(InputFixture, ReadsOutsideAStepShowTheLastStep) {
  run("b0@1,1 s");
  EXPECT_EQ(input.touchCount(), 1);
  // The '-' frame runs no step, so the indexed touches keep what the last step saw while the raw
  // finger list already lacks the finger.
  run("e0 -");
  ASSERT_EQ(input.touchCount(), 1); // no step has seen the end yet
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(input.fingers().empty()); // the raw state is current
}

TEST_F(InputFixture, PointerEventsWaitUntilAStepHasSeenTheBegan) {
  // The move has to wait behind its began, or a pointer reader would get a move for a finger it
  // does not know.
  run("b0@10,10 m0@20,10");
  EXPECT_TRUE(takePointers().empty());
  run("-");
  EXPECT_TRUE(takePointers().empty());
  run("s");
  auto ev = takePointers();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].phase, TouchPhase::Began);
  EXPECT_EQ(ev[0].position, Vec2(10, 10));
  EXPECT_EQ(ev[1].phase, TouchPhase::Moved);
  EXPECT_EQ(ev[1].position, Vec2(20, 10));
  // Moves and ends of a finger already seen flow at once.
  run("m0@25,10 m0@30,10 e0");
  ev = takePointers();
  ASSERT_EQ(ev.size(), 2u); // the two moves merged
  EXPECT_EQ(ev[0].position, Vec2(30, 10));
  EXPECT_EQ(ev[1].phase, TouchPhase::Ended);
}

TEST_F(InputFixture, AtTimeScaleZeroPointersFlowAndTapsNeverReachTheSteps) {
  // No fixed step runs at scale zero, so a began that waited for one would be held back for good.
  // Here the events come out without a step.
  engine.setTimeScale(0);
  run("b0@10,10 e0 -");
  auto ev = takePointers();
  ASSERT_EQ(ev.size(), 2u);
  // A finger still down when time starts again is seen; the finished tap is not.
  run("b1@5,5 - ");
  engine.setTimeScale(1);
  run("s s");
  // Exactly two entries: nothing was logged while time stood still, and finger 0 has left no
  // trace.
  EXPECT_EQ(log.steps, (std::vector<std::string>{"1B@5,5", "1S@5,5"}));
}

TEST_F(InputFixture, KeyboardDragsAVirtualFingerOnTheJoystick) {
  input.touchBegan(0, {5, 5}); // a real finger keeps its id
  engine.runSteps(1);
  // Drains the real finger's began, so that the events counted below belong to the keyboard finger
  // alone.
  takePointers();
  input.setKeyboardJoystick({200, 150}, 40);
  input.keyDown(Key::Right);
  ASSERT_EQ(input.fingers().size(), 2u);
  EXPECT_EQ(input.fingers()[1].id, 1);
  EXPECT_EQ(input.fingers()[1].position, Vec2(240, 150));
  engine.runSteps(1);
  auto ev = takePointers();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].phase, TouchPhase::Began); // presses at the centre first
  EXPECT_EQ(ev[0].position, Vec2(200, 150));
  EXPECT_EQ(ev[1].position, Vec2(240, 150));

  input.keyDown(Key::Up); // diagonal: same reach
  const Vec2 p = input.fingers()[1].position;
  // The offset keeps its length of 40 on the diagonal: 40 / sqrt(2) is about 28.28 on each axis.
  EXPECT_NEAR(p.x - 200, 40 / std::sqrt(2.0f), 1e-3);
  EXPECT_NEAR(p.y - 150, 40 / std::sqrt(2.0f), 1e-3);
  input.setKeyboardJoystick({600, 150}, 10); // for the next press; the held one goes on
  input.keyDown(Key::Left);                  // left cancels right: straight up
  EXPECT_NEAR(input.fingers()[1].position.x, 200, 1e-4);
  // 150 + 40 = 190: the held drag still uses the old centre and reach, not the new (600,150) and
  // 10.
  EXPECT_NEAR(input.fingers()[1].position.y, 190, 1e-4);
  input.keyUp(Key::Up);
  input.keyUp(Key::Left);
  input.keyUp(Key::Right);
  EXPECT_EQ(input.fingers().size(), 1u);
  engine.runSteps(1);
  ev = takePointers();
  // The key changes above may have queued moves too, so only the last event is checked.
  ASSERT_FALSE(ev.empty());
  EXPECT_EQ(ev.back().phase, TouchPhase::Ended);
  EXPECT_EQ(ev.back().fingerId, 1);
}

TEST_F(InputFixture, KeyboardButtonsHoldFingersAtTheirPoints) {
  input.keyDown(Key::Button0); // no place given: nothing
  EXPECT_TRUE(input.fingers().empty());
  input.keyUp(Key::Button0);
  input.setKeyboardButton(0, {1000, 100});
  input.setKeyboardButton(2, {1200, 300});
  // Button2 goes down first and so gets finger id 0: ids and list order follow the presses, not
  // the button numbers.
  input.keyDown(Key::Button2);
  input.keyDown(Key::Button0);
  ASSERT_EQ(input.fingers().size(), 2u);
  EXPECT_EQ(input.fingers()[0].position, Vec2(1200, 300));
  EXPECT_EQ(input.fingers()[1].position, Vec2(1000, 100));
  engine.runSteps(1);
  input.keyUp(Key::Button2);
  engine.runSteps(1);
  EXPECT_EQ(log.steps,
            (std::vector<std::string>{"0B@1200,300 1B@1000,100", "0E@1200,300 1S@1000,100"}));
  input.releaseAll();
  EXPECT_TRUE(input.fingers().empty());
}

TEST_F(InputFixture, SdlEventsBecomeFingersKeysAndQuit) {
  // SDL's event queue must be running before events are pushed. The call at the end of the test
  // balances this one.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  input.setKeyboardButton(1, {640, 50});
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 19; // 20th row from the top
  SDL_PushEvent(&e);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.scancode = SDL_SCANCODE_K;
  SDL_PushEvent(&k);
  k.key.repeat = 1; // repeats are not presses
  // SDL copies the event into its queue, so k can be changed and pushed again.
  SDL_PushEvent(&k);
  input.pollSdl();
  ASSERT_EQ(input.fingers().size(), 2u);
  // SDL counts rows downwards from 0. Row 19 becoming 700 fits a screen 720 rows high: 720 - 1 -
  // 19 = 700.
  EXPECT_EQ(input.fingers()[0].position, Vec2(100, 700)); // origin at the bottom-left
  EXPECT_EQ(input.fingers()[1].position, Vec2(640, 50));
  EXPECT_TRUE(input.keyHeld(Key::Button1));

  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  k.type = SDL_KEYUP;
  k.key.repeat = 0;
  SDL_PushEvent(&k);
  input.pollSdl();
  EXPECT_TRUE(engine.quitRequested());
  // The key's finger is gone, while the mouse finger stays because no button release was pushed.
  EXPECT_EQ(input.fingers().size(), 1u);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Records the pause notices it gets.
struct PauseLog : Component {
  // Not owned. It has to be set before a pause notice arrives, since the handler writes through it
  // without a null check.
  std::vector<bool>* seen = nullptr;
  void onApplicationPause(bool paused) override { seen->push_back(paused); }
};

TEST_F(InputFixture, FocusAndBackgroundEventsPauseTheAppOncePerChange) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  std::vector<bool> on, off, hidden;
  auto& a = engine.createObject("a").addComponent<PauseLog>();
  a.seen = &on;
  auto& b = engine.createObject("b").addComponent<PauseLog>();
  b.seen = &off;
  b.setEnabled(false); // a disabled component still hears it
  auto& c = engine.createObject("c").addComponent<PauseLog>();
  c.seen = &hidden;
  c.object().setActive(false); // an inactive object does not
  // Gives the pause a finger to lift.
  input.touchBegan(0, {10, 10});

  auto push = [](Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union whose members all begin with the type, so writing the window field
    // leaves the type intact. Application events pass 0 here.
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  };
  // Focus lost, then the phone's background notice: one pause; the finger is lifted.
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_APP_WILLENTERBACKGROUND);
  input.pollSdl();
  EXPECT_TRUE(engine.applicationPaused());
  EXPECT_TRUE(input.fingers().empty());
  // The two notices of return come in the opposite order to the two of leaving, and again make one
  // change.
  push(SDL_APP_DIDENTERFOREGROUND);
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  input.pollSdl();
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_EQ(on, (std::vector<bool>{true, false}));
  EXPECT_EQ(off, on);
  EXPECT_TRUE(hidden.empty());
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Replay -------------------------------------------------------------------------------------

TEST(Replay, ParsesEventsCommentsAndBlankLines) {
  auto r = parseReplay("# a swipe\n\n0 0 began 0.5 0.25\n0.1 0 moved 0.75 0.25  # right\n"
                       "0.2\t0 ended 1 0.25\n0.2 1 began 0 1");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.events.size(), 4u);
  EXPECT_EQ(r.events[1].phase, TouchPhase::Moved);
  EXPECT_DOUBLE_EQ(r.events[1].seconds, 0.1);
  // The coordinates 0 and 1 are both valid, as are two events at the same time, here 0.2.
  EXPECT_EQ(r.events[2].position, Vec2(1, 0.25f));
  EXPECT_EQ(r.events[3].finger, 1);
}

TEST(Replay, AMalformedLineIsAnErrorNamingIt) {
  struct Bad {
    const char* text;
    const char* expected; // part of the error
  };
  const Bad cases[] = {
      {"0 0 began 0.5 0.5\n0 0 moved 0.5\n", "line 2: expected 'seconds finger phase x y'"},
      {"0 0 began 0.5 0.5 7\n", "line 1: expected"},
      {"# c\nsoon 0 began 0.5 0.5\n", "line 2: bad time 'soon'"},
      {"-1 0 began 0.5 0.5\n", "line 1: bad time"},
      {"0 x began 0.5 0.5\n", "line 1: bad finger 'x'"},
      {"0 -2 began 0.5 0.5\n", "line 1: bad finger"},
      {"0 0 pressed 0.5 0.5\n", "line 1: bad phase 'pressed'"},
      {"0 0 began 1.5 0.5\n", "line 1: bad x '1.5'"},
      {"0 0 began 0.5 nan\n", "line 1: bad y"},
      {"1 0 began 0.5 0.5\n0.5 0 ended 0.5 0.5\n", "line 2: time 0.5 is before"},
      {"0 0 moved 0.5 0.5\n", "line 1: finger 0 moved while not down"},
      {"0 0 began 0.5 0.5\n\n0 0 began 0.5 0.5\n", "line 3: finger 0 began while already down"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = parseReplay(c.text);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    // One bad line discards the whole replay, including the valid lines before it.
    EXPECT_TRUE(r.events.empty());
  }
}

TEST(Replay, FileErrorsNameThePathAndLine) {
  const std::string path = ::testing::TempDir() + "hb_replay_bad.txt";
  {
    // The enclosing block closes the stream, so the text is on disk before loadReplay opens the
    // file.
    std::ofstream f(path);
    f << "0 0 began 0.5 0.5\n0.1 0 wiggled 0.5 0.5\n";
  }
  auto r = loadReplay(path);
  EXPECT_EQ(r.error, path + ": line 2: bad phase 'wiggled' (began, moved or ended)");
  std::remove(path.c_str());
  // The file has just been removed, so the same path now tests a failed open.
  auto missing = loadReplay(path);
  EXPECT_NE(missing.error.find(path), std::string::npos);
}

TEST_F(InputFixture, ReplayFeedsTouchesAtTheirTimesInScreenPixels) {
  // Replay positions are fractions of the screen: (0.5, 0.25) becomes (500, 125) here.
  input.setScreenSize(1000, 500);
  auto r = parseReplay("0 0 began 0.5 0.25\n0.06 0 moved 0.75 0.25\n0.1 0 ended 0.75 0.5\n");
  ASSERT_TRUE(r.ok()) << r.error;
  input.playReplay(r.events);
  engine.runSteps(7);
  EXPECT_FALSE(input.replayPlaying());
  // With steps of 0.02 s, the events at 0, 0.06 and 0.1 land in entries 0, 3 and 5. The delta is
  // 750 - 500 = 250, and the end carries its own new height, 0.5 * 500 = 250.
  EXPECT_EQ(log.steps, (std::vector<std::string>{"0B@500,125", "0S@500,125", "0M@750,125d250,0",
                                                 "0S@750,125", "0E@750,250", "", ""}));
}

} // namespace
