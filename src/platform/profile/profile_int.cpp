/*
 * Reads an INI value as an int through ReadNumber, answering 0 when it yields nothing.
 */
#include "platform/profile/profile_int.h"

#include "base/text.h"

namespace platform {

int ParseProfileInt(std::wstring_view text) {
  constexpr NumberRules kRules{NumberRules::Sign::kPlusOrMinus, true, true, true};
  return ReadNumber<int>(text, kRules).value_or(0);
}

}  // namespace platform
