// The page's test hooks (src/platform/web/page/hooks.js) in Node.js: what
// they record of a page open for hours stays bounded, the newest kept.
//
//   node tests/web/hooks_test.mjs
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
globalThis.window = {};
const {HELD, installHooks} = await import(path.join(here, '../../src/platform/web/page/hooks.js'));

const game = {meter: () => 0, fallCountdown: () => 60};

test('each list keeps its newest entries, and no more than twice as many', () => {
  const watch = installHooks(() => {});
  const hooks = window.roofjump;
  hooks.record = true;
  // list, how many it holds, and what adds entry i, read back as i
  const cases = [
    ['soundsAsked', HELD.sounds, (i) => watch.soundAsked(i), (entry) => entry],
    ['alertsPlayed', HELD.sounds, (i) => watch.soundPlayed(i, true), (entry) => entry],
    ['ticks', HELD.ticks, (i) => watch.ticksRan(i, i, 0, game), (entry) => entry.due],
    ['frameCosts', HELD.ticks, (i) => watch.frameShown(i, 0), (entry) => entry.compose],
  ];
  for (const [list, held, add, read] of cases) {
    const total = 5 * held + 3;
    for (let i = 0; i < total; ++i) {
      add(i);
    }
    const kept = hooks[list].map(read);
    assert.ok(kept.length >= held && kept.length < 2 * held, `${list}: ${kept.length} kept`);
    assert.deepEqual(
      kept.slice(-held),
      Array.from({length: held}, (_, i) => total - held + i),
      `${list}: the newest ${held}, in order`,
    );
  }
  assert.equal(hooks.soundsPlayed.length, hooks.alertsPlayed.length, 'each alert a sound played');
  assert.equal(hooks.frames, 5 * HELD.ticks + 3, 'every frame counted');
});
