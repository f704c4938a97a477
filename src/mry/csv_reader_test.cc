/*
 * Feeds short literal texts to readCsv and checks the fields, the starting line of rows, and the
 * place and wording of faults. Splitting, quoting, text that is refused, and empty text each have
 * their own test.
 */
#include "mry/csv_reader.h"

#include <gtest/gtest.h>

namespace mry {
namespace {

using Fields = std::vector<std::string>;

TEST(CsvReader, FieldsAndLineEnds) {
  // Mixes CR LF, LF and a lone CR, each counting as one line end. The last row is a bare comma
  // with no line end, which must still give two empty fields.
  CsvTable table = readCsv("a,b,c\r\n1,,3\n\n4,5\r6,\r\n,");
  ASSERT_FALSE(table.fault);
  ASSERT_EQ(table.rows.size(), 5u);
  EXPECT_EQ(table.rows[0].fields, (Fields{"a", "b", "c"}));
  EXPECT_EQ(table.rows[1].fields, (Fields{"1", "", "3"}));
  EXPECT_EQ(table.rows[2].fields, (Fields{"4", "5"}));
  EXPECT_EQ(table.rows[2].line, 4u);  // the blank line 3 is left out but counted
  EXPECT_EQ(table.rows[3].fields, (Fields{"6", ""}));
  EXPECT_EQ(table.rows[3].line, 5u);
  EXPECT_EQ(table.rows[4].fields, (Fields{"", ""}));
  EXPECT_EQ(table.rows[4].line, 6u);
}

TEST(CsvReader, QuotedFieldsHoldCommasQuotesAndLineEnds) {
  CsvTable table =
      readCsv("\xEF\xBB\xBF\"Location\",Name\r\n1,\"Net, \"\"40m\"\"\r\nmorning\"\r\n2,x\r\n");
  ASSERT_FALSE(table.fault);
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[0].fields, (Fields{"Location", "Name"}));
  // The doubled quotes come out single, and the CR LF inside the quotes is kept as a plain LF.
  EXPECT_EQ(table.rows[1].fields, (Fields{"1", "Net, \"40m\"\nmorning"}));
  EXPECT_EQ(table.rows[1].line, 2u);
  EXPECT_EQ(table.rows[2].line, 4u);  // the quoted line end moved the count on
  EXPECT_EQ(readCsv("\"\",\"a\"").rows[0].fields, (Fields{"", "a"}));
  // A quote inside an unquoted field is an ordinary character.
  EXPECT_EQ(readCsv("a\"b,c").rows[0].fields, (Fields{"a\"b", "c"}));
  // The literal is split because a hex escape takes in every hex digit after it, and the "e" would
  // join \x9F.
  EXPECT_EQ(readCsv("Gr\xC3\xBC\xC3\x9F"
                    "e,\xE2\x82\xAC")
                .rows[0]
                .fields,
            (Fields{"Gr\xC3\xBC\xC3\x9F"
                    "e",
                    "\xE2\x82\xAC"}));
}

TEST(CsvReader, TextThatIsNotCsv) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t line;
    std::size_t column;
    const char* says;
  };
  // The NUL case needs its length of 11, as the string would otherwise end before the NUL.
  const Case cases[] = {
      {"quote never closed", "a,b\n1,\"open\n2,3\n", 2, 2, "never closed"},
      {"text after a quote", "a,b\n1,\"x\"y\n", 2, 2, "after the closing quote"},
      {"a NUL byte", std::string("a,b\n1,2\n3,\0", 11), 3, 2, "NUL"},
      {"Latin-1", "a,b\nM\xFCnchen,2\n", 2, 1, "0xFC is not UTF-8"},
      {"a cut sequence", "a,\xE2\x82", 1, 2, "not UTF-8"},
      {"an overlong form", "a,\xC0\xAF", 1, 2, "not UTF-8"},
      {"a surrogate", "a,\xED\xA0\x80", 1, 2, "not UTF-8"},
  };
  // Columns count fields, not characters: the bad byte in "M\xFCnchen" is the second character but
  // lies in column 1.
  for (const Case& c : cases) {
    CsvTable table = readCsv(c.text);
    ASSERT_TRUE(table.fault) << c.what;
    EXPECT_EQ(table.fault->place.line, c.line) << c.what;
    EXPECT_EQ(table.fault->place.column, c.column) << c.what;
    EXPECT_NE(table.fault->message.find(c.says), std::string::npos)
        << c.what << ": " << table.fault->message;
  }
  // Rows before the fault are kept.
  EXPECT_EQ(readCsv("a,b\n1,\"x\"y\n").rows.size(), 1u);
}

TEST(CsvReader, EmptyText) {
  EXPECT_TRUE(readCsv("").rows.empty());
  EXPECT_TRUE(readCsv("\xEF\xBB\xBF").rows.empty());
  EXPECT_TRUE(readCsv("\r\n\n").rows.empty());
  EXPECT_FALSE(readCsv("").fault);
}

}  // namespace
}  // namespace mry
