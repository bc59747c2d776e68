// Statuses on the real board: their values and HUD lines, the layout, their firing on
// game events, the hazard bolt, the acid spawners and shots, and the settlement.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/lvl_mgmt.h"
#include "item_effects/statuses.h"
#include "items/event_log.h"
#include "items/game_events.h"
#include "platform/audio.h"
#include "platform/world.h"
#include "summon_fixture.h"

namespace glorp::test {
namespace {

struct Statuses : SummonBoard {
  ParStatus* status(const std::string& cls) { return static_cast<ParStatus*>(h->first(cls)); }
  // The HUD line of the status as the last frame drew it, or "".
  std::string line(const std::string& cls) {
    const ParStatus* s = status(cls);
    if (!s) return "";
    for (const DrawRecord& d : h->draws())
      if (d.kind == DrawRecord::Kind::Text && d.name.rfind(s->StatAbbrev + ": ", 0) == 0) return d.name;
    return "";
  }
  template <class T>
  std::vector<T*> all() {
    std::vector<T*> out;
    for (Entity* e : rt().all(T::classInfo())) out.push_back(static_cast<T*>(e));
    return out;
  }
};

TEST_F(Statuses, OperationsKeepTheLowestValueAndTheHudShowsTwoDecimals) {
  struct Case {
    const char* name;
    const char* cls;
    std::vector<std::pair<int, double>> ops;
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {"Hazard", "Status_Hazard", {{0, 5}}, 1, "HAZ: 1.00"},  // never below 1
      {"Hazard", "Status_Hazard", {{1, 2}, {0, 0.5}}, 2.5, "HAZ: 2.50"},
      {"Acid", "Status_Acid", {{1, 2.5}}, 2.5, "ACID: 2.50"},
      {"Acid", "Status_Acid", {{1, 1}, {0, 3}}, 0, "ACID: 0.00"},
      {"SuperAcid", "Status_SuperAcid", {{2, 7.125}}, 7.125, "S.ACID: 7.12"},
      {"Dynamite", "Status_Dynamite", {{7, 9}}, 1, "DYN: 1.00"},  // unknown operation: made at base
      {"Dynamite", "Status_Dynamite", {{0, 1}}, 0, "DYN: 0.00"},   // its lowest is 0, its base 1
      {"Blank3", "Status_Blank3", {{1, 1000}}, 1000, "BLK3: 1000.00"},  // no upper bound
      // 2^120, written out whole: a long value keeps every digit on the HUD.
      {"Blank3", "Status_Blank3", {{2, 0x1p120}}, 0x1p120, "BLK3: 1329227995784915872903807060280344576.00"},
      {"Blank4", "Status_Blank4", {{2, -4}}, 0, "BLK4: 0.00"},
      {"Blank5", "Status_Blank5", {{1, 0.333}}, 0.333, "BLK5: 0.33"},
  };
  for (const Case& c : cases) {
    ready(filledGrid(2));
    Status("Poison", 1, 3);  // not a status: nothing is made
    EXPECT_EQ(h->count("ParStatus"), 0);
    for (auto [op, amount] : c.ops) Status(c.name, op, amount);
    h->step();
    ASSERT_EQ(h->count("ParStatus"), 1) << c.name;
    EXPECT_DOUBLE_EQ(status(c.cls)->StatusVal, c.value) << c.name;
    EXPECT_EQ(line(c.cls), c.shown) << c.name;
    EXPECT_EQ(lvlm().Status, std::vector<std::string>{c.name});
  }
}

TEST_F(Statuses, AFifthStatusMovesEveryIndicatorToTwoColumnsAtHalfSize) {
  const char* names[] = {"Hazard", "Acid", "SuperAcid", "Dynamite", "Blank3", "Blank4", "Blank5"};
  ready(filledGrid(2));
  const LvlMGMT& l = lvlm();
  for (int made = 1; made <= 7; ++made) {
    Status(names[made - 1], 1, made);
    Status(names[0], 1, 0);  // a change to an existing one lays nothing out again
    h->step();
    const std::vector<ParStatus*> shown = StatusIndicators();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(made));
    const bool half = made > 4;
    int lines = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const ParStatus& s = *shown[i];
      EXPECT_EQ(s.statusName(), names[i]);
      EXPECT_EQ(s.x, half ? l.StatusXAlt[i] : l.StatusX[i]) << made << " made, #" << i;
      EXPECT_EQ(s.y, half ? l.StatusYAlt[i] : l.StatusY[i]) << made << " made, #" << i;
      EXPECT_EQ(s.xscale, half ? 0.5 : 1.0);
      for (const DrawRecord& d : h->draws()) {
        if (d.kind != DrawRecord::Kind::Text || d.name.rfind(s.StatAbbrev + ": ", 0) != 0) continue;
        ++lines;
        EXPECT_EQ(d.x, s.x + (half ? 15 : 30));
        EXPECT_EQ(d.y, s.y + 5);
        EXPECT_EQ(d.font, half ? 11 : 14);
        // A left-column line ends before the badge of the right column.
        if (half && i < 4) {
          h->world().gfx().setFont(d.font);
          EXPECT_LE(d.x + d.xscale * h->world().gfx().textWidth(d.name), l.StatusXAlt[4] - 12)
              << d.name << " x " << d.x << " scale " << d.xscale << " w " << h->world().gfx().textWidth(d.name);
        }
      }
      EXPECT_EQ(h->drawsNamed(std::string("spr_Status") + names[i]).size(), 1u) << names[i];
    }
    EXPECT_EQ(lines, made);
  }
}

