// Load figures of `opdock serve` under what anyone on this machine can do to it, printed, never
// asserted (not a test; `npm run load`, with OPDOCK naming the binary):
//   1. a page's answer times while 200 idle and 20 slow (one header byte a second) connections
//      are open;
//   2. the server's peak memory (VmHWM) under a flood of headers without the token, 200 MB from
//      one connection and from each of eight;
//   3. 100 stops (SIGTERM; ROUNDS=N for another number) while four clients keep requests in
//      flight: how long each took, and how many hung.
// Every connection goes to 127.0.0.1 only, every loop is bounded and the script ends by itself.
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import { startServer } from './helpers.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const ms = (n) => `${n.toFixed(1)} ms`;
const mb = (kb) => `${(kb / 1024).toFixed(1)} MB`;

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;
}

function memoryOf(pid) {
  const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  const field = (name) => Number(new RegExp(`${name}:\\s+(\\d+)`).exec(status)?.[1] ?? NaN);
  return { peak: field('VmHWM'), now: field('VmRSS') };
}

// The cookie the server sets for its token, whatever it names it.
async function cookieOf(server) {
  const res = await get(server, `/?token=${server.token}`, {}, 10000);
  const set = [].concat(res.headers['set-cookie'] || [])[0] || '';
  return set.split(';')[0];
}

function get(server, path, headers = {}, timeout = 30000) {
  return new Promise((resolve, reject) => {
    const started = performance.now();
    const req = http.request({
      host: '127.0.0.1', port: server.port, path, agent: false,
      headers: { Host: server.host, ...headers },
    }, (res) => {
      res.resume();
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, time: performance.now() - started }));
    });
    req.on('error', reject);
    req.setTimeout(timeout, () => req.destroy(new Error(`no answer in ${timeout} ms`)));
    req.end();
  });
}

function connect(port) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1', () => resolve(socket));
    socket.on('error', reject);
  });
}

async function busyPage() {
  const server = await startServer();
  const cookie = await cookieOf(server);
  const idle = [];
  const slow = [];
  const closedAt = [];
  const opened = performance.now();
  const watch = (socket) => {
    socket.on('error', () => {});
    socket.on('close', () => closedAt.push(performance.now() - opened));
  };
  for (let i = 0; i < 200; ++i) {
    const socket = await connect(server.port);
    watch(socket);
    idle.push(socket);
  }
  const request = `GET ${server.at('api/state')} HTTP/1.1\r\nHost: ${server.host}\r\nX-Slow: ${'a'.repeat(4000)}\r\n\r\n`;
  for (let i = 0; i < 20; ++i) {
    const socket = await connect(server.port);
    watch(socket);
    slow.push({ socket, sent: 0 });
  }
  const drip = setInterval(() => {
    for (const s of slow) if (!s.socket.destroyed && s.sent < request.length) s.socket.write(request[s.sent++]);
  }, 1000);

  const times = [];
  let failed = 0;
  const until = performance.now() + 20000;
  while (performance.now() < until) {
    try {
      const res = await get(server, server.at('api/state?parts=undo'), { Cookie: cookie });
      if (res.status === 200) times.push({ at: performance.now() - opened, time: res.time });
      else ++failed;
    } catch (e) {
      ++failed;
    }
    await sleep(250);
  }
  clearInterval(drip);
  const dripped = slow.map((s) => s.sent);
  for (const s of [...idle, ...slow.map((x) => x.socket)]) s.destroy();
  await server.stop();
  const firstClosed = Math.min(...closedAt, Infinity);
  const held = times.filter((t) => t.at < firstClosed).map((t) => t.time);
  const all = times.map((t) => t.time);
  console.log('1. a page while 200 idle and 20 slow connections are open (20 s)');
  console.log(`   answered ${times.length} of ${times.length + failed}; answer time median ${ms(quantile(all, 0.5))}, 95% ${ms(quantile(all, 0.95))}, most ${ms(Math.max(...all))}`);
  console.log(`   while all 220 were still open: ${held.length} answered, median ${ms(quantile(held, 0.5))}, most ${ms(Math.max(...held))}`);
  const closedInTime = closedAt.filter((t) => t < 20000);
  console.log(`   the server closed ${closedInTime.length} of the 220 held connections within the 20 s (first at ${ms(firstClosed)}); the slow ones got ${Math.max(...dripped)} header bytes in at most`);
}

