/*
 * Feeds raw bytes to TelnetReader and checks the lines, the refusals to send back and the log-in
 * prompt. Several tests make more than one take call on the same reader, because its state must
 * carry over between reads.
 */
#include "spot/telnet_reader.h"

#include <gtest/gtest.h>

namespace spot {
namespace {

TEST(TelnetReader, RefusesEveryOptionAndKeepsTheTextAroundIt) {
  TelnetReader r;
  // IAC DO ECHO, IAC WILL SUPPRESS-GO-AHEAD, IAC WONT x (no answer), a subnegotiation, an escaped
  // 255.
  std::string bytes =
      "Hel\xff\xfd\x01lo\xff\xfb\x03\xff\xfc\x05\xff\xfa\x18\x01\xff\xf0 there\xff\xff!\r\n";
  TelnetReader::Output out = r.take(bytes);
  // DO 1 is answered with WONT 1 and WILL 3 with DONT 3. The doubled 255 is one text byte, which
  // is not printable and so becomes the '?' in the line.
  EXPECT_EQ(out.reply, std::string("\xff\xfc\x01\xff\xfe\x03"));
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_EQ(out.lines[0], "Hello there?!");
}

TEST(TelnetReader, ACommandSplitAcrossReadsIsStillOne) {
  TelnetReader r;
  EXPECT_EQ(r.take("ab\xff").reply, "");
  EXPECT_EQ(r.take("\xfd").reply, "");
  // The literal is split because c and d are hex digits and would otherwise be read as part of
  // \x18.
  TelnetReader::Output out = r.take(
      "\x18"
      "cd\n");
  EXPECT_EQ(out.reply, std::string("\xff\xfc\x18"));
  EXPECT_EQ(out.lines, std::vector<std::string>{"abcd"});
}

TEST(TelnetReader, LinesAreBoundedAndBinaryBecomesQuestionMarks) {
  TelnetReader r;
  std::string huge(100'000, 'x');
  TelnetReader::Output out = r.take(huge);
  EXPECT_TRUE(out.lines.empty());
  EXPECT_EQ(r.partial().size(), TelnetReader::kLineLimit);
  // The first three bytes still belong to the overlong line and are dropped. Its line end clears
  // that state, so "next" is read whole.
  out = r.take(std::string("\x01\x80\x7f\nnext\n", 9));
  ASSERT_EQ(out.lines.size(), 2u);
  EXPECT_EQ(out.lines[0], huge.substr(0, TelnetReader::kLineLimit));  // the rest of it dropped
  EXPECT_EQ(out.lines[1], "next");
  out =
      r.take(std::string("a\x01\x80\x7f"
                         "b\n",
                         6));
  EXPECT_EQ(out.lines, std::vector<std::string>{"a???b"});
}

TEST(TelnetReader, TheLogInPromptIsAnsweredOnce) {
  const char* prompts[] = {"login: ", "Please enter your call: ", "Please enter your callsign:",
                           "Enter your call sign: ", "LOGIN:"};
  for (const char* prompt : prompts) {
    TelnetReader r;
    r.take("Welcome to the cluster\r\n");
    EXPECT_FALSE(r.askedForCall()) << prompt;
    EXPECT_EQ(r.take(prompt).lines, std::vector<std::string>{prompt})
        << prompt;  // a line of its own
    EXPECT_TRUE(r.askedForCall()) << prompt;
    // The first line end yields an empty line, as the prompt was already handed over. The second
    // prompt stays in partial(), since the call has been given.
    r.take("\r\nlogin: ");
    EXPECT_FALSE(r.askedForCall()) << prompt;
  }
  // A colon inside the text is not enough; the prompt must be at its end.
  EXPECT_FALSE(isLoginPrompt("DX de W1AW: 14025.0 JA1XYZ CW 1234Z"));
  EXPECT_FALSE(isLoginPrompt("Hello W1AW, this is GB7DJK"));
}

}  // namespace
}  // namespace spot
