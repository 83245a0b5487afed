/*
 * Turns play requests into voices on one of two back-ends and logs each request that has a clip.
 * AudioService::start brings the back-end's clock up to date, writes the log record and then hands
 * the clip over. The null back-end only works out when a voice would end, while the SDL2_mixer one
 * plays on a fixed set of channels. Voice ids belong to the back-end that gave them, and 0 stands
 * for no voice. The service starts on the null back-end and changes over only once the mixer has
 * opened.
 */
#include "engine/audio/audio_service.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace hb {

NullAudioBackend::NullAudioBackend() { voices_.reserve(kVoices); }

// A voice is just an end time: a 0.5 s clip started at 10 ends at 10.5, and a loop is stored as
// -1. Expired voices are cleared here, so the list does not grow with the number of plays.
VoiceId NullAudioBackend::play(const ClipPtr& clip, float, bool loop) {
  if (!clip) return 0;
  std::erase_if(voices_, [&](const Voice& v) { return v.end >= 0 && v.end <= now_; });
  VoiceId id = next_++;
  voices_.push_back({id, loop ? -1.0 : now_ + clip->length()});
  return id;
}

void NullAudioBackend::stop(VoiceId v) {
  std::erase_if(voices_, [&](const Voice& x) { return x.id == v; });
}

bool NullAudioBackend::playing(VoiceId v) const {
  // An ended voice stays listed until the next play(), so the time has to be compared as well.
  for (auto& x : voices_)
    if (x.id == v) return x.end < 0 || x.end > now_;
  return false;
}

namespace {

// ALSA prints several lines of its own for a missing card before SDL reports the failure, which
// the game says once. SDL loads the same library, so a handler set here holds for it too; the
// library stays loaded for SDL.
extern "C" {
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
static void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}
}
void quietAlsa() {
  // The static runs this once per process, whatever the outcome.
  static const bool done = [] {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return false;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
      set(ignoreAlsa);
    return true;
  }();
  (void)done;
}

// SDL2_mixer: one mixer channel per voice; a voice id carries its channel in the low byte.
class MixerBackend : public AudioBackend {
public:
  static constexpr int kChannels = 32;

