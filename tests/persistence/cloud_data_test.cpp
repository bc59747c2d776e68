/*
 * Feeds text to two readers, readSavedGameOpen for a store's answer and readLocalSaveFlag for a
 * time kept as plain digits, and compares what they return with tables of expected values. An
 * answer that is no successful parse of an open gives no result at all, while an open with a bad
 * part gives a result with just that part left empty. Both readers take text and return values, so
 * the cases need no set-up and no order.
 */
#include "persistence/cloud_data.h"

#include <gtest/gtest.h>

#include "platform/data.h"
#include "platform/services.h"
#include "platform/storage.h"

namespace glorp {
namespace {

std::string openAnswer(Json fields) {
  fields["type"] = kAsyncSavedGameOpen;
  return fields.dump();
}

TEST(CloudData, AnOpenAnswerGivesItsDataAndATimeOnlyWhenUsable) {
  // The metadata is JSON text held as a string inside the answer's own JSON, hence the dump()
  // here: the reader has to parse twice.
  const std::string meta = Json{{"lastModifiedTimestamp", 1'600'000'000'123}}.dump();
  const std::string last = Json{{"lastModifiedTimestamp", kMaxSaveTimeMs}}.dump();
  // One past the limit, paired with the limit itself above, pins the bound as inclusive.
  const std::string later = Json{{"lastModifiedTimestamp", kMaxSaveTimeMs + 1}}.dump();
  struct Case {
    const char* name;
    std::string text;
    bool isOpen;
    std::string data;
    // No time is nullopt, not 0: -5 and 1e300 give none, while 12.9 gives 12.
    std::optional<std::int64_t> time;
  } cases[] = {
      {"a good answer", openAnswer({{"success", true}, {"data", "{\"k\":1}"}, {"snapshotMetadata", meta}}), true,
       "{\"k\":1}", 1'600'000'000'123},
      {"a failed open carries nothing", openAnswer({{"success", false}, {"data", "x"}, {"snapshotMetadata", meta}}),
       true, "", std::nullopt},
      {"data of the wrong kind", openAnswer({{"success", true}, {"data", 5}, {"snapshotMetadata", meta}}), true, "",
       1'600'000'000'123},
      {"metadata that is no JSON", openAnswer({{"success", true}, {"data", "d"}, {"snapshotMetadata", "{"}}), true,
       "d", std::nullopt},
      {"a time past any clock",
       openAnswer({{"success", true}, {"data", "d"}, {"snapshotMetadata", "{\"lastModifiedTimestamp\":1e300}"}}),
       true, "d", std::nullopt},
      {"a time before 1970",
       openAnswer({{"success", true}, {"data", "d"}, {"snapshotMetadata", "{\"lastModifiedTimestamp\":-5}"}}),
       true, "d", std::nullopt},
      {"the last moment of the year 9999", openAnswer({{"success", true}, {"snapshotMetadata", last}}), true, "",
       kMaxSaveTimeMs},
      {"a moment later", openAnswer({{"success", true}, {"snapshotMetadata", later}}), true, "", std::nullopt},
      {"a fractional time counts by its whole part",
       openAnswer({{"success", true}, {"snapshotMetadata", "{\"lastModifiedTimestamp\":12.9}"}}), true, "", 12},
      {"another answer", Json{{"type", kAsyncSignIn}, {"success", true}}.dump(), false, "", std::nullopt},
      {"no JSON at all", "GPS", false, "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = readSavedGameOpen(c.text);
    // ASSERT ends the test on a mismatch, so the dereferences below run only on a result that was
    // expected.
    ASSERT_EQ(r.has_value(), c.isOpen);
    if (!r) continue;
    EXPECT_EQ(r->data, c.data);
    EXPECT_EQ(r->lastModifiedMs, c.time);
  }
}

TEST(CloudData, TheFlagFileHoldsAWholeNumberOfMilliseconds) {
  struct Case {
    const char* text;
    // A fraction is cut off but must still be digits: ".75" is dropped, ".7x" spoils the whole
    // text.
    std::optional<std::int64_t> time;
  } cases[] = {
      {"1700000000000", 1'700'000'000'000},
      {" 1700000000000\n", 1'700'000'000'000},
      {"1700000000000.75", 1'700'000'000'000},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"1e12", std::nullopt},
      {"12ab", std::nullopt},
      {"99999999999999999999", std::nullopt},  // past any integer
      {"253402300800000", std::nullopt},       // past the year 9999
      {"253402300799999", 253'402'300'799'999},  // its last moment, fifteen digits
      {"1700000000000.7x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(readLocalSaveFlag(c.text), c.time) << "'" << c.text << "'";
}

// The store's text is kept up to the size of the largest save; a larger one is dropped.
TEST(CloudData, DataUpToTheLargestSaveIsKept) {
  for (const std::size_t size : {Storage::kMaxSaveBytes, Storage::kMaxSaveBytes + 1}) {
    SCOPED_TRACE(size);
    const auto r = readSavedGameOpen(openAnswer({{"success", true}, {"data", std::string(size, 'x')}}));
    ASSERT_TRUE(r.has_value());
    // One byte too many gives empty data, not data cut to the limit, and the answer still counts
    // as an open.
    EXPECT_EQ(r->data.size(), size <= Storage::kMaxSaveBytes ? size : 0u);
  }
}

}  // namespace
}  // namespace glorp
