/*
 * Raises the board once and runs a target that slides to and fro across it, paying coins when
 * struck. A touch only sets a timer; when that fires, the hit pays out, blocks further touches
 * through DisableTarget and switches to the struck picture. The step code plays that picture to
 * its end and sets a second timer, which clears the block. Sprite, flag and timers therefore form
 * one chain, and a break in it would leave the target dead. The pictures and sounds are made in
 * code, each defined once on first use.
 */
#include "modes/sv_hunter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/ball.h"
#include "board/coins.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/restock.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "fx/board_cues.h"
#include "fx/floating_number.h"
#include "fx/particles_fx.h"
#include "platform/art/kit.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/rng.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(SV6Manager)
GLORP_REGISTER(HunterTarget)

namespace hunter_art {

namespace {

namespace pal = art::pal;
constexpr double kPi = 3.14159265358979323846;
constexpr int kSize = 128;
// The rim stops well short of the picture's edge, 64 from the centre, which leaves room for the
// sparks and the glow.
constexpr double kRadius = 40;
constexpr int kHitFrames = 8;

// Red and cream rings round a gold heart. `squash` flattens it (a wobble), `flash` washes
// the rings towards yellow, `burst` 0..1 sends sparks out from the rim (0: none).
void paintTarget(Canvas& c, double squash, double flash, double burst) {
  const double cx = kSize / 2.0, cy = kSize / 2.0;
  // A squash of 0.1 gives 44 across and 36 up and down; a negative one makes the target tall
  // instead.
  const double rx = kRadius * (1 + squash), ry = kRadius * (1 - squash);
  if (flash > 0) art::paintGlow(c, cx, cy, kRadius * 1.5, pal::kYellow, 0.5 * flash);
  const int red = art::mix(pal::kRed, pal::kYellow, 0.55 * flash);
  const int cream = art::mix(rgb(255, 244, 226), pal::kYellow, 0.35 * flash);
  art::Look look;
  art::layered(c, cx - rx, cy - ry, cx + rx, cy + ry, kRadius * 2, look,
               [&](Canvas& L, double dx, double dy) { L.fillEllipse(cx + dx, cy + dy, rx, ry, red); });
  // Lit from the upper left: each ring a shade lighter at its top.
  for (int i = 1; i <= 3; ++i) {
    // Scales 0.78, 0.56 and 0.34, cream, red, cream. Each is a full ellipse over the last, so they
    // must be painted from the largest down for rings to show.
    const double k = 1 - i * 0.22;
    const int col = i % 2 == 1 ? cream : red;
    c.fillEllipseVertical(cx, cy, rx * k, ry * k, art::lighten(col, 0.12), art::darken(col, 0.12));
  }
  c.strokeEllipse(cx, cy, rx * 0.78, ry * 0.78, 1.5, art::darken(red, 0.35), 0.6);
  const int gold = art::mix(pal::kGold, rgb(255, 255, 255), 0.3 * flash);
  c.fillEllipseVertical(cx, cy, rx * 0.22, ry * 0.22, art::lighten(gold, 0.25), pal::kGoldDark);
  c.strokeEllipse(cx, cy, rx * 0.22, ry * 0.22, 2, pal::kInk, 0.8);
  // The gloss over the upper left of the face.
  c.fillEllipse(cx - rx * 0.32, cy - ry * 0.46, rx * 0.42, ry * 0.16, rgb(255, 255, 255), 0.35);
  if (burst > 0) {
    // At burst 1 the stars sit 59.2 from the centre with radius 3, so they reach 62.2 and just fit
    // the 64 of the half picture. They shrink from nearly 10 on the way out.
    const double d = kRadius * (1.08 + 0.4 * burst), r = 7 * (1 - burst) + 3;
    for (int i = 0; i < 8; ++i) {
      const double a = i * kPi / 4 + kPi / 8;
      art::paintStar(c, cx + std::cos(a) * d, cy + std::sin(a) * d, r, i % 2 ? pal::kYellow : rgb(255, 255, 255), 4,
                     0.4);
    }
  }
}

void paintIdle(Canvas& c, int) { paintTarget(c, 0, 0, 0); }

// A struck target squashes, springs back and settles while its flash fades.
void paintHit(Canvas& c, int frame) {
  // Runs from 0 on the first frame to exactly 1 on the last, where squash and flash are both 0.
  // The last frame therefore matches the idle picture and the change back does not jump.
  const double t = frame / double(kHitFrames - 1);
  // One and a half waves, dying away: wide, tall, then wide again.
  const double squash = 0.22 * std::sin(t * kPi * 3) * (1 - t);
  // The sparks are gone by frame 5, where t is about 0.71; frame 4, at 0.57, shows them almost
  // fully out.
  const double burst = t < 0.6 ? t / 0.6 : 0;
  paintTarget(c, squash, 1 - t, burst);
}

// A dart's thwack into the board, then a bright two-note call; each variant a step higher.
Pcm hitRecipe(int variant) {
  using namespace synth;
  // Both notes of a pair lie seven semitones apart, as 84 and 91 do, so the variants differ in
  // pitch and not in interval.
  static constexpr double kNotes[kHitSounds][2] = {{84, 91}, {86, 93}, {88, 95}, {91, 98}};  // MIDI
  Buffer b;
  Tone thwack;
  thwack.wave = Wave::Noise;
  thwack.held = 0.03;
  thwack.env = {0.001, 0.03, 0.2, 0.03};
  thwack.gain = 0.5;
  thwack.filter = {Filter::Type::LowPass, 2400, 600, 0.8};
  // Seeds 11 to 14, so the noise differs between variants but is the same each time one is built.
  thwack.seed = 11 + static_cast<std::uint32_t>(variant);
  add(b, thwack, 0);
  Tone thunk;
  thunk.freq = 190;
  thunk.freqEnd = 70;
  thunk.held = 0.1;
  thunk.env = {0.001, 0.08, 0.3, 0.08};
  thunk.gain = 0.7;
  add(b, thunk, 0);
  for (int i = 0; i < 2; ++i) {
    Tone bell;
    bell.freq = midiHz(kNotes[variant][i]);
    bell.held = 0.05;
    bell.env = {0.002, 0.25, 0.0, 0.3};
    bell.gain = 0.35;
    bell.detune = 6;
    // The bells enter at 0.05 and 0.13, behind the two knocks at 0.
    add(b, bell, 0.05 + 0.08 * i);
  }
  // Levelled once all layers are in, so the gains above set only the balance between them.
  normalize(b, 0.8);
  fadeEdges(b, 0, 0.02);
  return toPcm(b);
}

// Coins spilling out: a quick fall of little clinks.
Pcm coinSpillRecipe() {
  using namespace synth;
  Buffer b;
  // A fixed seed, so the scattered clinks come out the same each time the sound is built.
  NoiseGen pick(29);
  for (int k = 0; k < 6; ++k) {
    Tone clink;
    clink.wave = Wave::Square;
    clink.duty = 0.3;
    // The last clink, k = 5, sounds at 0.8 of its picked pitch, and its gain is down from 0.3 to
    // 0.15.
    clink.freq = (1900 + 500 * (pick.next() + 1)) * (1 - 0.04 * k);
    clink.held = 0.03;
    clink.env = {0.001, 0.04, 0.3, 0.06};
    clink.gain = 0.3 - 0.03 * k;
    clink.filter = {Filter::Type::LowPass, 7000, 0, 0.7};
    add(b, clink, 0.045 * k + 0.01 * (pick.next() + 1));
  }
  normalize(b, 0.6);
  return toPcm(b);
}

SpriteId defineTarget(const char* name, int frames, void (*paint)(Canvas&, int)) {
  SpriteDef d = centredSpriteDef(name, kSize, kSize, frames, "TxGrp_General", 0);
  return defineSprite(std::move(d), paint);
}

}  // namespace

SpriteId targetIdle() {
  static const SpriteId s = defineTarget("spr_HunterTarget", 1, paintIdle);
  return s;
}

SpriteId targetHit() {
  static const SpriteId s = defineTarget("spr_HunterTargetHit", kHitFrames, paintHit);
  return s;
}

SoundId hitSound(int variant) {
  static const SoundId s[kHitSounds] = {
      synth::defineSound("snd_Bullseye1", AudioGroup::Sfx, [] { return hitRecipe(0); }),
      synth::defineSound("snd_Bullseye2", AudioGroup::Sfx, [] { return hitRecipe(1); }),
      synth::defineSound("snd_Bullseye3", AudioGroup::Sfx, [] { return hitRecipe(2); }),
      synth::defineSound("snd_Bullseye4", AudioGroup::Sfx, [] { return hitRecipe(3); }),
  };
  // The first call defines all four sounds, whichever is asked for. An index out of range takes
  // the nearest: -1 gives the first, 9 the fourth.
  return s[std::clamp(variant, 0, kHitSounds - 1)];
}

SoundId coinSpill() {
  static const SoundId s = synth::defineSound("snd_BullseyeCoins", AudioGroup::Sfx, coinSpillRecipe);
  return s;
}

namespace {
// Defined up front so the art is in its group before the group is requested.
[[maybe_unused]] const bool kDefined = (targetIdle(), targetHit(), true);
}  // namespace

}  // namespace hunter_art

