#pragma once
// One DX-cluster spot as the cluster sends it: who heard whom, where and when.

#include <cstdint>
#include <string>

namespace spot {

struct Spot {
  std::string spotter;  // the call before the colon, as sent ("W1AW", "DL1ABC-#")
  std::int64_t hertz = 0;
  std::string dx;       // the station spotted
  std::string comment;  // may be empty
  std::string time;     // "1234Z", UTC
  // What some clusters add after the time: the spotter's locator ("FN42") or state or
  // country ("MA"); "" when none.
  std::string spotterPlace;
};

}  // namespace spot
