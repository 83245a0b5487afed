#pragma once
// The tower's floor numbers. Floor indices are 0-based, ten to a section, eight sections; the
// generator, the doors and the menu count by these.
namespace floors {

inline constexpr int kPerSection = 10;
inline constexpr int kSections = 8;
inline constexpr int kCount = kPerSection * kSections;

inline constexpr int kTutorial = 0;
inline constexpr int kFirstDream = 20;  // a story floor
inline constexpr int kSecondDream = 50; // a story floor
inline constexpr int kEnding = kCount - 1;

// Floors built by their own routine alone, with no section recipe and no placement.
constexpr bool isFixed(int floor) {
  return floor == kTutorial || floor == kFirstDream || floor == kSecondDream || floor == kEnding;
}
// The last floor of a section guards a boss, except these three.
constexpr bool hasBoss(int floor, int modulo) {
  return (floor + 1) % modulo == 0 && floor != 29 && floor != 59 && floor != kEnding;
}

} // namespace floors
