// Lighthouse's own settings for bench/lighthouse.sh (a phone, or with
// ROOFJUMP_LIGHTHOUSE_FORM=desktop its desktop preset), reading the trace of
// the Chromium it runs. Lighthouse 12.2.3 looks for a frame's sequence number
// in its pipeline reports' `chrome_frame_reporter`, which newer Chromiums
// name `frame_reporter`: without it the trace's processing throws, and with
// it go the audits that name elements, the largest contentful paint's element
// and what shifted among them. The trace gets both names; nothing scored
// reads them.
import Trace from '../tests/web/node_modules/lighthouse/core/gather/gatherers/trace.js';
import defaults from '../tests/web/node_modules/lighthouse/core/config/default-config.js';
import desktop from '../tests/web/node_modules/lighthouse/core/config/desktop-config.js';

class TraceBothNames extends Trace {
  async getArtifact(context) {
    const trace = await super.getArtifact(context);
    for (const event of trace.traceEvents) {
      const args = event.args;
      if (
        event.name === 'PipelineReporter' &&
        args?.frame_reporter &&
        !args.chrome_frame_reporter
      ) {
        args.chrome_frame_reporter = args.frame_reporter;
      }
    }
    return trace;
  }
}

// Lighthouse's defaults whole (an extension could not swap a gatherer named
// by a string for one given as a class), with the desktop preset's settings
// over them when asked.
export default {
  ...defaults,
  settings:
    process.env.ROOFJUMP_LIGHTHOUSE_FORM === 'desktop'
      ? {...defaults.settings, ...desktop.settings}
      : defaults.settings,
  artifacts: defaults.artifacts.map((a) =>
    a.id === 'Trace' ? {id: 'Trace', gatherer: {implementation: TraceBothNames}} : a,
  ),
};