  bool open() {
    // If audio was already initialised elsewhere, ownsAudio_ stays false and the destructor leaves
    // the subsystem running.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
      quietAlsa();
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info("sound off: no audio device (", SDL_GetError(), ")");
        return false;
      }
      ownsAudio_ = true;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
      log::info("sound off: no audio device (", Mix_GetError(), ")");
      return false;
    }
    // Set only after the device opens, so the destructor makes no mixer calls after a failed open
    // but still gives back an SDL subsystem it started.
    opened_ = true;
    Mix_AllocateChannels(kChannels);
    owner_.assign(kChannels, 0);
    return true;
  }

  ~MixerBackend() override {
    if (opened_) {
      // Channels read straight from the chunks' sample buffers, so they are halted before the
      // chunks are freed.
      Mix_HaltChannel(-1);
      for (auto& [id, c] : chunks_) Mix_FreeChunk(c.chunk);
      Mix_CloseAudio();
    }
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* name() const override { return "sdl2_mixer"; }

  VoiceId play(const ClipPtr& clip, float volume, bool loop) override {
    // Asking for the samples runs the synthesis of a clip that has not been read yet.
    if (!clip || clip->samples().empty()) return 0;
    Mix_Chunk* chunk = chunkFor(*clip);
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0; // every channel busy: dropped
    // Volume belongs to the channel and outlasts a voice, so it is set on each play.
    Mix_Volume(ch, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // The third play, on channel 5, gets 3 * 256 + 5 = 773. Since next_ starts at 1, an id is
    // never 0, even on channel 0.
    VoiceId id = (next_++ << 8) | VoiceId(ch);
    owner_[size_t(ch)] = id;
    return id;
  }

  void stop(VoiceId v) override {
    if (int ch = channel(v); ch >= 0) Mix_HaltChannel(ch);
  }

  bool playing(VoiceId v) const override {
    int ch = channel(v);
    return ch >= 0 && Mix_Playing(ch);
  }

  void setVolume(VoiceId v, float volume) override {
    if (int ch = channel(v); ch >= 0)
      Mix_Volume(ch, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }

private:
  struct Chunk {
    std::vector<int16_t> data; // stereo
    Mix_Chunk* chunk;
  };

  // Gives the channel only while v is the last voice started on it. An id whose channel has since
  // been reused gives -1, so stopping an old voice cannot cut off a newer one.
  int channel(VoiceId v) const {
    if (v == 0) return -1;
    int ch = int(v & 0xFF);
    return ch < kChannels && owner_[size_t(ch)] == v ? ch : -1;
  }

  // Makes one chunk per clip and keeps it until the back-end goes, so replaying a clip costs no
  // conversion. The mono samples are doubled because the device is opened with two channels.
  Mix_Chunk* chunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second.chunk;
    Chunk c;
    auto s = clip.samples();
    c.data.resize(s.size() * 2);
    for (size_t i = 0; i < s.size(); ++i) c.data[2 * i] = c.data[2 * i + 1] = s[i];
    // The mixer does not copy this buffer, so c.data must live as long as the chunk; the length is
    // in bytes.
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.data.data()), Uint32(c.data.size() * 2));
    if (!c.chunk) {
      log::warnOnce("audio.chunk", "audio: cannot make a mixer chunk: ", Mix_GetError());
      return nullptr;
    }
    // The chunk points into c.data, whose heap buffer survives the move into the map.
    Mix_Chunk* out = c.chunk;
    chunks_.emplace(clip.id(), std::move(c));
    return out;
  }

  std::unordered_map<uint64_t, Chunk> chunks_;
  std::vector<VoiceId> owner_;
  VoiceId next_ = 1;
  bool opened_ = false;
  bool ownsAudio_ = false;
};

} // namespace

AudioService::AudioService(Engine& e) : Service(e), backend_(std::make_unique<NullAudioBackend>()) {
  plays_.reserve(kPlayLog);
}

AudioService::~AudioService() = default;

// The new back-end replaces the old one only after open() succeeds. The old one is destroyed then,
// and its voice ids mean nothing to the new one.
bool AudioService::useMixer() {
  if (mixer_) return true;
  auto m = std::make_unique<MixerBackend>();
  if (!m->open()) return false;
  backend_ = std::move(m);
  mixer_ = true;
  return true;
}

void AudioService::useNull() {
  backend_ = std::make_unique<NullAudioBackend>();
  mixer_ = false;
}

size_t AudioService::playCount(std::string_view clipName) const {
  return size_t(std::count_if(plays_.begin(), plays_.end(),
                              [&](const PlayRecord& p) { return p.clipName == clipName; }));
}

// Logs before playing, so a play the back-end drops for want of a channel is counted too. volume
// is only recorded; the voice sounds at effective * masterVolume.
VoiceId AudioService::start(const ClipPtr& clip, float volume, float effective, bool loop,
                            bool oneShot) {
  if (!clip) return 0;
  // The null back-end works out a voice's end from its own clock, which must be current before
  // play().
  backend_->tick(engine().time().unscaledTime);
  const Time& t = engine().time();
  // A full log drops its older half (moved down in place: no allocation).
  if (plays_.size() == kPlayLog) plays_.erase(plays_.begin(), plays_.begin() + kPlayLog / 2);
  // clipName is a view of the clip's own string, kept valid by the clip pointer in the same
  // record.
  plays_.push_back({clip, clip->name(), volume, effective * masterVolume, loop, oneShot,
                    t.unscaledTime, t.stepCount});
  return backend_->play(clip, effective * masterVolume, loop);
}

void AudioService::beginFrame() { backend_->tick(engine().time().unscaledTime); }

} // namespace hb