// ---- the supervisor ----

namespace {

// Where plain walls stand that go up with the board: the field's ceiling.
constexpr std::pair<double, double> kRaisedWalls[] = {{945, 354}};
constexpr double kTargetX = 940, kTargetY = 1024;

// Lifts the grid tables and the things already standing on them by the same amount, so later
// placements by the grid line up with what is there. Each step subtracts from the present value,
// so this may run only once per board.
void raiseBoard() {
  LvlMGMT* l = lvl();
  if (!l) return;
  // Entry 0 of both tables is left alone; the lifted rows start at 1.
  for (std::size_t n = 1; n < l->GridY.size(); ++n) l->GridY[n] -= kHunterRaise;
  for (std::size_t r = 1; r < l->RealGridY.size(); ++r) l->RealGridY[r] -= kHunterRaise;
  auto lift = [](Entity& e) {
    e.y -= kHunterRaise;
    // The start position moves along, so whatever measures from it works from the raised place.
    e.ystart -= kHunterRaise;
  };
  for (const ClassInfo* cls : {&GridCell::classInfo(), &ParPeg::classInfo(), &PegNumber::classInfo()})
    for (Entity* e : rt().all(*cls)) lift(*e);
  // Pegs still falling in land on the raised cells.
  for (Entity* e : rt().all(FakePeg_Restock::classInfo())) static_cast<FakePeg_Restock*>(e)->TarY -= kHunterRaise;
  for (auto [wx, wy] : kRaisedWalls) {
    // A derived wall (a block, a bumper) keeps its place.
    Entity* w = rt().instanceAt(ParWall::classInfo(), wx, wy);
    if (w && &w->cls() == &ParWall::classInfo() && w->x == wx && w->y == wy) lift(*w);
  }
}

}  // namespace

