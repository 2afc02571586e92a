// The fall as both desktops' loop benchmarks time it, on the platform's own
// loop: from the end of the arc to the landing.
#pragma once

#include <cstdio>
#include <optional>

#include "TickForm.h"
#include "game/Unit1.h"
#include "scene/Clock.h"
#include "scene/GameSession.h"

namespace bench {

// A jump with what power there is, then the fall timed from the end of the
// arc (Timer4 set to 300) to the landing (the score box shown), printed with
// the frames shown from the jump on. `runUntil(done)` runs the platform's
// loop until `done()` says so.
template <class RunUntil>
void timeTheFall(scene::GameSession& session, TForm1& form, const scene::Clock& clock,
                 RunUntil runUntil) {
  session.loop().keyPress('j');
  session.loop().keyUp();
  std::optional<Time> fallStart;
  const long framesAtJump = session.framesShown();
  runUntil([&] {
    if (!fallStart && form.Timer4.interval() == 300) {
      fallStart = clock.now();
    }
    return form.Label4.visible();
  });
  const double fallMs = ms(clock.now() - *fallStart);
  std::printf(
      "the fall: %.1f ms against 6800 nominal (%+.2f %%), %ld frames from jump to landing\n",
      fallMs, 100.0 * (fallMs - 6800.0) / 6800.0, session.framesShown() - framesAtJump);
}

}  // namespace bench
