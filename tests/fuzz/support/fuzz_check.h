#pragma once
// A broken property ends the run as a crash, so that libFuzzer keeps the input.

#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] void fail(std::string_view what, const std::string& detail = {});
inline void require(bool ok, std::string_view what) {
  if (!ok) fail(what);
}
// The detail (a function giving a text) is made only when the property is broken.
template <class Detail>
void require(bool ok, std::string_view what, Detail detail) {
  if (!ok) fail(what, detail());
}
// Bytes with \xHH escapes for everything unprintable, for a failure's detail.
std::string escaped(std::string_view bytes);

}  // namespace fuzz
