// Traversal probe: on every floor before the ending, over twenty seeds, a scripted player that
// holds the keys toward the exit and jumps when it stops making headway reaches the exit door
// within 90 s of game time, with the floor's enemies removed.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <tuple>

#include "engine/input/input.h"
#include "game/world/flow/doors.h"
#include "tests/support/generator_fixture.h"

using namespace floortest;

namespace {

constexpr int kSeeds = 20;
constexpr int kLastFloorCrossed = 78; // 79 is the ending, with no exit door
constexpr long long kStepLimit = 90 * 50;
constexpr long long kEnemySweep = 10; // steps between two removals of the enemies

// A keyboard player: holds the arrow toward the exit; when the torso, not falling, has made less
// than kHeadway of headway in the last kWindow steps it adds the up arrow for kJumpSteps (a jump,
// then steering up in the air), then lets it go for kReleaseSteps so the feet can land. When a
// try gained nothing, the next one lets go of every key for kDropSteps (a body pressed against
// a wall keeps its footing and hangs there), and the one after backs off for kBackOffSteps
// before a longer jump.
class ScriptedPlayer {
public:
  static constexpr int kWindow = 40;
  static constexpr float kHeadway = 0.5f;
  static constexpr int kJumpSteps = 60;
  static constexpr int kLongJumpSteps = 100; // after backing off
  static constexpr int kReleaseSteps = 10;
  static constexpr int kBackOffSteps = 20;
  static constexpr int kDropSteps = 40;
  static constexpr float kRiseCap = 6; // a jump stops steering up this far above where it began
  static constexpr float kFall = 1;    // a torso this much lower than kWindow steps ago is falling

  explicit ScriptedPlayer(hb::InputService& in) : input_(in) {}

  // torso: the player's torso position.
  void tick(hb::Vec2 torso, hb::Vec2 target) {
    const bool right = target.x >= torso.x;
    history_[size_t(n_ % kWindow)] = torso;
    const hb::Vec2 before = history_[size_t((n_ + 1) % kWindow)];
    ++n_;
    const float headway = right ? torso.x - before.x : before.x - torso.x;
    const bool falling = torso.y < before.y - kFall;
    const float sinceJump = right ? torso.x - jumpFrom_ : jumpFrom_ - torso.x;
    if (phase_ > 0) {
      --phase_;
    } else if (n_ > kWindow && headway < kHeadway && !falling) {
      // Blocked, not falling: jump. When the last try gained nothing, let go of the keys to
      // drop from where it hangs, then back off a step and jump again.
      failed_ = sinceJump < 1 ? failed_ + 1 : 0;
      jumpFrom_ = torso.x;
      jumpFromY_ = torso.y;
      ++jumps_;
      static constexpr Mode kTries[] = {Mode::Jump, Mode::Drop, Mode::BackOff};
      mode_ = kTries[failed_ % 3];
      phase_ = mode_ == Mode::Jump ? kJumpSteps : mode_ == Mode::Drop ? kDropSteps : kBackOffSteps;
      n_ = 0;
    } else if (mode_ == Mode::BackOff) {
      mode_ = Mode::Jump;
      phase_ = kLongJumpSteps;
    } else if (mode_ == Mode::Jump) {
      mode_ = Mode::Walk;
      phase_ = kReleaseSteps;
    } else if (mode_ == Mode::Drop) {
      mode_ = Mode::Walk;
    } else {
      mode_ = Mode::Walk;
    }
    const bool forward = mode_ != Mode::BackOff, steer = mode_ != Mode::Drop;
    hold(hb::Key::Right, steer && right == forward);
    hold(hb::Key::Left, steer && right != forward);
    hold(hb::Key::Up, mode_ == Mode::Jump && torso.y < jumpFromY_ + kRiseCap);
  }
  void release() {
    for (hb::Key k : {hb::Key::Left, hb::Key::Right, hb::Key::Up}) hold(k, false);
  }
  int jumps() const { return jumps_; }

private:
  void hold(hb::Key k, bool on) {
    bool& held = held_[size_t(k)];
    if (on == held) return;
    held = on;
    if (on)
      input_.keyDown(k);
    else
      input_.keyUp(k);
  }

  enum class Mode { Walk, Jump, Drop, BackOff };
  hb::InputService& input_;
  std::array<bool, size_t(hb::Key::Count)> held_{};
  std::array<hb::Vec2, kWindow> history_{};
  long long n_ = 0;
  Mode mode_ = Mode::Walk;
  int phase_ = 0; // steps left in the current mode
  float jumpFrom_ = -1e9f;
  float jumpFromY_ = 0;
  int failed_ = 0;
  int jumps_ = 0;
};

class Traversal : public FloorTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(Traversal, ScriptedPlayerReachesTheExitDoor) {
  const auto [floor, seed] = GetParam();
  e().service<hb::InputService>().setScreenSize(1280, 720);
  e().random().setSeed(uint64_t(9000 + seed));
  playFloor(floor);
  auto* body = player()->getComponent<PlayerDirection>();
  ASSERT_TRUE(body && body->rb && body->Char);
  // The floor's enemies, and those an ambush brings on later, are taken away; the floor's
  // hazards stay, and the player's health is kept full against them (this probe is about the
  // ground, not the fight).
  auto removeEnemies = [&] {
    for (UnitLife* l : enemies()) e().destroy(&l->object().root());
    body->Char->MaxHp = body->Char->MAXHPt;
  };
  removeEnemies();
  NextLevelDoor* door = e().findFirst<NextLevelDoor>();
  ASSERT_NE(door, nullptr);

  step(2); // the overlay tells the input service where its controls are
  ScriptedPlayer walker(e().service<hb::InputService>());
  hb::Vec2 furthest = body->rb->position();
  for (long long i = 0; i < kStepLimit && !door->entered(); ++i) {
    const hb::Vec2 torso = body->rb->position();
    if (torso.x > furthest.x) furthest = torso;
    walker.tick(torso, door->object().position2());
    step();
    if (i % kEnemySweep == 0) removeEnemies();
  }
  walker.release();
  EXPECT_TRUE(door->entered()) << "floor " << floor << " (" << door::floorLabel(floor, "-")
                               << ") seed " << seed << ": stuck, furthest torso at (" << furthest.x
                               << ", " << furthest.y << "), door at ("
                               << door->object().position2().x << ", "
                               << door->object().position2().y << "), " << walker.jumps()
                               << " jumps";
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
  std::ostringstream s;
  s << "floor" << std::get<0>(info.param) << "_seed" << std::get<1>(info.param);
  return s.str();
}

INSTANTIATE_TEST_SUITE_P(EveryFloor, Traversal,
                         ::testing::Combine(::testing::Range(0, kLastFloorCrossed + 1),
                                            ::testing::Range(0, kSeeds)),
                         caseName);

} // namespace
