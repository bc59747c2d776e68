#include "platform/audio.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/log.h"
#include "platform/mixer_backend.h"

namespace glorp {

const char* audioGroupName(AudioGroup g) {
  switch (g) {
    case AudioGroup::General:
      return "General";
    case AudioGroup::Music:
      return "Music";
    case AudioGroup::Sfx:
      return "Sfx";
  }
  return "?";
}

namespace {

// Pitches come from short lists, so a handful of variants per sound is all we keep.
long pitchKey(double pitch) { return std::lround(pitch * 10000.0); }

std::size_t bytesOf(const Pcm& p) { return p.samples.size() * sizeof(std::int16_t); }

struct Kept {
  std::shared_ptr<const Pcm> pcm;
  std::uint64_t used = 0;  // the catalogue's use count when last asked for
};

struct Entry {
  SoundDef def;
  std::map<long, Kept> pcm;          // by pitch key; 10000 is the original
  std::map<long, double> lengthMs;  // by pitch key, kept when the samples go
  std::uint64_t version = 0;        // which definition of the name
};

struct Catalogue {
  std::recursive_mutex mu;
  std::deque<Entry> entries;  // a deque: def() pointers stay valid as sounds are added
  std::unordered_map<std::string, SoundId> byName;
  std::size_t bytes = 0;  // samples kept, all entries
  std::uint64_t uses = 0;
  std::uint64_t definitions = 0;
  // A making no voice wants any more (its theme went silent before it was made) is passed
  // by when its turn comes, unless wanted again before that.
  enum MakingState : int { kWanted, kDropped, kBegun, kSkipped };
  // Samples being made on a helper thread for a coming first play (Audio::prepare), by
  // sound, with the definition they were made from.
  struct Making {
    std::uint64_t version = 0;
    std::shared_future<std::shared_ptr<Pcm>> pcm;
    std::shared_ptr<std::atomic<int>> state = std::make_shared<std::atomic<int>>(kWanted);
  };
  std::map<SoundId, Making> making;
  // Done once the last one asked for is made: each waits for the one before it, so sounds
  // prepared together are made one at a time and their working buffers are never all held
  // at once. (It holds no samples: those go with their play.)
  std::shared_future<void> lastMade;

  Making* makingNow(SoundId s) {
    auto it = making.find(s);
    return it != making.end() && it->second.version == entries[static_cast<std::size_t>(s)].version ? &it->second
                                                                                                       : nullptr;
  }
  // Nobody waits for the sound's samples being made: they are not made, unless begun already.
  void drop(SoundId s) {
    if (Making* m = makingNow(s)) {
      int wanted = kWanted;
      m->state->compare_exchange_strong(wanted, kDropped);
    }
  }
  // Wanted again: false when the helper has passed it by already.
  bool undrop(Making& m) {
    int was = kDropped;
    m.state->compare_exchange_strong(was, kWanted);
    return was != kSkipped;
  }

  // Whether the sound's samples, prepared from its current definition, are still being made.
  bool stillMaking(SoundId s) {
    auto it = making.find(s);
    return it != making.end() && it->second.version == entries[static_cast<std::size_t>(s)].version &&
           it->second.pcm.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  }

