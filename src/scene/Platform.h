// What a platform does to run the game: the contract, in one place. A new
// platform is this header, one existing platform read beside it (the desktop,
// platform/sdl/RealTimeLoop.cpp and main.cpp; the browser,
// platform/web/WebGame.cpp), and its own calls; no rule of the game goes in
// it. Including this header gives it every seam and the cycle.
//
// It provides:
// - a clock (scene::Clock): microseconds that never go back; the game's
//   timers count on it;
// - sound (scene::SoundPlayer): one channel, a new sound cuts off the one
//   playing; it reads the file again on every play, and a missing or broken
//   file plays the alert instead of failing;
// - error boxes (scene::ErrorBoxes): a box is state, not a blocking call;
//   a platform derives from scene::ErrorBoxStack, which decides their order,
//   repeats, keys, OK button, place and size, and only creates, paints,
//   raises and closes its windows;
// - a text rasteriser (scene::TextRasteriser): one line of the game's
//   one-byte characters in a face and a size, as coverage;
// - a way to present a frame (a scene::Framebuffer of the window's client
//   area) in the game window, and a way to wait for its events until a
//   deadline without spinning (scene::planWait says how long for what).
//
// It builds the game's form on the clock, sound and folder
// (scene::Services), and a scene::GameSession on the form (whose clock it
// reads), the boxes, the text and the display's refresh
// (FramePacer::refreshOf). Then it calls:
// 1. session.start(FormCreate), once, before anything else;
// 2. session.windowShown() when the game window is first on screen (its
//    choice: the desktop after a box that start-up opened is closed, a page
//    at once, behind the box);
// 3. for each event, as it comes:
//    - a key going down: its stroke in the core's key names
//      (scene::KeyStroke, mapped from the platform's own key names) through
//      the key rules (typedByKey and typedText, or typedByStroke), then
//      session.keyDown(code, typed, inBox); a key the session says is a
//      box's goes to the stack's keyDown (the box aimed at, else the one on
//      top), which closes it when it is a key that closes boxes;
//    - text reported apart from its key: session.keyText(typed, inBox);
//    - a key going up: session.keyUp(code, inBox), for every key;
//    - the window lost its pixels: session.exposed();
// 4. session.runDueTicks() after each batch of events and at each wake-up:
//    the ticks due run, and what changed is noted for the frame; a platform
//    that asks frameWanted() after an event, between wake-ups, calls
//    session.afterEvents() there to note it;
// 5. session.frame() when the window may draw (at once, or at the display's
//    next frame when frameWanted()); a frame it returns is presented, then
//    session.presented() as soon as it is on screen;
// 6. it sleeps until session.wakeAt() or the next event, and goes back to 3.
// Every call is on one thread; nothing in the game blocks.
#pragma once

#include "scene/Clock.h"
#include "scene/ErrorBoxes.h"
#include "scene/Form.h"
#include "scene/FramePacer.h"
#include "scene/GameSession.h"
#include "scene/Sound.h"
#include "scene/Text.h"
#include "scene/TypedKeys.h"
