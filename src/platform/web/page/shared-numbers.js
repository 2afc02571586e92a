// The numbers the page's script and the game's C++ side agree on, each named
// once here and once there (DomKeys.h, WebGame.h, SharedNumbers.h,
// scene/Controls.h).
// web_tests (SharedNumbersTest) reads this file and fails when the two
// differ, so keep each one a line `export const NAME = INTEGER;`.

// The modifier keys held at a key press, a bit each (DomKeys.h: DomModifier).
export const MODIFIER_SHIFT = 1;
export const MODIFIER_CONTROL = 2;
export const MODIFIER_ALT = 4;
export const MODIFIER_META = 8;
export const MODIFIER_ALT_GRAPH = 16;

// What roofjump_frame() answers (WebGame.h: WebGame::Frame).
export const FRAME_NONE = 0;
export const FRAME_SHOWN = 1;
export const FRAME_LATER = 2;

// The touch controls (scene/Controls.h: scene::Control).
export const CONTROL_SPACE = 0;
export const CONTROL_JUMP = 1;

// roofjump_next_tick_ms() when no tick will fall due (SharedNumbers.h).
export const NO_TICK = -1;

// measureText's answer packs a line's size into one number:
// width * 2 ** TEXT_WIDTH_SHIFT + height (SharedNumbers.h).
export const TEXT_WIDTH_SHIFT = 16;
