/*
 * Derives the drawing colours from the configured scheme and leaves the rest of the state
 * untouched.
 */
#include "screen/screen_state.h"

namespace screen {

void applyColourScheme(ScreenState& state, const ColourScheme& scheme) {
  state.normal = {scheme.normalFg, scheme.normalBg};
  // Normal 7 on 1 gives 1 on 7 reversed, or 15 on 1 under intensity.
  state.emphasis = scheme.reverseStyle ? ColourPair{scheme.normalBg, scheme.normalFg}
                                       : ColourPair{scheme.normalFg + 8, scheme.normalBg};
  state.reverseStyle = scheme.reverseStyle;
  state.plain = scheme.plain;
  state.current = state.normal;
}

}  // namespace screen
