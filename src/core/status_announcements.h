#pragma once
// What a status message says that the operator should hear: the changes since the last
// one, in words. The receive frequency comes apart from the rest, because a turning dial
// sends one at every step and the announcer thins those out.

#include <optional>
#include <string>
#include <vector>

#include "core/announcer.h"
#include "radio/status_message.h"

namespace core {

struct StatusWords {
  std::vector<std::string> lines;        // said at once, in this order
  std::optional<std::string> frequency;  // receive frequency and mode, or the offset
};

// before: the last status announced, none for the first.
StatusWords statusAnnouncements(const std::optional<radio::RadioStatus>& before,
                                const radio::RadioStatus& after);

// Says what changed since last and makes after the last one said.
void announceStatus(Announcer& announcer, std::optional<radio::RadioStatus>& last,
                    const radio::RadioStatus& after);

// "14.250 MHz USB"; an empty memory channel is "empty".
std::string spokenTuning(const radio::RadioStatus& status);

}  // namespace core
