/*
 * Drives the platform's game services through a test harness and checks the JSON events they send
 * back. Each test fills a ServiceScript with the answers it wants, boots a harness on it, makes
 * requests through games() and steps frames until the probe entity has heard the results. boot()
 * has to come first, since both the harness and the probe are made there. Answers pile up in the
 * probe in order of arrival, so the tests find them by position.
 */
#include "platform/services.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/data.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace glorp {
namespace {

// Keeps every platform-service result it hears, with the frame it heard it in.
class ServiceProbe : public Entity {
  GLORP_ENTITY(ServiceProbe, Entity)
 public:
  struct Heard {
    std::uint64_t frame;
    Json event;
  };
  std::vector<Heard> heard;
  void onAsyncEvent(const std::string& text) override {
    // The assertion leaves only this handler: text that does not parse fails the test and is not
    // added to the list.
    auto j = parseJson(text);
    ASSERT_TRUE(j) << text;
    heard.push_back({world()->frame(), *j});
  }
};
GLORP_REGISTER(ServiceProbe)

struct ServicesTest : ::testing::Test {
  std::unique_ptr<test::Harness> h;
  ServiceProbe* probe = nullptr;

  void boot(ServiceScript script) {
    test::HarnessOptions o;
    o.services = std::move(script);
    h = std::make_unique<test::Harness>(o);
    probe = h->world().create<ServiceProbe>(0, 0, "GAME");
    // The tests read the probe through a plain pointer to the end, so the entity must stay alive
    // as long as its harness runs.
    probe->persistent = true;
  }
  GamesService& games() { return h->world().services().games(); }
  // Steps until the probe has heard `n` results (at most 20 frames).
  void awaitResults(std::size_t n) {
    // `n` counts everything heard since boot, not just new answers: after awaitResults(1), one
    // more request needs awaitResults(2). The exact comparison also fails when an extra answer
    // comes in.
    for (int i = 0; i < 20 && probe->heard.size() < n; ++i) h->step();
    ASSERT_EQ(probe->heard.size(), n);
  }
  // Needs at least one result heard; the reference holds only until the next event is added to the
  // list.
  const Json& last() { return probe->heard.back().event; }
};

TEST_F(ServicesTest, AnswersArriveAsEventsAfterTheLatency) {
  ServiceScript s;
  s.signedIn = true;
  s.latencyFrames = 3;
  boot(s);
  h->step(2);
  const std::uint64_t asked = h->frame();
  games().checkSignIn();
  games().requestPlayerId();
  h->step(2);
  EXPECT_TRUE(probe->heard.empty()) << "an answer came early";
  h->step();
  // Both arrive together, in the order asked, in the third frame after the request and
  // before that frame's own handlers.
  ASSERT_EQ(probe->heard.size(), 2u);
  // They are heard during the third step yet stamped asked + 2, because the first step after the
  // request runs as frame `asked`.
  for (const auto& heard : probe->heard) EXPECT_EQ(heard.frame, asked + 2);
  EXPECT_EQ(probe->heard[0].event["type"], kAsyncSignInCheck);
  EXPECT_EQ(probe->heard[0].event["isAuthenticated"], true);
  EXPECT_EQ(probe->heard[1].event["type"], kAsyncPlayerId);
  EXPECT_EQ(probe->heard[1].event["playerID"], "local-player");
  EXPECT_LT(probe->heard[0].event["id"], probe->heard[1].event["id"]);
  EXPECT_EQ(h->world().services().pendingCount(), 0);
}

TEST_F(ServicesTest, ScriptedSignInOutcomes) {
  struct Case {
    bool signedIn, signInSucceeds;
    bool checkSays, signInSays;
  };
  // In the second row the check finds nobody signed in, then signIn() succeeds and isSignedIn()
  // turns true.
  for (Case c :
       {Case{true, false, true, true}, Case{false, true, false, true}, Case{false, false, false, false}}) {
    ServiceScript s;
    s.signedIn = c.signedIn;
    s.signInSucceeds = c.signInSucceeds;
    boot(s);
    games().checkSignIn();
    awaitResults(1);
    // A check that finds nobody signed in has still succeeded; the finding itself is in
    // isAuthenticated.
    EXPECT_EQ(last()["success"], true);
    EXPECT_EQ(last()["isAuthenticated"], c.checkSays);
    games().signIn();
    awaitResults(2);
    EXPECT_EQ(last()["type"], kAsyncSignIn);
    EXPECT_EQ(last()["success"], c.signInSays);
    EXPECT_EQ(games().isSignedIn(), c.signInSays);
    // boot() builds the new harness before its assignment drops the old one, so without this two
    // would be alive at once.
    h.reset();
  }
}

TEST_F(ServicesTest, SavedGamesOpenAndCommit) {
  ServiceScript s;
  s.signedIn = true;
  s.cloudData = "cloud text";
  s.cloudModifiedMs = 1'600'000'000'000;
  s.conflict = true;
  boot(s);
  games().checkSignIn();
  games().openSavedGame("settings.bin");
  // The sign-in check answers first, which makes the open the second result and the one last()
  // gives.
  awaitResults(2);
  EXPECT_EQ(last()["type"], kAsyncSavedGameOpen);
  EXPECT_EQ(last()["success"], true);
  EXPECT_EQ(last()["data"], "cloud text");
  EXPECT_EQ(last()["conflict"], true);
  // The metadata is JSON text held in a string inside the event, so it takes a second parse.
  auto meta = parseJson(last()["snapshotMetadata"].get<std::string>());
  ASSERT_TRUE(meta);
  EXPECT_EQ((*meta)["lastModifiedTimestamp"], 1'600'000'000'000);

  games().commitSavedGame("settings.bin", "new text", "Save");
  awaitResults(3);
  EXPECT_EQ(last()["type"], kAsyncSavedGameCommit);
  EXPECT_EQ(last()["success"], true);
  games().openSavedGame("settings.bin");
  awaitResults(4);
  EXPECT_EQ(last()["data"], "new text");
  meta = parseJson(last()["snapshotMetadata"].get<std::string>());
  EXPECT_GT((*meta)["lastModifiedTimestamp"].get<std::int64_t>(), 1'600'000'000'000);

  // Failures as scripted: the open, then the commit.
  h->world().services().script().openSucceeds = false;
  h->world().services().script().commitSucceeds = false;
  games().openSavedGame("settings.bin");
  games().commitNewSavedGame("settings.bin", "lost", "Save");
  awaitResults(6);
  // Four results came before these two, so index 4 is the open and 5 the commit.
  EXPECT_EQ(probe->heard[4].event["success"], false);
  EXPECT_FALSE(probe->heard[4].event.contains("data"));
  EXPECT_EQ(probe->heard[4].event["conflict"], false);  // nothing opened, nothing to choose between
  EXPECT_EQ(probe->heard[5].event["type"], kAsyncSavedGameCommitNew);
  EXPECT_EQ(probe->heard[5].event["success"], false);
}

// A device whose clock runs behind the one that saved last still saves a later time, so the
// other device sees its save as the newer one.
TEST_F(ServicesTest, ACommitIsLaterThanTheSaveBeforeItWhateverTheClock) {
  test::TempDir dir;
  const std::int64_t ahead = 4'102'444'800'000;  // the year 2100
  {
    // The inner scope closes the file, and so flushes it, before the service is booted on the
    // folder.
    std::ofstream f(dir.file("settings.bin"), std::ios::binary);
    f << Json{{"data", "from the other device"}, {"lastModifiedTimestamp", ahead}}.dump();
  }
  ServiceScript s;
  s.signedIn = true;
  s.cloudDir = dir.path();
  boot(s);
  games().commitSavedGame("settings.bin", "this device", "Save");
  // Read straight from the folder: the game itself talks to the service too.
  std::ifstream in(dir.file("settings.bin"), std::ios::binary);
  // No frame is stepped after the commit, so the file must be written during the call and not when
  // its answer arrives.
  const auto saved = parseJson(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["data"], "this device");
  EXPECT_GT((*saved)["lastModifiedTimestamp"].get<std::int64_t>(), ahead);
}

TEST_F(ServicesTest, NothingOpensWithoutASignedInPlayer) {
  ServiceScript s;
  s.cloudData = "private";
  boot(s);
  games().openSavedGame("settings.bin");
  games().commitSavedGame("settings.bin", "x", "Save");
  // A refused request still answers, with success false.
  awaitResults(2);
  EXPECT_EQ(probe->heard[0].event["success"], false);
  EXPECT_FALSE(probe->heard[0].event.contains("data"));
  EXPECT_EQ(probe->heard[1].event["success"], false);
}

TEST_F(ServicesTest, AchievementsAreKeptAndAnswerNothing) {
  boot({});
  games().unlockAchievement("MAX_RESTOCK");
  games().unlockAchievement("TUTORIAL_SKIP");
  games().unlockAchievement("MAX_RESTOCK");
  StoreOverlay& store = h->world().services().store();
  store.achievement("ALL_SV_BEAT");
  h->step(5);
  EXPECT_TRUE(probe->heard.empty());
  // The repeated unlock is kept once, in the place of the first, and the store's list stays apart
  // from this one.
  EXPECT_EQ(games().unlockedAchievements(), (std::vector<std::string>{"MAX_RESTOCK", "TUTORIAL_SKIP"}));
  EXPECT_EQ(store.achievements(), (std::vector<std::string>{"ALL_SV_BEAT"}));
  EXPECT_FALSE(store.initialised());
}

TEST_F(ServicesTest, AnUnavailableServiceStaysSilent) {
  ServiceScript s;
  s.available = false;
  boot(s);
  games().checkSignIn();
  games().openSavedGame("settings.bin");
  // Unlike a refusal, this sends no failure event either, so a caller cannot count on hearing
  // back.
  h->step(5);
  EXPECT_TRUE(probe->heard.empty());
  EXPECT_FALSE(games().available());
}

}  // namespace
}  // namespace glorp
