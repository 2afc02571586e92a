// What a platform does to run the game: the contract, in one place. A new
// platform is this header, one existing platform read beside it (the desktop,
// platform/sdl/RealTimeLoop.cpp and main.cpp; the browser,
// platform/web/WebGame.cpp; no window at all, platform/null/Headless.h), and
// its own calls; no rule of the game goes in it. Including this header gives
// it every seam and the cycle.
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
// - a display (scene::Display): whether the game window is on screen, a way
//   to show it, and a way to present a frame (a scene::Framebuffer of the
//   window's client area) in it; and a way to wait for its events until a
//   deadline without spinning (scene::planWait says how long for what).
//
// It builds the game's form on the clock, sound and folder
// (scene::Services), and a scene::GameSession on the form (whose clock it
// reads), the boxes, the text and the display's refresh
// (FramePacer::refreshOf; a page, FramePacer::page()). Then it calls:
// 1. session.setReducedMotion(on) when the player asks for reduced motion
//    (the desktops' --reduce-motion, through the program's flow; a page,
//    prefers-reduced-motion, and again whenever it changes), then
//    session.start(FormCreate), once, before anything else;
// 2. for each event, as it comes:
//    - a key going down: its stroke in the core's key names
//      (scene::KeyStroke, mapped from the platform's own key names) through
//      the key rules (typedByKey and typedText, or typedByStroke), then
//      session.keyDown(code, typed, inBox); a key the session says is a
//      box's goes to the stack's keyDown (the box aimed at, else the one on
//      top), which closes it when it is a key that closes boxes;
//    - text reported apart from its key: session.keyText(typed, inBox);
//    - a key going up: session.keyUp(code, inBox), for every key;
//    - the window lost its pixels: session.exposed();
// 3. session.turn(display, show) after each batch of events and at each
//    wake-up: the ticks due, the window shown when `show` says (the desktops
//    once no box is open, so that a box start-up opened comes first), and a
//    frame presented if one is due;
// 4. it sleeps until session.wakeAt() or the next event, and goes back to 2.
// A loop driven from outside (a page) makes the turn's calls itself:
// session.windowShown() when its window is on screen, runDueTicks() at its
// wake-ups, afterEvents() after an event, and frame(), presented() at its
// display's frames when frameWanted().
// Every call is on one thread; nothing in the game blocks.
#pragma once

#include "scene/Clock.h"
#include "scene/Display.h"
#include "scene/ErrorBoxes.h"
#include "scene/Form.h"
#include "scene/FramePacer.h"
#include "scene/GameSession.h"
#include "scene/Sound.h"
#include "scene/Text.h"
#include "scene/TypedKeys.h"
