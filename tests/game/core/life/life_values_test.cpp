// The life records: the authored file loads and reaches the rig; damaged values are refused
// with the file and key named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "content/rig/rig_life.h"
#include "engine/core/log.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/life_values.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_manage.h"
#include "tests/support/fighter_fixture.h"

namespace {

using nlohmann::json;

// A record that the loader accepts as it stands. The tests spoil one key of it at a time, so a
// refusal can be traced to that key.
json goodRecord() {
  return json::parse(R"({"MaxHp": 30, "DamageRes": 1, "stunRes": 1, "IninityHP": false,
    "boss": false, "col": [0.2, 0.2, 0.22, 1], "deathSound": {"AllSounds": ["death_fall"]}})");
}

TEST(LifeValues, TheAuthoredFileLoadsEveryKind) {
  auto file = content::loadLifeFile(content::dir() + "/records/life.json");
  ASSERT_TRUE(file);
  for (const char* kind : {"player", "enemy", "ally"}) {
    SCOPED_TRACE(kind);
    auto it = file->find(kind);
    // The iterator is dereferenced below, so a missing kind has to stop the test here.
    ASSERT_NE(it, file->end());
    EXPECT_GT(it->second.MaxHp, 0);
    ASSERT_TRUE(it->second.deathSound);
    EXPECT_FALSE(it->second.deathSound->AllSounds.empty());
  }
}

TEST(LifeValues, ADamagedFileIsRefusedWithItsPathAndKey) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "hb-life-damaged.json").string();
  json file = {{"player", goodRecord()}, {"enemy", goodRecord()}};
  // The player's record stays good: one bad value in one kind is enough to refuse the whole file.
  file["enemy"]["DamageRes"] = 0;
  // The stream is a temporary, closed and flushed at the end of this statement, so the loader
  // reads the complete text.
  std::ofstream(path) << file.dump();
  hb::log::Capture log;
  EXPECT_FALSE(content::loadLifeFile(path));
  EXPECT_TRUE(log.contains(path + ": enemy.DamageRes: must be above 0 (got 0)")) << log.text();
  // Each load starts from an empty log; otherwise a message from the load before could satisfy the
  // next check.
  log.clear();
  // The object breaks off after the key, so parsing fails before any field can be checked.
  std::ofstream(path) << "{ \"enemy\": ";
  EXPECT_FALSE(content::loadLifeFile(path));
  EXPECT_TRUE(log.contains(path + ": not valid JSON")) << log.text();
  // Removing the file cleans up and also sets up the third failure, a path with nothing behind it.
  std::filesystem::remove(path);
  log.clear();
  EXPECT_FALSE(content::loadLifeFile(path));
  EXPECT_TRUE(log.contains(path + ": cannot be read")) << log.text();
}

TEST(LifeValues, TheRigTakesItsKindsRecord) {
  hbtest::FighterWorld w;
  w.engine.instantiate("GameManage", {0, 0});
  const LifeValues& rec = content::lifeValues("enemy");
  UnitLife& u = *w.fighter("enemy").Char;
  EXPECT_EQ(u.MaxHp, rec.MaxHp);
  // MAXHPt starts equal to MaxHp. MaxHp is the health that damage lowers, and MAXHPt keeps the
  // full value as the ceiling for healing.
  EXPECT_EQ(u.MAXHPt, rec.MaxHp);
  EXPECT_EQ(u.DamageRes, rec.DamageRes);
  EXPECT_EQ(u.col, rec.col);
  EXPECT_EQ(u.deathSound, rec.deathSound);
  EXPECT_FALSE(u.Joueur);
  EXPECT_FALSE(u.Ally);
  EXPECT_EQ(u.centre.get(), u.playDir->rb.get());
  // The player counts as an ally as well, while the enemy above has neither flag.
  UnitLife& p = *w.fighter("player", {4, 0}).Char;
  EXPECT_TRUE(p.Joueur);
  EXPECT_TRUE(p.Ally);
}