TEST_F(Statuses, TokensAreStaggeredAndEachHeldTokenFiresThreeFramesLater) {
  struct Case {
    std::vector<const char*> made;  // all listen to PassGoal
    std::vector<int> firstFire;     // frames after the event, in creation order
  };
  const Case cases[] = {{{"Acid"}, {1}}, {{"Acid", "SuperAcid"}, {3, 6}}, {{"SuperAcid", "Acid"}, {3, 6}}};
  for (const Case& c : cases) {
    ready(filledGrid(2));
    for (const char* n : c.made) Status(n, 1, 1);
    const std::vector<ParStatus*> st = StatusIndicators();
    GameEv("PassGoal");
    EXPECT_EQ(lvlm().StatusTrigTickUp, 0);
    std::vector<int> fired(st.size(), 0);
    for (int f = 1; f <= 8; ++f) {
      h->step();
      for (std::size_t i = 0; i < st.size(); ++i)
        if (!fired[i] && st[i]->StatusVal == 0) fired[i] = f;  // a firing sets the acid to 0
    }
    for (std::size_t i = 0; i < st.size(); ++i) EXPECT_EQ(fired[i], c.firstFire[i]) << c.made[i];
  }
  // Two deaths give the hazard two tokens: two bolts, 3 frames apart.
  ready(filledGrid(2));
  Status("Hazard", 2, 2);
  lvlm().PotentialNum = 10;
  GameEv("GlorpDies");
  GameEv("GlorpDies");
  std::vector<int> bolts;
  for (int f = 1; f <= 5; ++f) {
    h->step();
    bolts.push_back(h->count("HazardMultBolt"));
  }
  EXPECT_EQ(bolts, (std::vector<int>{1, 1, 1, 2, 2}));
  // The kinds that listen to nothing never take a token.
  Status("Dynamite", 1, 1);
  Status("Blank3", 1, 1);
  StatusMetaOrder("Empty");
  StatusMetaOrder("");
  EXPECT_TRUE(status("Status_Dynamite")->StatusQueue.empty());
  EXPECT_TRUE(status("Status_Blank3")->StatusQueue.empty());
}