  void forget(Entry& e) {
    for (auto& [key, k] : e.pcm) bytes -= bytesOf(*k.pcm);
    e.pcm.clear();
    e.lengthMs.clear();
  }
  std::shared_ptr<const Pcm> keep(Entry& e, long key, std::shared_ptr<const Pcm> p) {
    e.lengthMs[key] = p->lengthMs();
    // A long sound is heard now and then (an ending, an explosion): it is made for each
    // play and goes back once played, where kept it would push out the short ones heard
    // all the time, and each time leave their room in the heap unused.
    if (bytesOf(*p) >= Audio::kPcmKeptAtMost) return p;
    bytes += bytesOf(*p);
    Kept& k = e.pcm[key];
    k.pcm = std::move(p);
    k.used = ++uses;
    // Sounds come back in rounds, so the least recently used goes first; a voice still
    // playing it holds its own reference.
    while (bytes > Audio::kPcmBudget) {
      Entry* oldest = nullptr;
      long oldestKey = 0;
      std::uint64_t at = k.used;
      for (Entry& x : entries)
        for (auto& [xk, kept] : x.pcm)
          if (kept.used < at) at = kept.used, oldest = &x, oldestKey = xk;
      if (!oldest) break;  // only the newest is left
      auto it = oldest->pcm.find(oldestKey);
      bytes -= bytesOf(*it->second.pcm);
      oldest->pcm.erase(it);
    }
    return k.pcm;
  }
};

Catalogue& catalogue() {
  static Catalogue c;
  return c;
}

// Linear interpolation is plenty for the short, soft-edged sounds we make.
std::shared_ptr<const Pcm> resample(const Pcm& in, double pitch) {
  auto out = std::make_shared<Pcm>();
  out->rate = in.rate;
  const std::size_t n = in.frames();
  if (n == 0 || pitch <= 0) return out;
  const auto m = static_cast<std::size_t>(std::floor(double(n) / pitch));
  out->samples.resize(m * 2);
  for (std::size_t i = 0; i < m; ++i) {
    const double pos = double(i) * pitch;
    const auto a = static_cast<std::size_t>(pos);
    const std::size_t b = std::min(a + 1, n - 1);
    const double f = pos - double(a);
    for (int c = 0; c < 2; ++c) {
      const double v = in.samples[a * 2 + c] * (1 - f) + in.samples[b * 2 + c] * f;
      out->samples[i * 2 + c] = static_cast<std::int16_t>(std::lround(v));
    }
  }
  return out;
}

struct Ramp {
  double value = 1, from = 1, to = 1, total = 0, elapsed = 0;

  explicit Ramp(double v = 1) : value(v), from(v), to(v) {}
  void set(double target, double ms) {
    if (ms <= 0) {
      value = from = to = target;
      total = elapsed = 0;
    } else {
      from = value;
      to = target;
      total = ms;
      elapsed = 0;
    }
  }
  void step(double ms) {
    if (total <= 0) return;
    elapsed += ms;
    // Frame times like 1000/60 do not sum exactly; a hair short of the end is the end.
    if (elapsed >= total - 1e-6) {
      value = to;
      total = elapsed = 0;
    } else {
      value = from + (to - from) * (elapsed / total);
    }
  }
};

struct Voice {
  VoiceId id = kNoVoice;
  SoundId sound = kNoSound;
  AudioGroup group = AudioGroup::Sfx;
  int channel = -1;
  int priority = 0;
  bool loop = false;
  bool paused = false;
  Ramp gain;
  double playedMs = 0, lengthMs = 0;
  double sentGain = -1;  // last gain handed to the back end
  // Started while its prepared samples were still being made: the mixer starts it once they
  // are, in step with a voice of the same frame already started (see startWaiting).
  bool waiting = false;
  bool started = false;  // handed to the back end
  std::uint64_t startStep = 0;  // the steps taken before it started
  // A theme left silent: out of the mixer, its samples let go, until its gain rises again
  // (see parkSilentThemes).
  bool parked = false;
  double silentMs = 0;  // how long its gain has stood at 0
};

AudioRecord makeRecord(AudioRecord::Kind k) {
  AudioRecord r;
  r.kind = k;
  return r;
}

struct ChunkRef {
  std::shared_ptr<const Pcm> pcm;
  int chunk = -1;
  std::uint64_t version = 0;  // of the sound's definition
  std::uint64_t used = 0;     // when last played, for letting pitched variants go
};

std::uint64_t versionOf(SoundId s);

}  // namespace

struct Audio::Impl {
  std::unique_ptr<MixerBackend> backend;
  int channelCount = kChannels;
  std::vector<Voice> voices;  // in start order
  std::vector<int> channelVoice;
  VoiceId nextVoice = 1;
  Ramp groups[3];
  bool loaded[3] = {false, false, false};
  std::vector<AudioRecord> records;
  std::function<std::uint64_t()> frameSource;
  std::uint64_t steps = 0;
  std::map<std::pair<SoundId, long>, ChunkRef> chunks;
  std::size_t pitchedBytes = 0;  // of the chunks at a pitch other than 1
  std::uint64_t chunkUses = 0;
  std::map<SoundId, double> prepared;  // ms left to the samples prepared for a play

