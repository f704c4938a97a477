#pragma once
// How an announcement stands against the others, so that a speech service that knows
// what it is saying can keep speech current: a state line is worth hearing only while it
// is the newest, a message must be heard whole and in order, a typed key at once.

namespace platform {

enum class Urgency {
  kState,           // the radio's frequency and state: replaces the state lines before it
  kStateContinued,  // the next line of the same state: follows the one before it
  kMessage,         // questions, answers, messages: in order, never cut by a state line
  kTyped,           // a key echoed as it is typed
};

}  // namespace platform
