#pragma once
// The toxic boss: a big fighter with a face (eyes that follow its steering, a quivering mouth)
// that spits fans of toxic shots, more as its health falls, and summons toxic spitters
// (template "boss_toxic").
namespace content {

inline constexpr const char* ToxicBossTemplate = "boss_toxic";
inline constexpr int ToxicBossShotPool = 6;
inline constexpr int ToxicBossSummons = 4;

void registerToxicBoss();

} // namespace content
