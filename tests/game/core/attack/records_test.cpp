// The ability records: the authored files load and hold their rules, and a damaged record is
// refused with its file and key named.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "content/attack/attack_content.h"
#include "content/content.h"
#include "engine/core/log.h"
#include "game/core/attack/attack_records.h"
#include "game/core/attack/records.h"
#include "tests/game/core/attack/attack_fixture.h"

namespace {

using nlohmann::json;

// Supplies a punch record that passes every check, which the tests read as it is or damage in one
// place, so that a refusal can only come from that change. Loading is tried at three levels:
// single records through fromJson, whole files through the content loaders, and the bare
// RecordReader with a small sample type. A failed load returns an empty result and logs a message,
// so the tests check both.
json goodPunch() {
  return json::parse(R"({
    "PrepTime": 6, "AttackTime": 16, "HitboxTime": 6, "DashForce": 150, "ReculForce": 0,
    "knockbackCenter": 6, "knockbackTouch": 10, "SizeMax": 0, "Damage": 8, "StunTime": 2,
    "RecoveryTime": 10, "PowerCheck": 0.15, "CheckTime": 8, "sounds": ["punch", "hit"],
    "otherParam": 0, "color": [1, 0.5, 0, 1]})");
}

TEST(Records, AuthoredPunchAndWeaponFilesLoadAndKeepTheirRules) {
  content::registerAll();
  for (const char* file : {"punch.json"}) {
    auto recs = content::loadPunchFile(content::dir() + "/records/" + file);
    ASSERT_TRUE(recs) << file;
    ASSERT_TRUE(recs->contains("PunchPl"));
    for (const auto& [name, p] : *recs) {
      SCOPED_TRACE(name);
      // The base punch lasts AttackTime + RecoveryTime - 2 steps, so with the minimum of 2 it ends
      // in step AttackTime and never before it.
      EXPECT_GE(p.RecoveryTime, 2);
      EXPECT_LE(p.HitboxTime, p.AttackTime);
      EXPECT_GE(p.sounds.size(), 2u);
    }
  }
  EXPECT_TRUE(content::loadArmeFile(content::dir() + "/records/armeso.json"));
  EXPECT_TRUE(content::punchRecord("PunchPl"));
  // Compares pointers, not contents: both calls must give the same shared record.
  EXPECT_EQ(content::punchRecord("PunchPl"), content::punchRecord("PunchPl")) << "read once";
  EXPECT_EQ(content::punchRecord("no such ability"), nullptr);
}

TEST(Records, APunchRecordReadsEveryField) {
  // The second argument is the label that opens each error message; the third turns clip names
  // into clips.
  auto p = Punch::fromJson(goodPunch(), "punch.json: X", content::attackClip);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->PrepTime, 6);
  EXPECT_EQ(p->AttackTime, 16);
  EXPECT_FLOAT_EQ(p->DashForce, 150);
  EXPECT_FLOAT_EQ(p->PowerCheck, 0.15f);
  ASSERT_EQ(p->sounds.size(), 2u);
  EXPECT_EQ(p->sounds[1]->name(), "hit");
  EXPECT_EQ(p->color, (hb::Color{1, 0.5f, 0, 1}));
  // An index past the two sounds gives null, so callers may ask for a sound the record doesn't
  // have.
  EXPECT_EQ(p->sound(5), nullptr);
}

TEST(Records, ADamagedPunchRecordNamesItsFileAndKey) {
  struct Case {
    const char* key;
    json value; // null: the field is removed
    const char* message;
  };
  // Each row changes one field of the good record. HitboxTime 17 fails only against that record's
  // AttackTime of 16. "Dashforce" differs from the real key in one capital, so it's added beside
  // DashForce and refused as unknown, not reported as missing.
  const Case cases[] = {
      {"RecoveryTime", 1, "punch.json: X.RecoveryTime: must be at least 2"},
      {"RecoveryTime", 0, "punch.json: X.RecoveryTime: must be at least 2"},
      {"RecoveryTime", 2.5, "punch.json: X.RecoveryTime: must be a whole number"},
      {"HitboxTime", 17, "punch.json: X.HitboxTime: must be at most AttackTime 16"},
      {"PrepTime", -1, "punch.json: X.PrepTime: must be at least 0"},
      {"Damage", "8", "punch.json: X.Damage: must be a number"},
      {"StunTime", -2, "punch.json: X.StunTime: must be from 0"},
      {"sounds", json::array({"punch", "no-such-clip"}),
       "punch.json: X.sounds: entry 1: unknown clip 'no-such-clip'"},
      {"sounds", "punch", "punch.json: X.sounds: must be a list of clip names"},
      {"color", json::array({1, 2, 0}), "punch.json: X.color: entry 1 must be a number"},
      {"AttackTime", nullptr, "punch.json: X.AttackTime: missing field"},
      {"Dashforce", 3, "punch.json: X.Dashforce: unknown field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    json j = goodPunch();
    if (c.value.is_null())
      j.erase(c.key);
    else
      j[c.key] = c.value;
    // A new capture for each case, so a message from an earlier row can't satisfy this one.
    hb::log::Capture log;
    EXPECT_FALSE(Punch::fromJson(j, "punch.json: X", content::attackClip));
    // A substring match, which lets a row give only the start of a message, as the StunTime row
    // does by leaving out the upper limit.
    EXPECT_TRUE(log.contains(c.message)) << log.text();
  }
  hb::log::Capture log;
  // With no object there is no key to name, so the message stops at the record's label.
  EXPECT_FALSE(Punch::fromJson(json::array(), "punch.json: X", content::attackClip));
  EXPECT_TRUE(log.contains("punch.json: X: a record must be an object"));
}

TEST(Records, AWeaponRecordChecksItsFlagsAndNumbers) {
  const json good = json::parse(R"({"pushTouchBody": 20, "pushCentreBody": 10, "stunTime": 2,
    "tranchant": 1, "damage": 12, "resistance": 1, "parry": true, "Handled": false})");
  auto a = ArmeSO::fromJson(good, "armeso.json: sword");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->tranchant, 1);
  EXPECT_TRUE(a->parry);
  EXPECT_FALSE(a->Handled);
  json bad = good;
  // A number is not converted to a flag, even though tranchant, a number field, accepts 1.
  bad["parry"] = 1;
  hb::log::Capture log;
  EXPECT_FALSE(ArmeSO::fromJson(bad, "armeso.json: sword"));
  EXPECT_TRUE(log.contains("armeso.json: sword.parry: must be true or false"));
}

