/*
 * Feeds tables of CSV text to parseCsv and compares the rows and errors that come back. One table
 * holds texts that must parse without any error, the other texts with a single bad row each, which
 * must cost that row alone. The label in each case tells failures apart, since a whole table
 * shares one loop.
 */
#include <gtest/gtest.h>

#include "platform/data.h"

namespace glorp {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(Csv, ReadsWellFormedSheets) {
  struct Case {
    const char* what;
    std::string text;
    Rows rows;
  };
  // A blank line gives no row at all, while ",," gives a row of three empty fields.
  const std::vector<Case> cases = {
      {"plain", "key,text\na,b\n", {{"key", "text"}, {"a", "b"}}},
      {"no final line end", "a,b", {{"a", "b"}}},
      {"CRLF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"BOM dropped", "\xEF\xBB\xBFkey,v\n", {{"key", "v"}}},
      {"comma in quotes", "k,\"one, two\"\n", {{"k", "one, two"}}},
      {"doubled quote", "k,\"say \"\"hi\"\"\"\n", {{"k", "say \"hi\""}}},
      {"lone quote field", "q,\"\"\"\"\n", {{"q", "\""}}},
      {"line break in quotes", "k,\"two\nlines\"\nz,1\n", {{"k", "two\nlines"}, {"z", "1"}}},
      {"CRLF in quotes reads LF", "k,\"a\r\nb\"\r\n", {{"k", "a\nb"}}},
      {"empty fields", ",,\n\"\",x\n", {{"", "", ""}, {"", "x"}}},
      {"empty lines skipped", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
      {"UTF-8 kept", "ru,\xD0\x9F\xD1\x80\xD0\xB8\n", {{"ru", "\xD0\x9F\xD1\x80\xD0\xB8"}}},
      {"ragged rows kept", "a\nb,c,d\n", {{"a"}, {"b", "c", "d"}}},
  };
  for (const auto& c : cases) {
    const CsvResult r = parseCsv(c.text);
    EXPECT_EQ(r.rows, c.rows) << c.what;
    EXPECT_TRUE(r.errors.empty()) << c.what << ": " << (r.errors.empty() ? "" : r.errors[0]);
  }
}

TEST(Csv, MalformedRowsAreReportedAndSkipped) {
  struct Case {
    const char* what;
    std::string text;
    Rows rows;
    std::string errorLine;  // the error names the line the bad row starts on
  };
  const std::vector<Case> cases = {
      {"quote inside unquoted field", "a,b\nc,d\"e\nf,g\n", {{"a", "b"}, {"f", "g"}}, "line 2"},
      {"text after closing quote", "\"a\"x,b\nc,d\n", {{"c", "d"}}, "line 1"},
      {"quote never closed", "a,b\nc,\"open\nmore\n", {{"a", "b"}}, "line 2"},
      {"bytes not UTF-8", "a,\xFF\xFE\nb,c\n", {{"b", "c"}}, "line 1"},
      {"overlong UTF-8", "a,\xC0\xAF\nb,c\n", {{"b", "c"}}, "line 1"},
      {"overlong three-byte UTF-8", "a,\xE0\x82\x80\nb,c\n", {{"b", "c"}}, "line 1"},
      {"UTF-16 surrogate", "a,\xED\xA0\x80\nb,c\n", {{"b", "c"}}, "line 1"},
      {"line count crosses quoted breaks", "k,\"x\ny\"\nbad\"\n", {{"k", "x\ny"}}, "line 3"},
  };
  for (const auto& c : cases) {
    const CsvResult r = parseCsv(c.text);
    EXPECT_EQ(r.rows, c.rows) << c.what;
    // Must be an ASSERT: errors[0] is read next and would be out of range on an empty list.
    ASSERT_EQ(r.errors.size(), 1u) << c.what;
    EXPECT_EQ(r.errors[0].rfind(c.errorLine + ":", 0), 0u) << c.what << ": " << r.errors[0];
  }
}

}  // namespace
}  // namespace glorp