  std::uint64_t frame() const { return frameSource ? frameSource() : steps; }

  void record(AudioRecord r) {
    r.frame = frame();
    if (records.size() >= kRecordLimit)
      records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(kRecordLimit / 2));
    records.push_back(std::move(r));
  }

  static std::string nameOf(SoundId s) {
    const SoundDef* d = Audio::def(s);
    return d ? d->name : std::string();
  }

  Voice* voice(VoiceId v) {
    for (auto& x : voices)
      if (x.id == v) return &x;
    return nullptr;
  }
  const Voice* voice(VoiceId v) const { return const_cast<Impl*>(this)->voice(v); }

  double effective(const Voice& v) const {
    double g = v.gain.value * groups[int(v.group)].value;
    if (v.group != AudioGroup::General) g *= groups[int(AudioGroup::General)].value;
    return std::clamp(g, 0.0, 1.0);
  }

  // -1 when the back end cannot take it; headless needs no chunk.
  int chunkFor(SoundId s, double pitch, const std::shared_ptr<const Pcm>& pcm) {
    if (!backend) return -1;
    const std::pair<SoundId, long> key{s, pitchKey(pitch)};
    auto& ref = chunks[key];
    ref.used = ++chunkUses;
    if (ref.pcm != pcm) {  // first use, or the sound was defined anew
      forgetChunk(key, ref);
      ref.pcm = pcm;
      ref.chunk = backend->upload(pcm);
      ref.version = versionOf(s);
      if (key.second != 10000 && pcm) pitchedBytes += bytesOf(*pcm);
      trimPitched(key);
    }
    return ref.chunk;
  }

  // Gives the chunk back to the mixer; the entry stays for the caller to refill or erase.
  void forgetChunk(const std::pair<SoundId, long>& key, ChunkRef& ref) {
    if (ref.chunk >= 0) backend->release(ref.chunk);
    if (key.second != 10000 && ref.pcm) pitchedBytes -= bytesOf(*ref.pcm);
    ref.chunk = -1;
    ref.pcm = nullptr;
  }

  // A pitch drawn afresh for every play makes a new variant each time: past the budget the
  // least recently played go (the mixer's slots keep their own hold on what is playing).
  void trimPitched(const std::pair<SoundId, long>& keep) {
    while (pitchedBytes > kPitchedMixerBudget) {
      auto oldest = chunks.end();
      for (auto it = chunks.begin(); it != chunks.end(); ++it)
        if (it->first.second != 10000 && it->first != keep && it->second.pcm &&
            (oldest == chunks.end() || it->second.used < oldest->second.used))
          oldest = it;
      if (oldest == chunks.end()) return;
      forgetChunk(oldest->first, oldest->second);
      chunks.erase(oldest);
    }
  }

  // The samples the back end already holds for the sound at this pitch: they stay with it
  // when the catalogue lets its copy go.
  std::shared_ptr<const Pcm> uploaded(SoundId s, double pitch) const {
    auto it = chunks.find({s, pitchKey(pitch)});
    return it == chunks.end() || it->second.version != versionOf(s) ? nullptr : it->second.pcm;
  }

