// Reads a review-log CSV with the published converter and prints the histories it makes
// of it: one per answer on a later day, each a list of [grade, days since the answer
// before].
//
//   node lernverlauf_referenz.mjs FILE HOUR_THE_DAY_BEGINS TIME_ZONE
import { readFileSync } from "node:fs";
import { convertCsvToFsrsItems } from "@open-spaced-repetition/binding";

const [datei, stunde, zone] = process.argv.slice(2);

// Minutes east of UTC in `zone` at `ms`.
function versatz(ms, zone) {
  const teile = new Intl.DateTimeFormat("en-US", {
    timeZone: zone,
    hourCycle: "h23",
    year: "numeric",
    month: "numeric",
    day: "numeric",
    hour: "numeric",
    minute: "numeric",
    second: "numeric",
  }).formatToParts(ms);
  const wert = (typ) => Number(teile.find((t) => t.type === typ).value);
  const lokal = Date.UTC(wert("year"), wert("month") - 1, wert("day"), wert("hour"),
    wert("minute"), wert("second"));
  return Math.round((lokal - Math.floor(ms / 1000) * 1000) / 60000);
}

const eintraege = convertCsvToFsrsItems(readFileSync(datei), Number(stunde), zone, versatz);
process.stdout.write(
  JSON.stringify(eintraege.map((e) => e.reviews.map((r) => [r.rating, r.deltaT]))),
);
