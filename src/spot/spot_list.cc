/*
 * Holds the spots with the newest at the front and hands out filtered views as indices, which stay
 * good only until the next spot is added. An accepted spot goes to the front, so heardAt falls
 * towards the back; that order lets the search for a repeat stop early.
 */
#include "spot/spot_list.h"

#include <cstdlib>

namespace spot {

bool Filter::passes(const Entry& e) const {
  if (bandKey != 0) {
    const Band* band = bandOf(e.spot.hertz);
    // A frequency in no band passes only when bandKey is 0.
    if (!band || band->key != bandKey) return false;
  }
  bool kindShown = e.mode.kind == Kind::Cw ? cw : e.mode.kind == Kind::Phone ? phone : digital;
  if (!kindShown) return false;
  return call.empty() || e.spot.dx.find(call) != std::string::npos;
}

SpotList::Added SpotList::add(const Spot& spot, platform::Micros now) {
  if (!tunable(spot.hertz)) return Added::Refused;
  Entry entry{spot, chooseMode(spot.hertz, spot.comment), now};
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (now - it->heardAt > kSameWithin) break;  // the rest are older still
    // The stored frequency moves with each update, so the next spot is measured from the latest
    // one: after 14025000 and 14025900, 14026800 still joins.
    if (it->spot.dx == spot.dx && std::llabs(it->spot.hertz - spot.hertz) <= kSameWithinHertz) {
      entries_.erase(it);
      entries_.push_front(std::move(entry));
      return Added::Updated;
    }
  }
  entries_.push_front(std::move(entry));
  if (entries_.size() > kLimit) entries_.pop_back();
  return Added::New;
}

std::vector<std::size_t> SpotList::shown(const Filter& filter) const {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (filter.passes(entries_[i])) out.push_back(i);
  return out;
}

}  // namespace spot
