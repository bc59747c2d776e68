// Names reached by text: every declared name's built-or-pending mark holds,
// every class a data table names is registered and creatable, and a miss is logged once.
#include "core/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/ladder.h"
#include "core/shared.h"
#include "items/item_mgmt.h"
#include "perks/enchantments.h"
#include "perks/perk_mgmt.h"
#include "platform/log.h"
#include "platform/world.h"
#include "support/harness.h"

namespace glorp::test {
namespace {

// Collects whether the field is reflected, whatever its kind.
class HasField : public FieldVisitor {
 public:
  explicit HasField(std::string_view name) : name_(name) {}
  bool found = false;
  void field(std::string_view n, double&) override { found |= n == name_; }
  void field(std::string_view n, int&) override { found |= n == name_; }
  void field(std::string_view n, std::int64_t&) override { found |= n == name_; }
  void field(std::string_view n, bool&) override { found |= n == name_; }
  void field(std::string_view n, std::string&) override { found |= n == name_; }
  void field(std::string_view n, std::vector<double>&) override { found |= n == name_; }

 private:
  std::string_view name_;
};

// An instance of the class, or of a concrete class derived from it, made outside any room.
std::unique_ptr<Entity> specimen(const ClassInfo& c) {
  if (c.make) return c.make();
  for (const ClassInfo* d : ClassInfo::all())
    if (d->make && d->isA(c)) return d->make();
  return nullptr;
}

// Where a mark is false, one line each: a built class that is not registered, a pending one
// that is, and a field of a built class that its class does not reflect.
std::vector<std::string> wrongMarks(const std::vector<const ClassName*>& classes,
                                    const std::vector<const FieldName*>& fields) {
  std::vector<std::string> out;
  for (const ClassName* c : classes) {
    const bool registered = ClassInfo::byName(c->name) != nullptr;
    if (c->mark == Mark::Built && !registered)
      out.push_back("class " + std::string(c->name) + " is marked built but not registered");
    if (c->mark == Mark::Pending && registered)
      out.push_back("class " + std::string(c->name) + " is registered but marked pending");
  }
  for (const FieldName* f : fields) {
    if (f->cls->mark != Mark::Built) continue;
    const ClassInfo* c = ClassInfo::byName(f->cls->name);
    std::unique_ptr<Entity> e = c ? specimen(*c) : nullptr;
    HasField has(f->name);
    if (e) e->reflect(has);
    if (!has.found)
      out.push_back("field " + std::string(f->cls->name) + "." + std::string(f->name) + " is not reflected");
  }
  return out;
}

TEST(Names, ANameIsMarkedBuiltExactlyWhenItsClassIsRegistered) {
  for (const std::string& wrong : wrongMarks(named::allClasses(), named::allFields())) ADD_FAILURE() << wrong;
}

TEST(Names, AWrongMarkOrAMisspeltDeclarationIsCaught) {
  static constexpr ClassName kMisspelt{"SkipMerg", Subsystem::Run, Mark::Built};
  static constexpr ClassName kStale{"SkipMerge", Subsystem::Run, Mark::Pending};
  static constexpr ClassName kNotYet{"NoSuchClassAnywhere", Subsystem::Modes, Mark::Pending};
  static constexpr FieldName kMisspeltField{&named::TimeLineMGMT, "TimeLin"};
  static constexpr FieldName kGoodField{&named::TimeLineMGMT, "TimeLine"};
  static constexpr FieldName kFieldOfPending{&kNotYet, "Anything"};
  EXPECT_EQ(wrongMarks({&kMisspelt, &named::SkipMerge, &kStale, &kNotYet},
                       {&kMisspeltField, &kGoodField, &kFieldOfPending}),
            (std::vector<std::string>{"class SkipMerg is marked built but not registered",
                                      "class SkipMerge is registered but marked pending",
                                      "field TimeLineMGMT.TimeLin is not reflected"}));
}

// What has not landed yet: each still holds a pending name. Every subsystem has landed; a
// new one would be listed here until its classes are built.
const std::vector<Subsystem> kStillToLand = {};

// Every subsystem has landed or is listed above, never both.
TEST(Names, EverySubsystemHasLandedButThoseStillToCome) {
  const auto in = [](const std::vector<Subsystem>& v, Subsystem s) { return std::find(v.begin(), v.end(), s) != v.end(); };
  for (int i = 0; i <= static_cast<int>(Subsystem::Console); ++i) {
    const auto sub = static_cast<Subsystem>(i);
    SCOPED_TRACE(subsystemName(sub));
    EXPECT_NE(in(landed(), sub), in(kStillToLand, sub));
  }
  for (const Subsystem sub : kStillToLand) {
    const bool pending = std::any_of(named::allClasses().begin(), named::allClasses().end(), [&](const ClassName* c) {
      return c->owner == sub && c->mark == Mark::Pending;
    });
    EXPECT_TRUE(pending) << subsystemName(sub) << " has nothing pending: it has landed";
  }
}

// A landed subsystem has every class it names: each resolves to a registered class, and
// each field declared for it is reflected by the class.
TEST(Names, EveryDeclaredNameOfALandedSubsystemResolves) {
  std::size_t covered = 0;
  for (const Subsystem sub : landed()) {
    SCOPED_TRACE(subsystemName(sub));
    std::vector<const ClassName*> classes;
    for (const ClassName* c : named::allClasses()) {
      if (c->owner != sub) continue;
      ++covered;
      classes.push_back(c);
      EXPECT_EQ(c->mark, Mark::Built) << c->name << " is still pending";
      EXPECT_NE(classNamed(*c), nullptr) << c->name << " does not resolve";
    }
    std::vector<const FieldName*> fields;
    for (const FieldName* f : named::allFields())
      if (f->cls->owner == sub) fields.push_back(f);
    for (const std::string& wrong : wrongMarks(classes, fields)) ADD_FAILURE() << wrong;
  }
  std::size_t toCome = 0;
  for (const ClassName* c : named::allClasses())
    toCome += std::count(kStillToLand.begin(), kStillToLand.end(), c->owner);
  EXPECT_EQ(covered + toCome, named::allClasses().size());
}

TEST(Names, EachNameIsDeclaredOnce) {
  std::vector<std::string> seen;
  for (const ClassName* c : named::allClasses()) seen.emplace_back(c->name);
  for (const FieldName* f : named::allFields())
    seen.push_back(std::string(f->cls->name) + "." + std::string(f->name));
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST(Names, NumberedFamiliesCoverTheirRanges) {
  struct Family {
    const ClassName* (*of)(int);
    int first, last;
    const char* prefix;
    const char* suffix;
  };
  for (const Family& f : {Family{named::supervisorManager, 1, 11, "SV", "Manager"},
                          Family{named::challengeManager, 0, 9, "CH", "Manager"},
                          Family{named::trialLevel, 1, 5, "CH10_", "Manager"}}) {
    EXPECT_EQ(f.of(f.first - 1), nullptr);
    EXPECT_EQ(f.of(f.last + 1), nullptr);
    for (int n = f.first; n <= f.last; ++n) {
      ASSERT_NE(f.of(n), nullptr) << f.prefix << n;
      EXPECT_EQ(f.of(n)->name, f.prefix + std::to_string(n) + f.suffix);
    }
  }
}

// ---- data tables ----

struct NameTable {
  const char* what;
  std::function<std::vector<std::string>()> names;
};

std::vector<std::string> roomPlacements() {
  std::vector<std::string> out;
  for (const std::string& room : World::roomNames())
    if (const RoomDef* def = World::roomDef(room))
      for (const Placement& p : def->placements) out.push_back(p.cls);
  return out;
}

std::vector<std::string> itemClasses() {
  std::vector<std::string> out;
  auto* im = rt().create<ItemMGMT>(0, 0, "GAME");
  for (std::size_t k = 0; k < im->ItemObj.size(); ++k)
    out.push_back(im->isPlaceholder(static_cast<double>(k)) ? "" : im->ItemObj[k]);
  im->destroy();
  return out;
}

std::vector<std::string> perkClasses() {
  auto* pm = rt().create<PerkMGMT>(0, 0, "GAME");
  std::vector<std::string> out = pm->PerkObj;
  pm->destroy();
  return out;
}

std::vector<std::string> enchantClasses() {
  auto* em = rt().create<EnchantMGMT>(0, 0, "GAME");
  std::vector<std::string> out = em->EnchantObj;
  em->destroy();
  return out;
}

// One line per table of class names; "" marks an entry that names no class.
const std::vector<NameTable>& tables() {
  static const std::vector<NameTable> t = {
      {"ladder PegObj", [] { return makePegObj(); }},
      {"room placements", roomPlacements},
      {"item catalogue ItemObj", itemClasses},
      {"perk table PerkObj", perkClasses},
      {"enchantment table EnchantObj", enchantClasses},
  };
  return t;
}

std::vector<std::string> notCreatable(const NameTable& table) {
  std::vector<std::string> out;
  for (const std::string& name : table.names()) {
    if (name.empty()) continue;
    const ClassInfo* c = ClassInfo::byName(name);
    if (!c || !c->make) out.push_back(std::string(table.what) + ": " + name);
  }
  return out;
}

// Booting registers the rooms; the item catalogue is read by a live item manager.
struct TableNames : ::testing::Test {
  Harness h;
};

TEST_F(TableNames, EveryClassATableNamesIsCreatable) {
  for (const NameTable& table : tables()) {
    EXPECT_FALSE(table.names().empty()) << table.what;
    for (const std::string& miss : notCreatable(table)) ADD_FAILURE() << miss << " is not creatable";
  }
}

// Only the kinds nothing lays go without a class: the markers 0 and 20, and the four
// dwarf kinds that are named and described but never placed.
TEST_F(TableNames, EveryEnchantmentKindButTheUnlaidOnesHasAClass) {
  const std::vector<std::string> obj = enchantClasses();
  ASSERT_EQ(obj.size(), 44u);
  std::vector<int> empty;
  for (std::size_t k = 0; k < obj.size(); ++k)
    if (obj[k].empty()) empty.push_back(static_cast<int>(k));
  EXPECT_EQ(empty, (std::vector<int>{0, 20, 26, 31, 35, 41}));
}

TEST_F(TableNames, AMisspeltTableEntryIsCaught) {
  const NameTable planted{"planted", [] {
                            return std::vector<std::string>{"ParPeg", "", "GridCel", "ParPeg"};
                          }};
  // ParPeg is an abstract base: registered, but nothing a table may create.
  EXPECT_EQ(notCreatable(planted),
            (std::vector<std::string>{"planted: ParPeg", "planted: GridCel", "planted: ParPeg"}));
}

#ifndef NDEBUG
// Every room a player reaches, entered as glorp-sim's --room enters it and run for five
// seconds, looks up no class by a name nothing registered.
TEST(Names, NoRoomLooksUpAMissingClass) {
  const std::size_t before = namesNotFound().size();
  std::vector<std::string> rooms;
  {
    Harness boot;
    rooms = World::roomNames();
  }
  ASSERT_GE(rooms.size(), 10u);
  for (const std::string& room : rooms) {
    SCOPED_TRACE(room);
    Harness h({.room = room, .bootFirst = true});
    h.step(300);
  }
  const std::vector<std::string> misses(namesNotFound().begin() + static_cast<long>(before), namesNotFound().end());
  EXPECT_EQ(misses, std::vector<std::string>{});
}

TEST(Names, AMissIsLoggedOnce) {
  static constexpr ClassName kAbsent{"NoSuchClassAnywhere", Subsystem::Modes, Mark::Pending};
  static constexpr FieldName kAbsentField{&named::TimeLineMGMT, "NoSuchField"};
  clearRecentLog();
  Harness h;
  EXPECT_EQ(firstNamed(kAbsent), nullptr);
  EXPECT_FALSE(existsNamed(kAbsent));
  EXPECT_EQ(createNamed(kAbsent, 0, 0, "GAME"), nullptr);
  Entity* holder = h.world().create<BlankObj>(0, 0, "GAME");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(getFieldNamed(*holder, kAbsentField, 7), 7);
  EXPECT_EQ(getFieldNamed(*holder, kAbsentField, 7), 7);
  const auto lines = [](std::string_view part) {
    return std::count_if(recentLog().begin(), recentLog().end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_EQ(lines("NoSuchClassAnywhere"), 1);
  EXPECT_EQ(lines("TimeLineMGMT.NoSuchField on BlankObj"), 1);
}
#endif

}  // namespace
}  // namespace glorp::test
