// web/page/serve.js -- serves the built page (build-web/page/) on 127.0.0.1, for scripts/web and
// the browser tests: the files as they are, with the types a browser needs (application/wasm
// for the program). `node web/page/serve.js DIR [PORT]` prints the URL; 0 picks a free port.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

// Resolves with {server, url, requests}; requests counts what was served, by path.
function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const requests = new Map();
  const server = http.createServer((req, res) => {
    const urlPath = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, urlPath === '/' ? 'index.html' : urlPath);
    // Nothing outside the page's folder is served.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      requests.set(urlPath, (requests.get(urlPath) || 0) + 1);
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/`, requests });
    });
  });
}

module.exports = { serve };

if (require.main === module) {
  const dir = process.argv[2] || 'build-web/page';
  const port = Number(process.argv[3] || 8080);
  if (!fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(`serve.js: ${dir} has no index.html; build the page first (scripts/web)`);
    process.exit(2);
  }
  serve(dir, port).then(({ url }) => {
    console.log(`Quorvel is served at ${url}  (parameters: ${url}?level=1&autoplay=1&skill=expert)`);
  }, (error) => {
    console.error(`serve.js: cannot serve on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  });
}