// Sends headers of ~50 bytes each, without the token, until `bytes` went or the server closed.
function flood(server, bytes) {
  return new Promise((resolve) => {
    const socket = net.connect(server.port, '127.0.0.1');
    let sent = 0;
    let answer = '';
    let line = 0;
    const block = () => {
      let text = '';
      while (text.length < 64 * 1024) text += `X-Filler-${line++}: ${'a'.repeat(32)}\r\n`;
      return text;
    };
    const pump = () => {
      while (sent < bytes) {
        const text = block();
        sent += text.length;
        if (!socket.write(text)) return socket.once('drain', pump);
      }
      socket.end('\r\n');
    };
    socket.on('connect', () => {
      socket.write(`GET ${server.at('api/state')} HTTP/1.1\r\nHost: ${server.host}\r\n`);
      pump();
    });
    socket.on('data', (d) => { answer += d.toString('latin1'); });
    socket.on('error', () => {});
    socket.on('close', () => resolve({ sent: Math.min(sent, bytes), status: answer.slice(9, 12) || 'none' }));
  });
}

async function headerFlood() {
  console.log('2. peak memory (VmHWM) under floods of headers without the token, 200 MB from each connection');
  for (const connections of [1, 8]) {
    const server = await startServer();
    const before = memoryOf(server.child.pid);
    const started = performance.now();
    const results = await Promise.all(Array.from({ length: connections }, () => flood(server, 200 * 1024 * 1024)));
    const after = memoryOf(server.child.pid);
    const took = performance.now() - started;
    const res = await get(server, server.at('api/state?parts=undo'), { Cookie: await cookieOf(server) });
    await server.stop();
    const went = results.reduce((sum, r) => sum + r.sent, 0);
    console.log(`   ${connections} connection(s): peak ${mb(before.peak)} before, ${mb(after.peak)} after (now ${mb(after.now)}); ` +
      `${(went / 1024 / 1024).toFixed(1)} MB sent before the server closed, answers ${[...new Set(results.map((r) => r.status))].join(', ')}, in ${ms(took)}; a page then got ${res.status}`);
  }
}

async function stopsUnderLoad() {
  const rounds = Number(process.env.ROUNDS || 100);
  const stops = [];
  let hangs = 0;
  const statuses = {};
  for (let round = 0; round < rounds; ++round) {
    const server = await startServer();
    const cookie = await cookieOf(server);
    let running = true;
    const client = async (i) => {
      while (running) {
        try {
          const path = server.at(i % 2 ? 'api/state' : 'api/state?parts=drawing,docker,effects');
          const res = await get(server, path, { Cookie: cookie }, 20000);
          statuses[res.status] = (statuses[res.status] || 0) + 1;
        } catch (e) {
          statuses.refused = (statuses.refused || 0) + 1;
          await sleep(5);
        }
      }
    };
    const clients = Array.from({ length: 4 }, (_, i) => client(i));
    await sleep(100 + (round % 10) * 20);
    const exited = new Promise((resolve) => server.child.once('exit', resolve));
    const signalled = performance.now();
    server.child.kill('SIGTERM');
    const hung = await Promise.race([exited.then(() => false), sleep(5000).then(() => true)]);
    if (hung) ++hangs;
    else stops.push(performance.now() - signalled);
    running = false;
    await server.stop().catch((e) => console.log(`   round ${round}: ${e.message.split('\n').slice(0, 4).join(' / ')}`));
    await Promise.all(clients);
  }
  console.log(`3. ${rounds} stops (SIGTERM) with 4 clients keeping requests in flight`);
  console.log(`   hung (no exit within 5 s): ${hangs}; stop to exit median ${ms(quantile(stops, 0.5))}, 95% ${ms(quantile(stops, 0.95))}, most ${ms(Math.max(...stops))}`);
  console.log(`   answers the clients got: ${Object.entries(statuses).map(([k, v]) => `${k}: ${v}`).join(', ')}`);
}

const which = process.argv.slice(2);
const run = (name) => which.length === 0 || which.includes(name);
if (run('busy')) await busyPage();
if (run('flood')) await headerFlood();
if (run('stops')) await stopsUnderLoad();