TEST_F(Statuses, TokensFiringsAndDropsAreInTheEventLog) {
  ready(filledGrid(2));
  Status("Acid", 1, 1);
  Status("SuperAcid", 1, 1);
  glorp::EventLog& log = glorp::EventLog::get();
  log.clear();
  log.start();
  GameEv("PassGoal");
  const std::uint64_t at = glorp::EventLog::frameNow();
  h->step(8);
  ParStatus* acid = status("Status_Acid");
  ASSERT_NE(acid, nullptr);
  for (std::size_t i = 0; i <= kStatusQueueCap; ++i) StatusMetaOrder("PassGoal");
  log.stop();
  std::vector<std::string> lines;
  for (const EventLogEntry& e : log.entries())
    if (e.kind == EventLogEntry::Kind::StatusToken || e.kind == EventLogEntry::Kind::StatusFire ||
        e.kind == EventLogEntry::Kind::StatusDropped)
      lines.push_back(e.line());
  log.clear();
  // A token given between frames is logged with the frame to come; its timer counts from there.
  const auto f = [at](std::uint64_t d) { return std::to_string(at + d) + " "; };
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], f(0) + "statustoken PassGoal Status_Acid #1 in 3");
  EXPECT_EQ(lines[1], f(0) + "statustoken PassGoal Status_SuperAcid #2 in 6");
  EXPECT_EQ(lines[2], f(2) + "statusfire Status_Acid #1");
  EXPECT_EQ(lines[3], f(5) + "statusfire Status_SuperAcid #2");
  // Past the cap a token is dropped, and says so.
  EXPECT_NE(std::find(lines.begin(), lines.end(), f(8) + "statusdropped Status_Acid #1"), lines.end());
  EXPECT_NE(std::find(lines.begin() + 4, lines.end(), f(8) + "statustoken PassGoal Status_Acid #1 busy"), lines.end());
}

TEST_F(Statuses, TheHazardBoltMultipliesTheShotsScoreWhenItReachesTheScore) {
  struct Case {
    double hazard, score;
    int colour;  // -1: no bolt
    double after;
    bool itemSounds = true;
  };
  const Case cases[] = {
      {1, 1000, -1, 1000},        {3, 1000, 4235519, 3000}, {2.5, 1000, 65535, 2500}, {1.4, 1000, 65280, 1400},
      {4, 333, 255, 1332},        {5.5, 100, 16711935, 550}, {9, 0, -1, 0},
      {3, 1000, 4235519, 3000, false},  // item sounds off: paid in silence
  };
  for (const Case& c : cases) {
    ready(filledGrid(2));
    ItemSfx = c.itemSounds ? 1 : 0;
    Status("Hazard", 2, c.hazard);
    lvlm().PotentialNum = c.score;
    GameEv("GlorpDies");
    h->step();
    auto bolts = all<HazardMultBolt>();
    ASSERT_EQ(bolts.size(), c.colour < 0 ? 0u : 1u) << c.hazard;
    if (c.colour < 0) continue;
    const HazardMultBolt& b = *bolts.front();
    EXPECT_TRUE(b.isA<ParProjectile>());  // the settlement waits for it
    EXPECT_EQ(b.HazBoltCol, c.colour);
    EXPECT_LT(b.depth(), status("Status_Hazard")->depth());
    // About 21 frames of flight: the score changes once, when the bolt has arrived and hidden.
    int paidAt = 0;
    for (int f = 2; f <= 40 && h->count("HazardMultBolt") > 0; ++f) {
      h->step();
      if (!paidAt && lvlm().PotentialNum != c.score) {
        paidAt = f;
        EXPECT_FALSE(b.visible);
        EXPECT_LE(std::hypot(b.x - HazardMultBolt::kTargetX, b.y - HazardMultBolt::kTargetY), 40);
        EXPECT_EQ(played("snd_HazardBoltBurst"), c.itemSounds ? 1 : 0);
        for (const AudioRecord& r : rt().audio().records())
          if (r.kind == AudioRecord::Kind::Play && r.sound == "snd_HazardBoltBurst") {
            EXPECT_DOUBLE_EQ(r.gain, 0.75);
            EXPECT_DOUBLE_EQ(r.pitch, 1.4);
          }
      }
    }
    EXPECT_EQ(paidAt, 23) << c.hazard;
    EXPECT_EQ(lvlm().PotentialNum, c.after) << c.hazard;
    EXPECT_EQ(h->count("HazardMultBolt"), 0);
  }
  ItemSfx = 1;
}