  void end(std::size_t i, bool tellBackend) {
    Voice& v = voices[i];
    if (v.channel >= 0) {
      if (tellBackend && backend && !v.waiting && !v.parked) backend->stop(v.channel);
      channelVoice[static_cast<std::size_t>(v.channel)] = -1;
    }
    const SoundId s = v.sound;
    const bool theme = isTheme(v);
    voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i));
    // A theme is heard for a while and then not for long: its samples go with its last voice.
    if (theme) letSamplesGo(s);
  }

  // A long looping piece of music: the kind worth taking out of the mixer while silent.
  static bool isTheme(const Voice& v) {
    const SoundDef* d = Audio::def(v.sound);
    return v.loop && v.group == AudioGroup::Music && d && d->frames * 4 >= kPcmKeptAtMost;
  }

  // Gives the back end's copy of the sound's samples back, unless a voice in the mixer plays it.
  void letSamplesGo(SoundId s) {
    if (!backend) return;
    for (const Voice& o : voices)
      if (o.sound == s && !o.parked) return;
    for (auto it = chunks.begin(); it != chunks.end();) {
      if (it->first.first != s) {
        ++it;
        continue;
      }
      forgetChunk(it->first, it->second);
      it = chunks.erase(it);
    }
  }

  // A theme whose gain has stood at 0 for kParkAfterMs leaves the mixer and lets its samples
  // go (the themes of a run all play, cross-faded by gain, and most are silent most of the
  // time); once its gain rises it waits for its samples again, as a theme played before it
  // was made does, and joins a voice started with it where that one has got to. Returns the
  // sounds woken so.
  std::vector<SoundId> parkSilentThemes(double ms) {
    std::vector<SoundId> woken;
    for (Voice& v : voices) {
      if (!isTheme(v)) continue;
      const bool silent = v.gain.value <= 0 && v.gain.to <= 0;
      if (v.parked) {
        if (silent) continue;
        v.parked = false;
        v.waiting = true;
        woken.push_back(v.sound);
        continue;
      }
      v.silentMs = silent ? v.silentMs + ms : 0;
      if (v.silentMs < kParkAfterMs) continue;
      v.parked = true;
      v.silentMs = 0;
      if (v.waiting) {
        // Never started: its samples are not made, or let go once made, as unplayed ones are.
        v.waiting = false;
        prepared[v.sound] = kPreparedHoldMs;
        Catalogue& c = catalogue();
        std::lock_guard lock(c.mu);
        c.drop(v.sound);
        continue;
      }
      if (v.started) backend->stop(v.channel);
      v.started = false;
      letSamplesGo(v.sound);
    }
    return woken;
  }

  void stopRecorded(std::size_t i) {
    AudioRecord r = makeRecord(AudioRecord::Kind::Stop);
    r.sound = nameOf(voices[i].sound);
    r.voice = voices[i].id;
    r.group = voices[i].group;
    record(std::move(r));
    end(i, true);
  }

  int freeChannel() const {
    for (int c = 0; c < channelCount; ++c)
      if (channelVoice[static_cast<std::size_t>(c)] < 0) return c;
    return -1;
  }

  void setPaused(SoundId s, bool all, bool paused) {
    bool changed = false;
    for (auto& v : voices) {
      if ((all || v.sound == s) && v.paused != paused) {
        v.paused = paused;
        changed = true;
        if (backend && v.channel >= 0 && !v.waiting && !v.parked) {
          if (paused)
            backend->pause(v.channel);
          else
            backend->resume(v.channel);
        }
      }
    }
    if (!changed) return;
    AudioRecord r = makeRecord(paused ? AudioRecord::Kind::Pause : AudioRecord::Kind::Resume);
    if (!all) {
      r.sound = nameOf(s);
      if (const SoundDef* d = Audio::def(s)) r.group = d->group;
    }
    record(std::move(r));
  }

  // A voice started while its samples were still being made starts once they are: the first
  // of the voices started in its frame to be made plays at once (the current zone's theme is
  // made first, so it is heard soon), and each of the others joins it later on the same mixer
  // sample, so themes started side by side stay in step.
  void startWaiting() {
    for (Voice& v : voices) {
      if (!v.waiting) continue;
      {
        Catalogue& c = catalogue();
        std::lock_guard lock(c.mu);
        if (c.stillMaking(v.sound)) continue;
      }
      // A voice of the same frame already in the mixer, to keep step with.
      int with = -1;
      for (const Voice& o : voices)
        if (&o != &v && !o.waiting && o.startStep == v.startStep && o.channel >= 0 && o.started) {
          with = o.channel;
          break;
        }
      std::shared_ptr<const Pcm> samples = uploaded(v.sound, 1);
      if (!samples) samples = Audio::pcm(v.sound, 1);
      v.waiting = false;
      if (samples) v.lengthMs = samples->lengthMs();
      const int chunk = chunkFor(v.sound, 1, samples);
      v.sentGain = effective(v);
      if (chunk < 0) continue;
      if (with >= 0)
        backend->startWith(v.channel, chunk, v.loop, v.sentGain, v.group, with);
      else
        backend->start(v.channel, chunk, v.loop, v.sentGain, v.group);
      v.started = true;
      if (v.paused) backend->pause(v.channel);
    }
  }
};

// ---- catalogue ----

