// A class is reached by name only where its header is out of the caller's reach.
#include "typed_reach.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/names.h"
#include "support/temp_dir.h"

namespace glorp::test {
namespace {

namespace fs = std::filesystem;

const fs::path& kRoot = projectRoot();

// Every declared name as a caller writes it after `named::`.
std::map<std::string, std::string> declaredTokens() {
  // A field's token joins its class and its own name with an underscore, so field Size of Peg is
  // written Peg_Size.
  std::map<std::string, std::string> out;
  for (const ClassName* c : named::allClasses()) out.emplace(c->name, c->name);
  for (const FieldName* f : named::allFields())
    out.emplace(std::string(f->cls->name) + "_" + std::string(f->name), f->cls->name);
  return out;
}

TEST(TypedReach, NoFileReachesByNameAClassItCouldType) {
  const auto order = parseLayerOrder(readText(kRoot / "README.md"));
  // Stops the test before `*order` is dereferenced when the README yields no order.
  ASSERT_TRUE(order);
  const auto tokens = declaredTokens();
  // emplace silently drops a repeated key, so a smaller map means two declared names collapse into
  // one token and one of them would go unchecked.
  ASSERT_EQ(tokens.size(), named::allClasses().size() + named::allFields().size());
  for (const TypedReach& r : typedReaches(kRoot / "src", *order, tokens)) ADD_FAILURE() << r.describe();
}

TEST(TypedReach, APlantedReachIsCaught) {
  TempDir dir;
  const fs::path src = fs::path(dir.path()) / "src";
  // Peg is declared ahead and then defined in the same header, so the scan has to pass over the
  // first line and accept the second. The callers sit above, beside, below and inside Peg's
  // folder.
  const std::vector<std::pair<const char*, const char*>> files = {
      {"board/peg.h", "class Peg;\nclass Peg final : public Entity {\n  double Size = 0;\n};\n"},
      {"board/later.h", "class Later;\n"},
      {"run/flow.cpp", "a(named::Peg);\nb(named::Later, named::Peg_Size);\nc(named::Pegs);\n"},
      {"board/own.cpp", "x(named::Peg);\n"},
      {"core/low.cpp", "y(named::Peg_Size);\n"},
      {"perks/side.cpp", "z(named::Peg);\n"},
  };
  for (const auto& [path, text] : files) {
    // An ofstream does not create missing folders.
    fs::create_directories((src / path).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // scan reads it.
    std::ofstream(src / path) << text;
  }
  const auto order = parseLayerOrder("Layer order: `platform < core < board, perks < run`");
  ASSERT_TRUE(order);
  // Later is only declared ahead, and perks is board's sibling: neither may be typed.
  const std::map<std::string, std::string> tokens = {
      {"Peg", "Peg"}, {"Peg_Size", "Peg"}, {"Later", "Later"}};
  std::vector<std::string> got;
  for (const TypedReach& r : typedReaches(src, *order, tokens)) got.push_back(r.file + ":" + std::to_string(r.line) + " " + r.token);
  EXPECT_EQ(got, (std::vector<std::string>{"board/own.cpp:1 Peg", "run/flow.cpp:1 Peg", "run/flow.cpp:2 Peg_Size"}));
}

}  // namespace
}  // namespace glorp::test