TEST(Records, FilesOfRecordsNameTheRecordThatFails) {
  attacktest::TempFolder dir;
  const std::string path = (dir.path / "punch_bad.json").string();
  json file;
  // One damaged record is enough to refuse the whole file, the good one included.
  file["Good"] = goodPunch();
  file["Bad"] = goodPunch();
  file["Bad"]["RecoveryTime"] = 1;
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(path) << file.dump();
  {
    hb::log::Capture log;
    EXPECT_FALSE(content::loadPunchFile(path));
    EXPECT_TRUE(log.contains("punch_bad.json: Bad.RecoveryTime: must be at least 2")) << log.text();
  }
  // Opening the stream again empties the file, so nothing of the earlier records remains.
  std::ofstream(path) << "{ not json";
  hb::log::Capture log;
  EXPECT_FALSE(content::loadPunchFile(path));
  EXPECT_TRUE(log.contains("not valid JSON"));
  // A file that doesn't exist gives an empty result too, not an exception.
  EXPECT_FALSE(content::loadPunchFile((dir.path / "missing.json").string()));
}

// The reader on its own, as later records use it.
TEST(Records, TheReaderChecksTypesRangesAndUnknownKeys) {
  struct Sample {
    int count = 0;
    float ratio = 0;
    std::string label;
    bool on = false;
  };
  // The field calls return nothing that is checked here; finish() gives the verdict on all of
  // them. It comes last because the keys named by those calls are the known ones, and any other
  // key is an error. On failure the partly filled sample is dropped.
  auto read = [](const json& j) -> std::optional<Sample> {
    RecordReader r(j, "sample.json: s");
    Sample s;
    r.integer("count", s.count, 1, 9);
    r.number("ratio", s.ratio, 0, 1);
    r.text("label", s.label);
    r.flag("on", s.on);
    if (!r.finish()) return std::nullopt;
    return s;
  };
  auto ok = read(json::parse(R"({"count": 3, "ratio": 0.5, "label": "x", "on": true})"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->count, 3);
  EXPECT_EQ(ok->label, "x");
  struct Bad {
    const char* text;
    const char* message;
  };
  // Each text breaks one rule. Count 10 is just above the limit of 9, and an empty label is
  // refused although its type is right.
  const Bad bad[] = {
      {R"({"count": 10, "ratio": 0.5, "label": "x", "on": true})", "s.count: must be from 1 to 9"},
      {R"({"count": 3, "ratio": 2, "label": "x", "on": true})", "s.ratio: must be from 0 to 1"},
      {R"({"count": 3, "ratio": 0.5, "label": "", "on": true})", "s.label: must not be empty"},
      {R"({"count": 3, "ratio": 0.5, "label": "x", "on": true, "extra": 1})",
       "s.extra: unknown field"},
      {R"({"count": 3, "ratio": 0.5, "label": "x"})", "s.on: missing field"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.message);
    hb::log::Capture log;
    EXPECT_FALSE(read(json::parse(b.text)));
    EXPECT_TRUE(log.contains(b.message)) << log.text();
  }
  // Count 1 and ratio 0 lie on their lower limits and are accepted, so the ranges include their
  // ends. The callback ignores the label it is handed, since read() uses a fixed one.
  auto table = recordsFromJson<Sample>(
      json::parse(R"({"a": {"count": 1, "ratio": 0, "label": "a", "on": false}})"), "sample.json",
      [&](const json& j, std::string_view) { return read(j); });
  ASSERT_TRUE(table);
  EXPECT_TRUE(table->contains("a"));
}

} // namespace