SoundId Audio::define(SoundDef def) {
  Catalogue& c = catalogue();
  std::lock_guard lock(c.mu);
  auto it = c.byName.find(def.name);
  if (it != c.byName.end()) {
    Entry& e = c.entries[static_cast<std::size_t>(it->second)];
    e.def = std::move(def);
    c.forget(e);
    e.version = ++c.definitions;
    return it->second;
  }
  const auto id = static_cast<SoundId>(c.entries.size());
  c.byName.emplace(def.name, id);
  c.entries.push_back(Entry{std::move(def), {}, {}, ++c.definitions});
  return id;
}

SoundId Audio::find(std::string_view name) {
  Catalogue& c = catalogue();
  std::lock_guard lock(c.mu);
  auto it = c.byName.find(std::string(name));
  return it == c.byName.end() ? kNoSound : it->second;
}

const SoundDef* Audio::def(SoundId s) {
  Catalogue& c = catalogue();
  std::lock_guard lock(c.mu);
  if (s < 0 || static_cast<std::size_t>(s) >= c.entries.size()) return nullptr;
  return &c.entries[static_cast<std::size_t>(s)].def;
}

std::shared_ptr<const Pcm> Audio::pcm(SoundId s, double pitch) {
  Catalogue& c = catalogue();
  std::unique_lock lock(c.mu);
  if (s < 0 || static_cast<std::size_t>(s) >= c.entries.size()) return nullptr;
  Entry& e = c.entries[static_cast<std::size_t>(s)];
  const long key = pitchKey(pitch);
  if (auto it = e.pcm.find(key); it != e.pcm.end()) {
    it->second.used = ++c.uses;
    return it->second.pcm;
  }
  if (key == 10000) {
    if (auto it = c.making.find(s); it != c.making.end()) {
      Catalogue::Making m = std::move(it->second);
      c.making.erase(it);
      if (m.version == e.version) {
        // The helper may still be at it: waited for without holding the catalogue.
        lock.unlock();
        std::shared_ptr<const Pcm> made = m.pcm.get();
        lock.lock();
        if (m.state->load() != Catalogue::kSkipped)
          return c.keep(c.entries[static_cast<std::size_t>(s)], key, std::move(made));
      }
    }
    auto made = std::make_shared<Pcm>(e.def.synth ? e.def.synth() : Pcm{});
    if (made->samples.size() % 2) made->samples.pop_back();  // keep whole stereo frames
    return c.keep(e, key, std::move(made));
  }
  auto base = pcm(s, 1);
  return c.keep(e, key, resample(*base, double(key) / 10000.0));
}

void Audio::prepare(SoundId s) {
  // Headless, a play needs only the known length.
  if (!impl_->backend || impl_->uploaded(s, 1)) return;
  Catalogue& c = catalogue();
  std::lock_guard lock(c.mu);
  if (s < 0 || static_cast<std::size_t>(s) >= c.entries.size()) return;
  const Entry& e = c.entries[static_cast<std::size_t>(s)];
  if (!e.def.synth || e.pcm.count(10000)) return;
  impl_->prepared[s] = kPreparedHoldMs;
  if (Catalogue::Making* m = c.makingNow(s)) {
    // Dropped and wanted again before its turn: made after all. Passed by already, it is
    // done, so letting it go here waits for nothing.
    if (c.undrop(*m)) return;
    c.making.erase(s);
  }
  // The synthesis reads nothing but its own definition (a copy), so the samples are the
  // same whichever thread makes them.
  auto done = std::make_shared<std::promise<void>>();
  std::shared_future<void> next = done->get_future().share();
  auto state = std::make_shared<std::atomic<int>>(Catalogue::kWanted);
  c.making[s] = Catalogue::Making{
      e.version,
      std::async(std::launch::async,
                 [synth = e.def.synth, before = c.lastMade, done = std::move(done), state] {
                   struct Signal {
                     std::promise<void>& p;
                     ~Signal() { p.set_value(); }  // made or failed, the next one goes on
                   } signal{*done};
                   if (before.valid()) before.wait();
                   for (;;) {
                     int now = Catalogue::kWanted;
                     if (state->compare_exchange_strong(now, Catalogue::kBegun)) break;
                     if (now == Catalogue::kDropped && state->compare_exchange_strong(now, Catalogue::kSkipped))
                       return std::make_shared<Pcm>();
                   }
                   auto p = std::make_shared<Pcm>(synth());
                   if (p->samples.size() % 2) p->samples.pop_back();  // keep whole stereo frames
                   return p;
                 })
          .share(),
      state};
  c.lastMade = std::move(next);
}

