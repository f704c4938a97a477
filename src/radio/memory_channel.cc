#include "radio/memory_channel.h"

#include "text/basic_text.h"

namespace radio {

namespace {

// The last character of the decimal text of n, as a digit position of a field holds it.
std::string lastDigitOf(int n) { return text::right(text::decimalText(n), 1); }

}  // namespace

std::string channelDigits(int n) { return text::padLeft(text::decimalText(n), 2, '0'); }

std::string bankedChannelRewrite(std::string_view command) {
  std::string rewritten(command);
  if (rewritten.size() < 5) return rewritten;
  rewritten[3] = lastDigitOf(text::digitAt(command, 5) + 1)[0];
  rewritten[4] = '0';
  return rewritten;
}

std::string memoryChannelField(std::string_view nn, ChannelForm form) {
  if (form == ChannelForm::Plain) return std::string("0").append(nn);
  return lastDigitOf(text::digitAt(nn, 1) + 1) + "0" + text::mid(nn, 2, 1);
}

std::string selectMemoryChannelCommand(std::string_view nn, ChannelForm form) {
  return "mc" + memoryChannelField(nn, form) + ";";
}

}  // namespace radio