void SV6Manager::onCreate() {
  // One made while its room is being left goes with that room: the next room's start makes
  // the one that raises the board it will play on.
  if (!rt().nextRoom().empty()) return;
  raiseBoard();
  // Made after the lift, so kTargetY is already its height on the raised board.
  if (!rt().exists<HunterTarget>()) rt().create<HunterTarget>(kTargetX, kTargetY, "LevelEnt2");
}

void SV6Manager::reflect(FieldVisitor& v) {
  v.field("TargetSpd", TargetSpd);
  v.field("BullseyeCoins", BullseyeCoins);
}

// ---- the target ----

void HunterTarget::onCreate() {
  sprite = hunter_art::targetIdle();
  // The frames do not advance by themselves; onStep moves imageIndex by hand.
  imageSpeed = 0;
  imageIndex = 0;
  alpha = 0;
  // Slightly wider than the drawn radius of 40, so a graze of the rim counts.
  shape = Shape::circle(42);
}

void HunterTarget::onStep() {
  const SV6Manager* sv = rt().first<SV6Manager>();
  // Without its manager the target keeps moving, at 6 a step.
  const double speed = sv ? sv->TargetSpd : 6;
  TrackPos += TrackDir * speed;
  if (TrackPos >= kTrackHalf || TrackPos <= -kTrackHalf) {
    // Set exactly on the end before turning, so an overshoot is not carried into the way back.
    TrackPos = std::clamp(TrackPos, -kTrackHalf, kTrackHalf);
    TrackDir = -TrackDir;
  }
  x = xstart + TrackPos;

  const bool door = existsNamed(named::FactoryDoor) || existsNamed(named::FactoryDoorInput);
  // Fades out in four steps when a door appears and back in over about ten.
  alpha = std::clamp(alpha + (door ? -0.25 : 0.1), 0.0, 1.0);

  if (sprite == hunter_art::targetHit()) {
    // Each frame is held for four steps, so the last index, 7, is reached 28 steps after the hit.
    imageIndex += 0.25;
    if (imageIndex >= imageCount() - 1) {
      sprite = hunter_art::targetIdle();
      imageIndex = 0;
      // This is the only way back from DisableTarget = 1, so leaving the struck picture early
      // would have to set the timer as well.
      setTimer(kRearm, 1);
    }
  }
}