bool Audio::isPrepared(SoundId s) const {
  Catalogue& c = catalogue();
  std::lock_guard lock(c.mu);
  if (s < 0 || static_cast<std::size_t>(s) >= c.entries.size()) return false;
  auto it = c.making.find(s);
  return it != c.making.end() && it->second.version == c.entries[static_cast<std::size_t>(s)].version;
}

std::size_t Audio::pcmBytesKept() {
  Catalogue& c = catalogue();
  std::lock_guard lock(c.mu);
  return c.bytes;
}

namespace {

std::uint64_t versionOf(SoundId s) {
  Catalogue& c = catalogue();
  std::lock_guard lock(c.mu);
  if (s < 0 || static_cast<std::size_t>(s) >= c.entries.size()) return 0;
  return c.entries[static_cast<std::size_t>(s)].version;
}

// A length the catalogue learnt when it made the samples, or -1.
double knownLengthMs(SoundId s, double pitch) {
  Catalogue& c = catalogue();
  std::lock_guard lock(c.mu);
  if (s < 0 || static_cast<std::size_t>(s) >= c.entries.size()) return -1;
  const Entry& e = c.entries[static_cast<std::size_t>(s)];
  auto it = e.lengthMs.find(pitchKey(pitch));
  return it == e.lengthMs.end() ? -1 : it->second;
}

}  // namespace

// ---- voices ----

Audio::Audio(std::unique_ptr<MixerBackend> backend) : impl_(std::make_unique<Impl>()) {
  impl_->backend = std::move(backend);
  if (impl_->backend) impl_->channelCount = std::clamp(impl_->backend->channels(), 1, kChannels);
  impl_->channelVoice.assign(static_cast<std::size_t>(impl_->channelCount), -1);
}

Audio::~Audio() {
  if (impl_->backend) {
    for (const auto& v : impl_->voices)
      if (v.channel >= 0) impl_->backend->stop(v.channel);
    for (auto& [key, ref] : impl_->chunks)
      if (ref.chunk >= 0) impl_->backend->release(ref.chunk);
    impl_->backend->flush();
  }
}

