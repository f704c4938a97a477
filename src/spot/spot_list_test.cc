/*
 * Checks how spots are merged, refused, dropped and filtered, with times passed in by hand, so ten
 * minutes go by without waiting. calls() reduces the list to its station calls in shown order,
 * which lets one comparison check both order and filtering.
 */
#include "spot/spot_list.h"

#include <gtest/gtest.h>

namespace spot {
namespace {

using namespace std::chrono_literals;

Spot spotOf(const std::string& dx, std::int64_t hertz, const std::string& comment = "") {
  return Spot{"W1AW", hertz, dx, comment, "1234Z", ""};
}

std::vector<std::string> calls(const SpotList& list, const Filter& f = {}) {
  std::vector<std::string> out;
  for (std::size_t i : list.shown(f)) out.push_back(list.at(i).spot.dx);
  return out;
}

TEST(SpotList, NewestFirstAndTheSameDxNearbyWithinTenMinutesIsOneLine) {
  SpotList list;
  platform::Micros t{0};
  EXPECT_EQ(list.add(spotOf("JA1XYZ", 14'025'000), t), SpotList::Added::New);
  EXPECT_EQ(list.add(spotOf("K1A", 7'010'000), t + 1s), SpotList::Added::New);
  EXPECT_EQ(calls(list), (std::vector<std::string>{"K1A", "JA1XYZ"}));

  // Heard again 900 Hz off: brought up to date and to the top.
  EXPECT_EQ(list.add(spotOf("JA1XYZ", 14'025'900, "up 2"), t + 2min), SpotList::Added::Updated);
  EXPECT_EQ(calls(list), (std::vector<std::string>{"JA1XYZ", "K1A"}));
  EXPECT_EQ(list.at(0).spot.comment, "up 2");
  EXPECT_EQ(list.at(0).spot.hertz, 14'025'900);

  // Another band, more than 1 kHz away, or more than ten minutes later: a line of its own.
  EXPECT_EQ(list.add(spotOf("JA1XYZ", 21'025'000), t + 3min), SpotList::Added::New);
  // 7011100 is 1100 Hz from 7010000, just past the 1000 Hz limit.
  EXPECT_EQ(list.add(spotOf("K1A", 7'011'100), t + 4min), SpotList::Added::New);
  // The entry at 14025900 was last heard at 2 minutes, 11 minutes before; the ten minutes count
  // from that update and not from the first spot at 0.
  EXPECT_EQ(list.add(spotOf("JA1XYZ", 14'025'900), t + 13min), SpotList::Added::New);
  EXPECT_EQ(list.size(), 5u);
}

TEST(SpotList, OnlyWhatTheRadioTunesAndAtMostAThousand) {
  SpotList list;
  EXPECT_EQ(list.add(spotOf("VHF", 144'300'000), 0s), SpotList::Added::Refused);
  EXPECT_EQ(list.add(spotOf("LOW", 29'000), 0s), SpotList::Added::Refused);
  EXPECT_EQ(list.size(), 0u);
  // Neighbours lie 10 Hz apart, well within 1 kHz, so only the different calls keep them from
  // merging. Of C0 to C1499 the last 1000 remain, C500 to C1499.
  for (int i = 0; i < 1500; ++i)
    list.add(spotOf(std::string("C").append(std::to_string(i)), 14'000'000 + i * 10),
             platform::Micros(i));
  EXPECT_EQ(list.size(), SpotList::kLimit);
  EXPECT_EQ(list.at(0).spot.dx, "C1499");
  EXPECT_EQ(list.at(SpotList::kLimit - 1).spot.dx, "C500");  // the oldest went first
}

TEST(SpotList, FiltersByBandKindAndCall) {
  SpotList list;
  list.add(spotOf("JA1XYZ", 14'025'000), 0s);        // 20 m CW
  list.add(spotOf("PY2XX", 14'074'000, "FT8"), 1s);  // 20 m digital
  list.add(spotOf("VK9XX", 7'150'000), 2s);          // 40 m phone
  list.add(spotOf("JA2ABC", 7'005'000), 3s);         // 40 m CW
  Filter twenty;
  twenty.bandKey = 5;
  EXPECT_EQ(calls(list, twenty), (std::vector<std::string>{"PY2XX", "JA1XYZ"}));
  Filter cw;
  cw.phone = cw.digital = false;
  EXPECT_EQ(calls(list, cw), (std::vector<std::string>{"JA2ABC", "JA1XYZ"}));
  Filter phone;
  phone.cw = phone.digital = false;
  EXPECT_EQ(calls(list, phone), (std::vector<std::string>{"VK9XX"}));
  Filter ja;
  ja.call = "JA";
  // Both conditions must hold: JA1XYZ matches the call too, but at 14 MHz it is outside the band
  // of key 3.
  ja.bandKey = 3;
  EXPECT_EQ(calls(list, ja), (std::vector<std::string>{"JA2ABC"}));
}

}  // namespace
}  // namespace spot
