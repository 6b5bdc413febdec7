// Reference oracle for the scheduler tests: replays answer sequences with
// ts-fsrs (the published FSRS implementation, pinned in package.json) and
// prints every intermediate card state as JSON.
//
// Usage:  node planer_referenz.mjs < input.json > output.json
//
// Input (stdin):
//   { "parameter": { "zielBehalten": 0.9, "gewichte": [21 numbers],
//                    "lernschritte": [minutes...], "neulernschritte": [minutes...] },
//     "faelle": [ { "name": "...", "antworten": [ { "zeit": ISO, "note": 1..4 } ] } ] }
// Output (stdout):
//   { "faelle": [ { "name": ..., "nachJeder": [ { "phase", "schritt", "stabilitaet",
//       "schwierigkeit", "faellig", "tage", "wiederholungen", "vergessen" } ] } ] }

import { readFileSync } from 'node:fs';
import { fsrs, generatorParameters, createEmptyCard } from 'ts-fsrs';

function fail(message) {
  process.stderr.write(`planer_referenz: ${message}\n`);
  process.exit(2);
}

// Steps are whole minutes; ts-fsrs parses "<n>m" with parseInt, so anything
// else would be silently truncated. Reject it instead.
function toSteps(minutes, field) {
  if (!Array.isArray(minutes)) fail(`${field} must be an array`);
  return minutes.map((m) => {
    if (!Number.isInteger(m) || m < 0) fail(`${field}: invalid step ${m}`);
    return `${m}m`;
  });
}

function parseTime(text, where) {
  const date = new Date(text);
  if (typeof text !== 'string' || Number.isNaN(date.getTime())) fail(`${where}: invalid time ${text}`);
  return date;
}

let input;
try {
  input = JSON.parse(readFileSync(0, 'utf8'));
} catch (e) {
  fail(`cannot parse stdin as JSON: ${e.message}`);
}

const p = input.parameter ?? fail('missing "parameter"');
if (!Array.isArray(p.gewichte) || p.gewichte.length !== 21 || !p.gewichte.every(Number.isFinite)) {
  fail('"gewichte" must be 21 finite numbers');
}

const params = generatorParameters({
  request_retention: p.zielBehalten,
  w: p.gewichte,
  enable_fuzz: false,
  enable_short_term: true,
  learning_steps: toSteps(p.lernschritte, 'lernschritte'),
  relearning_steps: toSteps(p.neulernschritte, 'neulernschritte'),
  maximum_interval: 36500,
});
const scheduler = fsrs(params);

// ts-fsrs silently clamps weights into its allowed ranges; make that visible.
const effective = scheduler.parameters.w;
p.gewichte.forEach((w, i) => {
  if (effective[i] !== w) process.stderr.write(`planer_referenz: w[${i}] ${w} clamped to ${effective[i]}\n`);
});

const faelle = (input.faelle ?? []).map((fall, fi) => {
  const antworten = fall.antworten ?? [];
  const nachJeder = [];
  if (antworten.length > 0) {
    // Fresh card created at the time of the first answer.
    let card = createEmptyCard(parseTime(antworten[0].zeit, `case ${fi}, answer 0`));
    antworten.forEach((a, ai) => {
      const zeit = parseTime(a.zeit, `case ${fi}, answer ${ai}`);
      if (![1, 2, 3, 4].includes(a.note)) fail(`case ${fi}, answer ${ai}: invalid grade ${a.note}`);
      card = scheduler.next(card, zeit, a.note).card;
      nachJeder.push({
        phase: card.state,
        schritt: card.learning_steps,
        stabilitaet: card.stability,
        schwierigkeit: card.difficulty,
        faellig: card.due.toISOString(),
        tage: card.scheduled_days,
        wiederholungen: card.reps,
        vergessen: card.lapses,
      });
    });
  }
  return { name: fall.name, nachJeder };
});

process.stdout.write(`${JSON.stringify({ faelle })}\n`);