VoiceId Audio::play(SoundId s, int priority, bool loop, double gain, double pitch) {
  Impl& m = *impl_;
  const SoundDef* d = def(s);
  if (!d) {
    logLine("audio: play of an unknown sound " + std::to_string(s));
    return kNoVoice;
  }
  if (!(pitch > 0)) pitch = 1;
  AudioRecord r = makeRecord(AudioRecord::Kind::Play);
  r.sound = d->name;
  r.priority = priority;
  r.loop = loop;
  r.gain = gain;
  r.pitch = pitch;
  r.group = d->group;

  int channel = m.freeChannel();
  if (channel < 0) {
    std::size_t victim = 0;
    for (std::size_t i = 1; i < m.voices.size(); ++i)
      if (m.voices[i].priority < m.voices[victim].priority) victim = i;
    if (m.voices.empty() || m.voices[victim].priority > priority) {
      m.record(std::move(r));  // outranked by every live voice: it does not start
      return kNoVoice;
    }
    channel = m.voices[victim].channel;
    m.stopRecorded(victim);
  }

  // Headless, a known length is all a voice needs; resampling keeps floor(n / pitch).
  std::shared_ptr<const Pcm> samples;
  double lengthMs = 0;
  bool waiting = false;
  // A theme started silent waits out of the mixer, and unmade, until its gain rises.
  const bool parked = m.backend && loop && d->group == AudioGroup::Music && d->frames * 4 >= kPcmKeptAtMost &&
                      gain <= 0 && pitchKey(pitch) == 10000;
  if (!m.backend && d->frames > 0) {
    lengthMs = 1000.0 * std::floor(double(d->frames) / pitch) / 44100.0;
  } else if (parked) {
    lengthMs = 1000.0 * double(d->frames) / 44100.0;
    Catalogue& c = catalogue();
    std::lock_guard lock(c.mu);
    c.drop(s);
  } else if (const double known = m.backend ? -1 : knownLengthMs(s, pitch); known >= 0) {
    lengthMs = known;
  } else {
    if (m.backend) samples = m.uploaded(s, pitch);
    m.prepared.erase(s);
    if (!samples && m.backend && d->frames > 0 && pitchKey(pitch) == 10000) {
      Catalogue& c = catalogue();
      std::lock_guard lock(c.mu);
      // Prepared and not made yet: the frame goes on, and the mixer starts the voice once the
      // helper is done (a few frames late) instead of this frame waiting for it.
      if (Catalogue::Making* mk = c.makingNow(s)) c.undrop(*mk);
      waiting = c.stillMaking(s);
    }
    if (waiting)
      lengthMs = 1000.0 * double(d->frames) / 44100.0;
    else if (!samples)
      samples = pcm(s, pitch);
    if (!waiting) lengthMs = samples ? samples->lengthMs() : 0;
  }
  Voice v;
  v.id = m.nextVoice++;
  v.sound = s;
  v.group = d->group;
  v.channel = channel;
  v.priority = priority;
  v.loop = loop;
  v.gain = Ramp(gain);
  v.lengthMs = lengthMs;
  v.waiting = waiting;
  v.parked = parked;
  v.startStep = m.steps;
  m.channelVoice[static_cast<std::size_t>(channel)] = 0;
  if (m.backend && !waiting && !parked) {
    const int chunk = m.chunkFor(s, pitch, samples);
    v.sentGain = m.effective(v);
    if (chunk >= 0) m.backend->start(channel, chunk, loop, v.sentGain, v.group);
    v.started = chunk >= 0;
  }
  r.voice = v.id;
  m.record(std::move(r));
  m.voices.push_back(std::move(v));
  return m.voices.back().id;
}

bool Audio::isPlaying(SoundId s) const {
  return std::any_of(impl_->voices.begin(), impl_->voices.end(),
                     [s](const Voice& v) { return v.sound == s; });
}

bool Audio::voicePlaying(VoiceId v) const { return impl_->voice(v) != nullptr; }

bool Audio::inMixer(VoiceId v) const {
  const Voice* x = impl_->voice(v);
  return x && x->started && !x->parked && !x->waiting;
}

int Audio::liveVoices() const { return static_cast<int>(impl_->voices.size()); }

void Audio::stop(SoundId s) {
  for (std::size_t i = impl_->voices.size(); i-- > 0;)
    if (impl_->voices[i].sound == s) impl_->stopRecorded(i);
}

void Audio::stopVoice(VoiceId v) {
  for (std::size_t i = 0; i < impl_->voices.size(); ++i)
    if (impl_->voices[i].id == v) return impl_->stopRecorded(i);
}

void Audio::stopAll() {
  if (impl_->voices.empty()) return;
  while (!impl_->voices.empty()) impl_->end(impl_->voices.size() - 1, true);
  impl_->record(makeRecord(AudioRecord::Kind::Stop));
}

void Audio::pause(SoundId s) { impl_->setPaused(s, false, true); }
void Audio::resume(SoundId s) { impl_->setPaused(s, false, false); }
void Audio::pauseAll() { impl_->setPaused(kNoSound, true, true); }
void Audio::resumeAll() { impl_->setPaused(kNoSound, true, false); }

bool Audio::isPaused(SoundId s) const {
  return std::any_of(impl_->voices.begin(), impl_->voices.end(),
                     [s](const Voice& v) { return v.sound == s && v.paused; });
}

// ---- gains ----

void Audio::setGain(SoundId s, double gain, double ms) {
  const SoundDef* d = def(s);
  if (!d) return;
  for (auto& v : impl_->voices)
    if (v.sound == s) v.gain.set(gain, ms);
  AudioRecord r = makeRecord(AudioRecord::Kind::Gain);
  r.sound = d->name;
  r.gain = gain;
  r.ms = ms;
  r.group = d->group;
  impl_->record(std::move(r));
}

double Audio::gain(SoundId s) const {
  for (auto it = impl_->voices.rbegin(); it != impl_->voices.rend(); ++it)
    if (it->sound == s) return it->gain.value;
  return 0;
}

