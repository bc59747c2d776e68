// The host character: the controller with the emote sprite tables, and the host entity
// that plays one emote for a number of cycles and then asks the controller for rest.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/host_place.h"
#include "platform/entity.h"
#include "platform/sprite.h"

namespace glorp {

// Every emote image shows for this many frames.
inline constexpr int kEmoteFramesPerImage = 5;
inline constexpr int kEmoteCount = 12;
inline constexpr int kHostLooks = 12;  // the default host and the eleven supervisors

// The emotes in table order; -1 for a name outside the table.
const std::array<const char*, kEmoteCount>& emoteNames();
int emoteIndex(std::string_view emote);
// The host sprite of an emote for a look (0 default host, 1..11 a supervisor):
// "spr_Zaru<Emote>" or "spr_SV<n><Emote>". Painted on first draw.
SpriteId hostSprite(int emote, int look);
// Frames an emote plays for `cycles` cycles: the default host's image count x 5 x cycles.
int emoteFrames(int emote, double cycles);

class ZaruMGMT : public Entity {
  GLORP_ENTITY(ZaruMGMT, Entity)
 public:
  // One table per emote, indexed by the supervisor id.
  std::array<std::array<SpriteId, kHostLooks>, kEmoteCount> Tables{};

  void onCreate() override;
  // Sends the host back to its idle look.
  enum Timer : int { kRest = 0 };
  void onTimer(int n) override;
  void onDraw() override {}
  // The table entry for the run's supervisor (the default host's for an id out of range).
  SpriteId spriteFor(int emote) const;
};

class Zaru : public Entity {
  GLORP_ENTITY(Zaru, Entity)
 public:
  std::string ZaruEmoteName = "IdleNeutral";
  double AnimIterations = 0;

  void onCreate() override;
  enum Timer : int { kEmote = 0, kEmoteEnd = 1 };
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

// The run's supervisor id as a host look, 0..11.
int hostLook();

// Replaces the host by one that plays the emote for `cycles` cycles and then rests on
// "IdleNeutral" (0 cycles: until the next request); the last request of a frame wins.
// Does nothing while the host is locked; during the tutorial the board host is left alone.
// A true lock locks the host (also during the tutorial) until the run controller clears it.
// Lower layers ask through seams::ZaruEmote.
void ZaruEmote(std::string_view emote, double cycles, bool lock);

}  // namespace glorp