TEST_F(Statuses, AnAcidSpawnerThrowsOneShotPerUnitTurningEighteenDegrees) {
  struct Case {
    const char* name;
    double value;
    bool cleared;
    int shots;
    double valueAfter;
  };
  const Case cases[] = {
      {"Acid", 2.5, false, 3, 0},  {"Acid", 1, false, 1, 0},       {"SuperAcid", 21, false, 21, 0},
      {"Acid", 0, false, 0, 0},    {"SuperAcid", 4, true, 0, 4},  // a cleared board keeps the value
  };
  for (const Case& c : cases) {
    ready(filledGrid(2));
    const bool super = std::string(c.name) == "SuperAcid";
    Status(c.name, 2, c.value);
    lvlm().BoardClearUncon = c.cleared ? 1 : 0;
    GameEv("PassGoal");
    h->step();
    EXPECT_EQ(StatusIndicators().front()->StatusVal, c.valueAfter) << c.name << " " << c.value;
    auto spawners = all<AcidSpawner>();
    ASSERT_EQ(spawners.size(), c.shots > 0 ? 1u : 0u) << c.name << " " << c.value;
    if (c.shots == 0) continue;
    const AcidSpawner& sp = *spawners.front();
    EXPECT_TRUE(sp.isA<ParProjectile>());
    EXPECT_EQ(sp.cls().name, std::string(super ? "SuperAcidSpawner" : "AcidSpawner"));
    const double sx = sp.x, sy = sp.y, firstDir = sp.AcidDir;
    std::vector<Id> seen;
    std::vector<double> dirs;
    std::vector<std::uint64_t> frames;
    for (int f = 0; f < 3 * c.shots + 6 && h->count("AcidSpawner") > 0; ++f) {
      h->step();
      for (AcidShot* s : all<AcidShot>()) {
        if (std::find(seen.begin(), seen.end(), s->id()) != seen.end()) continue;
        seen.push_back(s->id());
        EXPECT_EQ(s->cls().name, std::string(super ? "SuperAcidShot" : "AcidShot"));
        EXPECT_NEAR(s->speed(), 25, 1e-9);
        EXPECT_TRUE(s->isA<ParProjectile>());
        dirs.push_back(s->direction());
        frames.push_back(h->frame());
        // Made 48 px out along its direction (it has moved once since).
        EXPECT_NEAR(std::hypot(s->xprevious - sx, s->yprevious - sy), 48, 1e-6);
      }
    }
    ASSERT_EQ(static_cast<int>(dirs.size()), c.shots) << c.name << " " << c.value;
    for (std::size_t i = 0; i < dirs.size(); ++i) {
      EXPECT_NEAR(angleDifference(dirs[i], firstDir + 18.0 * static_cast<double>(i)), 0, 1e-9) << i;
      EXPECT_LT(dirs[i], 360.0 + 1e-9);
      if (i > 0) {
        EXPECT_EQ(frames[i] - frames[i - 1], 3u);
      }
    }
    EXPECT_EQ(h->count("AcidSpawner"), 0);  // gone after its last shot
  }
}

TEST_F(Statuses, AcidShotsPopTheirPegOnceAndSuperAcidTwiceThenTheSpawnerEndsWithTheBall) {
  std::array<int, 21> lone{};
  lone.fill(-1);
  lone[10] = 3;  // only cell 11, high enough to live through two pops
  for (bool super : {false, true}) {
    ready(lone);
    ParPeg* target = pegOn(11);
    ASSERT_NE(target, nullptr);
    // A shot 100 px left of the peg, flying at it.
    AcidShot* shot = super ? static_cast<AcidShot*>(rt().create<SuperAcidShot>(target->x - 100, target->y, "Ent"))
                           : rt().create<AcidShot>(target->x - 100, target->y, "Ent");
    shot->setMotion(0, 25);
    for (int f = 0; f < 20; ++f) h->step();
    EXPECT_EQ(lvlm().PegsHit, super ? 2 : 1);
    EXPECT_EQ(h->count("AcidShot"), 0);
    // One flying at nothing starts fading in the 10th frame after it was made, by a tenth a
    // frame, and is gone when the tenth tenth has gone.
    const Id stray = rt().create<AcidShot>(60, 200, "Ent")->id();
    rt().find(stray)->setMotion(90, 25);
    h->step(9);
    EXPECT_DOUBLE_EQ(rt().find(stray)->alpha, 1);
    h->step();
    EXPECT_NEAR(rt().find(stray)->alpha, 0.9, 1e-9);
    h->step(8);
    ASSERT_NE(rt().find(stray), nullptr);
    h->step();
    EXPECT_EQ(rt().find(stray), nullptr);
  }
  ready(filledGrid(2));
  Status("Acid", 2, 20);
  GameEv("PassGoal");
  h->step(4);
  ASSERT_EQ(h->count("AcidSpawner"), 1);
  ball->destroy();
  h->step();
  EXPECT_EQ(h->count("AcidSpawner"), 0);
}