void Audio::setVoiceGain(VoiceId id, double gain, double ms) {
  Voice* v = impl_->voice(id);
  if (!v) return;
  v->gain.set(gain, ms);
  AudioRecord r = makeRecord(AudioRecord::Kind::Gain);
  r.sound = Impl::nameOf(v->sound);
  r.voice = id;
  r.gain = gain;
  r.ms = ms;
  r.group = v->group;
  impl_->record(std::move(r));
}

double Audio::voiceGain(VoiceId id) const {
  const Voice* v = impl_->voice(id);
  return v ? v->gain.value : 0;
}

double Audio::effectiveGain(VoiceId id) const {
  const Voice* v = impl_->voice(id);
  return v ? impl_->effective(*v) : 0;
}

void Audio::setGroupGain(AudioGroup g, double gain, double ms) {
  impl_->groups[int(g)].set(gain, ms);
  AudioRecord r = makeRecord(AudioRecord::Kind::GroupGain);
  r.sound = audioGroupName(g);
  r.gain = gain;
  r.ms = ms;
  r.group = g;
  impl_->record(std::move(r));
}

double Audio::groupGain(AudioGroup g) const { return impl_->groups[int(g)].value; }

void Audio::loadGroup(AudioGroup g) {
  impl_->loaded[int(g)] = true;
  // Without a mixer nothing needs the samples before a play, which makes them anyway.
  if (!impl_->backend) return;
  std::vector<SoundId> members;
  {
    Catalogue& c = catalogue();
    std::lock_guard lock(c.mu);
    // A sound known to be long (a theme) is made at its first play instead: made here,
    // every theme of the game would be synthesised before the first frame and then held
    // by the mixer for good, most of them never heard in a session.
    for (std::size_t i = 0; i < c.entries.size(); ++i)
      if (const SoundDef& d = c.entries[i].def; d.group == g && d.frames * 4 < kPcmKeptAtMost)
        members.push_back(static_cast<SoundId>(i));
  }
  for (SoundId s : members) impl_->chunkFor(s, 1, pcm(s, 1));
}

bool Audio::groupLoaded(AudioGroup g) const { return impl_->loaded[int(g)]; }

// ---- frame ----

void Audio::step(double ms) {
  Impl& m = *impl_;
  ++m.steps;
  for (auto& g : m.groups) g.step(ms);
  for (std::size_t i = m.voices.size(); i-- > 0;) {
    Voice& v = m.voices[i];
    v.gain.step(ms);
    if (v.paused) continue;
    v.playedMs += ms;
    // A one-shot is over once its length has been stepped; the mixer's own tail is moot.
    if (!v.loop && v.playedMs >= v.lengthMs - 1e-6) m.end(i, false);
  }
  if (!m.backend) return;
  // Prepared samples not asked for in time (a theme another took the place of) go.
  for (auto it = m.prepared.begin(); it != m.prepared.end();) {
    it->second -= ms;
    if (it->second > 0) {
      ++it;
      continue;
    }
    Catalogue& c = catalogue();
    std::lock_guard lock(c.mu);
    // Let go only once made: dropping samples still being made would wait for them here.
    if (c.stillMaking(it->first)) {
      ++it;
      continue;
    }
    c.making.erase(it->first);
    it = m.prepared.erase(it);
  }
  // Made again off the frame thread, unless the mixer still holds them for another voice.
  for (SoundId s : m.parkSilentThemes(ms))
    if (!m.uploaded(s, 1)) {
      prepare(s);
      m.prepared.erase(s);  // a voice waits for them: not to be let go unasked
    }
  m.startWaiting();
  for (auto& v : m.voices) {
    if (v.waiting || v.parked) continue;
    const double g = m.effective(v);
    if (std::abs(g - v.sentGain) > 1e-9) {
      m.backend->setGain(v.channel, g);
      v.sentGain = g;
    }
  }
  m.backend->flush();
}

const std::vector<AudioRecord>& Audio::records() const { return impl_->records; }
void Audio::clearRecords() { impl_->records.clear(); }
void Audio::setFrameSource(std::function<std::uint64_t()> frame) { impl_->frameSource = std::move(frame); }

}  // namespace glorp
