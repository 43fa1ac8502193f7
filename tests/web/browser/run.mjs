// Runs one browser test case of cases.mjs on a headless Chromium of its own.
// Usage: node run.mjs CASE   (KORV_PAGE, KORV_PROBE_PAGE, KORV_REFERENCE name the pages and tool)
import { Browser } from './chromium.mjs';
import { cases } from './cases.mjs';

const name = process.argv[2];
if (!cases[name]) {
  console.error(`no case ${name}; the cases: ${Object.keys(cases).join(', ')}`);
  process.exit(2);
}
const browser = await Browser.launch();
let status = 0;
try {
  await cases[name](browser);
  console.log(`${name}: passed`);
} catch (error) {
  console.error(`${name}: ${error.stack ?? error}`);
  status = 1;
} finally {
  await browser.close();
}
process.exit(status);
