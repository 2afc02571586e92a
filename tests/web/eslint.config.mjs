// The JavaScript linter's rules (scripts/check_js_python.sh runs it from the
// checkout's root): ESLint's recommended set, which catches undefined names,
// unused variables and unreachable code, and a few more that catch real
// faults. Layout is prettier's (.prettierrc.json), not the linter's.
import js from '@eslint/js';
import globals from 'globals';

export default [
  {linterOptions: {reportUnusedDisableDirectives: 'error'}},
  js.configs.recommended,
  {
    rules: {
      'array-callback-return': 'error',
      eqeqeq: 'error',
      'no-eval': 'error',
      'no-implied-eval': 'error',
      'no-new-func': 'error',
      'no-self-compare': 'error',
      'no-template-curly-in-string': 'error',
      'no-unmodified-loop-condition': 'error',
      'no-unreachable-loop': 'error',
      // A caught error left unread is a choice, not a fault.
      'no-unused-vars': ['error', {caughtErrors: 'none'}],
    },
  },
  {
    // The page's script: modules, bundled with emscripten's runtime
    // (roofjump.js) into the site's one script.
    files: ['src/platform/web/page/*.js'],
    languageOptions: {sourceType: 'module', globals: globals.browser},
  },
  {
    // The service worker: a classic script, its build's VERSION and FILES
    // written in front of it.
    files: ['src/platform/web/page/sw.js'],
    languageOptions: {sourceType: 'script', globals: globals.serviceworker},
  },
  {
    // Node.js programs that drive Chromium: some of their functions run in
    // the page.
    files: ['tests/web/*.mjs', 'scripts/*.mjs', 'bench/*.mjs'],
    languageOptions: {sourceType: 'module', globals: {...globals.node, ...globals.browser}},
  },
];