TEST_F(Statuses, ASettledShotPaysALateBoltAndPutsEveryValueBackToItsBase) {
  ready(filledGrid(2), false);
  // No acid: its shots would score after the death and blur what the bolt paid.
  for (auto [n, v] : std::vector<std::pair<const char*, double>>{{"Hazard", 2}, {"Dynamite", 5}, {"Blank3", 4}, {"Blank4", 0.5}})
    Status(n, 2, v);
  GameMode = 0;
  ASSERT_TRUE(h->stepUntil(
      [] {
        auto* l = rt().first<GlorpLauncher>();
        return l && l->CanFire == 1 && l->fullSize() && lvl()->RGReady == 1;
      },
      600));
  shoot(900, 900, 26);
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<ParGlorp>(); }, 60));
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<ParGlorp>(); }, 1500));
  const double atDeath = lvlm().PotentialNum;
  ASSERT_GT(atDeath, 0);
  double most = atDeath;
  ASSERT_TRUE(h->stepUntil(
      [&] {
        most = std::max(most, lvlm().PotentialNum);
        return GameMode == 0;
      },
      600));
  EXPECT_EQ(most, 2 * atDeath);  // the bolt paid before the shot settled
  h->step(30);
  const std::map<std::string, double> base = {
      {"Status_Hazard", 1}, {"Status_Dynamite", 1}, {"Status_Blank3", 0}, {"Status_Blank4", 0}};
  for (const auto& [cls, v] : base) {
    ASSERT_NE(status(cls), nullptr) << cls;
    EXPECT_EQ(status(cls)->StatusVal, v) << cls;
  }
  EXPECT_EQ(StatusIndicators().size(), 4u);
  EXPECT_EQ(line("Status_Hazard"), "HAZ: 1.00");
  EXPECT_EQ(line("Status_Dynamite"), "DYN: 1.00");
}

// A token given while the status still holds others joins the queue: it must not pull the
// waiting firing nearer.
TEST_F(Statuses, ATokenGivenWhileOthersWaitKeepsTheQueuesPace) {
  ready(filledGrid(2));
  Status("Hazard", 2, 2);
  lvlm().PotentialNum = 10;
  GameEv("GlorpDies");
  GameEv("GlorpDies");
  h->step();
  ASSERT_EQ(h->count("HazardMultBolt"), 1);
  GameEv("GlorpDies");
  std::vector<int> bolts;
  for (int f = 2; f <= 7; ++f) {
    h->step();
    bolts.push_back(h->count("HazardMultBolt"));
  }
  EXPECT_EQ(bolts, (std::vector<int>{1, 1, 2, 2, 2, 3}));
}

// A shot looks as far ahead as it flies in a frame: it pops the peg it is about to enter,
// never drawn over it first.
TEST_F(Statuses, AnAcidShotPopsThePegItIsAboutToEnter) {
  std::array<int, 21> lone{};
  lone.fill(-1);
  lone[10] = 3;
  ready(lone);
  ParPeg* target = pegOn(11);
  ASSERT_NE(target, nullptr);
  const Box box = rt().bbox(*target);
  AcidShot* shot = rt().create<AcidShot>(box.left - 10, target->y, "Ent");
  shot->setMotion(0, 25);
  h->step();
  EXPECT_EQ(lvlm().PegsHit, 1);
  EXPECT_EQ(h->count("AcidShot"), 0);
}

}  // namespace
}  // namespace glorp::test
