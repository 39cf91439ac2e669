// Writes the site's index.html: the twenty programs, each with its line and, where
// pictures/<name>.png exists in the site, a picture of its screen. The page needs no
// script, so it lists the programs from a file and with JavaScript off too. Also names
// the graphics programs in run.html, whose first script fetches no terminal for them.
// Usage: node web/make-index.mjs <site folder>
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { programs } from './programs.js';

const site = process.argv[2];
const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

const rows = programs.map(({ name, kind, line }) => {
  const picture = `pictures/${name}.png`;
  const [width, height] = kind === 'graphics' ? [320, 240] : [320, 200];
  const image = existsSync(join(site, picture))
    ? `<img src="${picture}" width="${width}" height="${height}" loading="lazy" alt="${escape(name)}'s screen">`
    : '';
  return `<li><a href="run.html#${name}">${image}<span class="name">${name}</span></a> <span class="line">${escape(line)}</span></li>`;
});

writeFileSync(join(site, 'index.html'), `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>PC suite in the browser</title>
<link rel="icon" href="favicon.svg" type="image/svg+xml">
<link rel="stylesheet" href="site.css">
</head>
<body>
<h1>PC suite</h1>
<p>Twenty PC text-mode and graphics programs: a windowing toolkit with menus, dialogs and
mouse, its graphics twin, two file viewers, trip expense samples and small demos. Pick one;
it runs in its own page. Alt-X ends every toolkit program; on a phone, a row of PC keys
comes with the screen.</p>
<p id="served" class="notice" hidden>The programs load their code from a web server, so they cannot run from
a file: serve this folder over http, e.g. with <code>python3 -m http.server</code> in it, and open
http://localhost:8000/.</p>
<ul id="programs">
${rows.join('\n')}
</ul>
<p><a href="notices.txt">Notices</a> for the terminal emulator and the fonts this site ships.</p>
<script>
  if (location.protocol === 'file:') document.getElementById('served').hidden = false;
</script>
</body>
</html>
`);

const runPage = join(site, 'run.html');
const graphics = programs.filter((program) => program.kind === 'graphics').map((program) => program.name);
writeFileSync(runPage, readFileSync(runPage, 'utf8').replace('data-graphics=""', `data-graphics="${graphics.join(' ')}"`));