void HunterTarget::touchClasses(std::vector<const ClassInfo*>& out) const { out.push_back(&ParGlorp::classInfo()); }

void HunterTarget::onTouch(const ClassInfo&, Entity& other) {
  // A dead ball, or a target not yet ready again, starts nothing.
  if (!other.alive() || DisableTarget != 0) return;
  setTimer(kHit, 1);
}

void HunterTarget::onTimer(int n) {
  if (n == kRearm) {
    DisableTarget = 0;
    return;
  }
  // GameMode is tested when the timer fires, not at the touch. A hit dropped here leaves
  // DisableTarget at 0, so the target can be struck again at once.
  if (n == kHit && GameMode == 1) hit();
}

void HunterTarget::hit() {
  // Sound choice and coin scatter use the cosmetic generator, so a hit does not shift the draws of
  // the run's own.
  Rng& look = rt().cosmeticRng();
  rt().audio().play(hunter_art::hitSound(look.irandomRange(0, hunter_art::kHitSounds - 1)), 2, false, 0.8);
  Part_Fireworks(*this, PartAmt(20));
  Part_BonusPeg(*this, PartAmt(40));
  if (const LvlMGMT* l = lvl()) seams::AddNumber(l->PotentialNum, kNone, "");
  const SV6Manager* sv = rt().first<SV6Manager>();
  // The cast drops any fraction, so 6.9 pays six coins; zero or less pays none and keeps the spill
  // silent.
  const int coins = static_cast<int>(sv ? sv->BullseyeCoins : 6);
  for (int i = 0; i < coins; ++i) {
    const double dx = look.randomRange(-20, 20), dy = look.randomRange(-20, 20);
    auto* coin = rt().create<GhostCoin>(x + dx, y + dy, "Prompts");
    if (coin->alive()) coin->PlaySound = 1;
  }
  if (coins > 0) rt().audio().play(hunter_art::coinSpill(), 2, false, 0.7);
  FlyingNumber(x, y - 60, rgb(0, 255, 0), Text("target_bullseye"), 1, 1);
  // The struck picture is what onStep watches for, so it has to be set together with
  // DisableTarget, or the target would not be readied again.
  sprite = hunter_art::targetHit();
  imageIndex = 0;
  DisableTarget = 1;
}

void HunterTarget::reflect(FieldVisitor& v) {
  v.field("DisableTarget", DisableTarget);
  v.field("TrackPos", TrackPos);
  v.field("TrackDir", TrackDir);
}

}  // namespace glorp
