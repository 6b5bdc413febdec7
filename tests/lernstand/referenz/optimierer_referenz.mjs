// Fits the model's weights to histories with the published optimizer, and scores weights
// on other histories with its own evaluation.
//
// stdin: {"training": [history], "pruefung": [history], "gewichte": {"name": [21 numbers]}}
//   a history is a list of answers [grade 1..4, days since the answer before, day];
//   the day orders the answers of all histories in time, as the optimizer expects.
// stdout: {"gewichte": [21], "millisekunden": n, "verlust": {"name": log loss, ...,
//          "referenz": ..., "standard": ...}}
import { readFileSync } from "node:fs";
import {
  FSRSBinding,
  FSRSBindingItem,
  FSRSBindingReview,
  computeParameters,
} from "@open-spaced-repetition/binding";

// One item per answer on a later day than the one before, with the history before it,
// oldest first.
function eintraege(verlaeufe) {
  const liste = [];
  verlaeufe.forEach((verlauf, karte) => {
    for (let i = 1; i < verlauf.length; ++i) {
      if (verlauf[i][1] > 0)
        liste.push({ tag: verlauf[i][2], karte, bis: i + 1, verlauf });
    }
  });
  liste.sort((a, b) => a.tag - b.tag || a.karte - b.karte || a.bis - b.bis);
  return liste.map(
    (e) =>
      new FSRSBindingItem(
        e.verlauf.slice(0, e.bis).map(([note, tage]) => new FSRSBindingReview(note, tage)),
      ),
  );
}

const eingabe = JSON.parse(readFileSync(0, "utf8"));
const training = eintraege(eingabe.training);
const pruefung = eintraege(eingabe.pruefung);

// The binding looks for the fit's end every `timeout` milliseconds (500 unless told):
// looked for every millisecond, the time is the fit's own.
const anfang = process.hrtime.bigint();
const referenz = await computeParameters(training, { enableShortTerm: true, timeout: 1 });
const millisekunden = Number(process.hrtime.bigint() - anfang) / 1e6;

const verlust = {};
const gewichte = { ...(eingabe.gewichte ?? {}), referenz, standard: undefined };
for (const [name, w] of Object.entries(gewichte))
  verlust[name] = new FSRSBinding(w).evaluate(pruefung).logLoss;
process.stdout.write(JSON.stringify({ gewichte: referenz, millisekunden, verlust }));