TEST(LifeValues, DamagedRecordsAreRefusedNamingFileAndKey) {
  struct Case {
    const char* key;
    json value; // null: the key is removed
    // Looked up as a part of the log text, so a row may give just the start of the full message.
    const char* message;
  };
  // The two DamageRes rows show that 0 itself is refused and not just negative values. In the col
  // row the 1.5 stands second and is reported as entry 1, so entries count from 0. The MaxHP row
  // adds a key differing from MaxHp only in case: the good MaxHp is still there, and the extra key
  // alone causes the refusal.
  const Case cases[] = {
      {"DamageRes", 0, "life.json: enemy.DamageRes: must be above 0 (got 0)"},
      {"DamageRes", -2, "life.json: enemy.DamageRes: must be above 0 (got -2)"},
      {"stunRes", 0, "life.json: enemy.stunRes: must be above 0"},
      {"MaxHp", 0, "life.json: enemy.MaxHp: must be above 0"},
      {"MaxHp", "lots", "life.json: enemy.MaxHp: must be a number"},
      {"boss", 1, "life.json: enemy.boss: must be true or false"},
      {"col", json::array({0.2, 0.2}), "life.json: enemy.col: must be a list of 3 or 4"},
      {"col", json::array({0.2, 1.5, 0.2}), "life.json: enemy.col: entry 1 must be a number"},
      {"IninityHP", nullptr, "life.json: enemy.IninityHP: missing field"},
      {"MaxHP", 3, "life.json: enemy.MaxHP: unknown field"},
      {"deathSound", json::parse(R"({"AllSounds": ["nope"]})"),
       "life.json: enemy.deathSound.AllSounds[0]: unknown clip 'nope'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    json file = {{"player", goodRecord()}, {"enemy", goodRecord()}};
    // A null value serves as the mark for removal, so this table cannot try a key that is present
    // but null.
    if (c.value.is_null())
      file["enemy"].erase(c.key);
    else
      file["enemy"][c.key] = c.value;
    hb::log::Capture log;
    EXPECT_FALSE(lifeValuesFromJson(file, "life.json", content::lifeClip));
    EXPECT_TRUE(log.contains(c.message)) << log.text();
  }
  // The counter-check: the untouched record passes with an empty log, which ties the refusals
  // above to the changed keys. It also shows that a file without a player record is accepted here.
  hb::log::Capture log;
  json file = {{"enemy", goodRecord()}};
  EXPECT_TRUE(lifeValuesFromJson(file, "life.json", content::lifeClip));
  EXPECT_EQ(log.text(), "");
}

} // namespace

namespace {

TEST(LifeSandbox, ThePlayerAndAnEnemyAreListed) {
  hbtest::FighterWorld w;
  ASSERT_TRUE(w.engine.loadSceneNow("sandbox"));
  GameManage* gm = w.engine.findFirst<GameManage>();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->allyCount(), 1);
  EXPECT_EQ(gm->ennemyCount(), 1);
  hb::SceneObject* enemy = w.engine.findByName("Enemy");
  ASSERT_NE(enemy, nullptr);
  UnitLife& life = *enemy->getComponent<UnitLife>();
  EXPECT_TRUE(life.listed(false));
  EXPECT_TRUE(life.validate().empty());
  // Standing is checked on a quiet enemy: with its controller on it walks over and kicks.
  if (auto* ai = enemy->getComponent<ennemyManag>()) ai->cancelInvoke();
  // 100 steps are 2 s of game time, enough for a rig that cannot hold itself up to show it.
  w.step(100);
  EXPECT_TRUE(hbtest::FighterWorld::pose(*life.playDir).standing());
  // Damage is divided by DamageRes, so a hit of exactly MaxHp kills as long as the enemy's record
  // has a resistance of at most 1.
  life.ApplyDamage(life.MaxHp);
  EXPECT_EQ(gm->ennemyCount(), 0);
}

} // namespace
