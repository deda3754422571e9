// Realtime relay figures: 50 simulated clients on one workspace, each sending a cursor every
// 45 ms for 30 s over loopback; relay latency (p50/p95/p99) and the server's CPU and memory.
// Once with one server process, once with two processes sharing Redis. Figures only.
import { spawn, spawnSync, type ChildProcess } from "node:child_process";
import { appendFileSync, openSync, readFileSync } from "node:fs";
import { createServer } from "node:net";
import { loadavg } from "node:os";
import { join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { parseArgs } from "node:util";
import { apiSignIn, DESIGNER, OWNER, type Account } from "../../e2e/browser/accounts.ts";
import type { ApiServerProcess } from "../../e2e/browser/serverProcess.ts";
import { BUCKET_MS } from "./histogram.ts";

const { values } = parseArgs({ options: { work: { type: "string" }, clients: { type: "string" }, seconds: { type: "string" } } });
const work = values.work!;
const CLIENTS = Number(values.clients ?? 50);
const SECONDS = Number(values.seconds ?? 30);
const BASELINE_CLIENTS = 2;
const BASELINE_SECONDS = 10;
const repo = resolve(import.meta.dirname, "..", "..");
const MARINA: Account = { email: "marina@aurora.test", password: "Aurora#Membro1", name: "Marina Lopes" };
const TICKS_PER_SECOND = Number(spawnSync("getconf", ["CLK_TCK"]).stdout.toString().trim() || 100);
const children: ChildProcess[] = [];

function track(child: ChildProcess): ChildProcess {
  children.push(child);
  appendFileSync(join(work, "pids"), `${child.pid}\n`);
  return child;
}

async function freePort(): Promise<number> {
  const probe = createServer();
  await new Promise<void>((done) => probe.listen(0, "127.0.0.1", done));
  const port = (probe.address() as { port: number }).port;
  await new Promise((done) => probe.close(done));
  return port;
}

async function waitFor(what: string, test: () => Promise<boolean>): Promise<void> {
  const deadline = Date.now() + 30_000;
  while (!(await test().catch(() => false))) {
    if (Date.now() > deadline) throw new Error(`${what} did not come up`);
    await new Promise((done) => setTimeout(done, 200));
  }
}

async function startServer(port: number, dataFile: string, redisUrl?: string): Promise<ChildProcess> {
  const log = openSync(join(work, `server-${port}.log`), "a");
  const args = ["--import", "tsx", "src/main.ts", "--port", String(port), "--host", "127.0.0.1", "--data", dataFile, "--test-controls"];
  if (redisUrl) args.push("--redis", redisUrl);
  const child = track(spawn(process.execPath, args, { cwd: join(repo, "server"), stdio: ["ignore", log, log] }));
  await waitFor(`the server on ${port}`, async () => (await fetch(`http://127.0.0.1:${port}/public/signup-mode`)).ok);
  return child;
}

async function startRedis(): Promise<{ url: string; child: ChildProcess }> {
  if (spawnSync("redis-server", ["--version"]).error) throw new Error("redis-server is not installed (Debian package redis-server; scripts/setup.sh installs it)");
  const port = await freePort();
  const child = track(spawn("redis-server", ["--port", String(port), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no"], { stdio: "ignore" }));
  const url = `redis://127.0.0.1:${port}`;
  await waitFor("redis-server", async () => spawnSync("redis-cli", ["-p", String(port), "ping"]).stdout.toString().includes("PONG"));
  return { url, child };
}

/** CPU seconds used so far by a process (user + system). */
function cpuSeconds(pid: number): number {
  const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1]!.split(" ");
  return (Number(fields[11]) + Number(fields[12])) / TICKS_PER_SECOND;
}

function memoryMb(pid: number): { rss: number; peak: number } {
  const status = readFileSync(`/proc/${pid}/status`, "utf8");
  const kb = (key: string) => Number(new RegExp(`${key}:\\s+(\\d+)`).exec(status)?.[1] ?? 0);
  return { rss: kb("VmRSS") / 1024, peak: kb("VmHWM") / 1024 };
}

interface WorkerResult {
  sent: number;
  received: number;
  dropped: number;
  histogram: number[];
}

function percentile(histogram: number[], total: number, p: number): number {
  let seen = 0;
  for (let i = 0; i < histogram.length; i++) {
    seen += histogram[i]!;
    if (seen >= total * p) return (i + 1) * BUCKET_MS;
  }
  return histogram.length * BUCKET_MS;
}

interface Latency {
  p50: number;
  p95: number;
  p99: number;
}

async function runClients(urls: string[], tokens: string[], pids: { name: string; pid: number }[], clients = CLIENTS, seconds = SECONDS): Promise<Latency> {
  const epoch = performance.timeOrigin + performance.now();
  const workerCount = Math.min(2, clients);
  const perWorker = Math.ceil(clients / workerCount);
  console.log(`  ${clients} clients for ${seconds} s; machine load average before: ${loadavg()[0]!.toFixed(1)} on ${spawnSync("nproc").stdout.toString().trim()} cores`);
  const workers = Array.from({ length: workerCount }, (_, w) => {
    const count = Math.min(perWorker, clients - w * perWorker);
    return track(
      spawn(
        process.execPath,
        ["--import", "tsx", join(import.meta.dirname, "clients.ts"), "--urls", urls.join(","), "--tokens", tokens.join(","), "--first", String(w * perWorker), "--count", String(count), "--seconds", String(seconds), "--workspace", "ws-aurora", "--epoch", String(epoch)],
        { cwd: join(repo, "server"), stdio: ["pipe", "pipe", "inherit"] },
      ),
    );
  });
  const outputs = workers.map((worker) => {
    const lines = createInterface({ input: worker.stdout! });
    const ready = new Promise<void>((done) => lines.on("line", (line) => line === "ready" && done()));
    const result = new Promise<WorkerResult>((done, fail) => {
      lines.on("line", (line) => line.startsWith("{") && done(JSON.parse(line) as WorkerResult));
      worker.once("exit", (code) => code !== 0 && fail(new Error(`a client worker exited with ${code}`)));
    });
    return { ready, result };
  });
  await Promise.all(outputs.map((o) => o.ready));

  const measured = [...pids, ...workers.map((worker, i) => ({ name: `client worker ${i + 1}`, pid: worker.pid! }))];
  const cpuBefore = measured.map(({ pid }) => cpuSeconds(pid));
  const started = performance.now();
  for (const worker of workers) worker.stdin!.write("go\n");
  // Sample memory through the run; CPU is the difference over the sending window.
  const rssSamples = pids.map(() => [] as number[]);
  const sampler = setInterval(() => pids.forEach(({ pid }, i) => rssSamples[i]!.push(memoryMb(pid).rss)), 1000);
  await new Promise((done) => setTimeout(done, seconds * 1000));
  const cpuAfter = measured.map(({ pid }) => cpuSeconds(pid));
  const elapsed = (performance.now() - started) / 1000;
  clearInterval(sampler);
  const results = await Promise.all(outputs.map((o) => o.result));

  const histogram = results[0]!.histogram.map((_, i) => results.reduce((sum, r) => sum + r.histogram[i]!, 0));
  const sent = results.reduce((sum, r) => sum + r.sent, 0);
  const received = results.reduce((sum, r) => sum + r.received, 0);
  const dropped = results.reduce((sum, r) => sum + r.dropped, 0);
  const expected = sent * (clients - 1);
  if (received === 0) throw new Error(`no cursor was relayed (${dropped} sockets dropped); see the server logs in ${work}`);
  console.log(`  cursors sent ${sent} (${(sent / seconds).toFixed(0)}/s of ${((clients * 1000) / 45).toFixed(0)}/s intended), deliveries ${received} of ${expected} expected (${((received / expected) * 100).toFixed(1)}%), sockets dropped ${dropped}`);
  const latency = { p50: percentile(histogram, received, 0.5), p95: percentile(histogram, received, 0.95), p99: percentile(histogram, received, 0.99) };
  console.log(`  relay latency: p50 ${latency.p50.toFixed(1)} ms, p95 ${latency.p95.toFixed(1)} ms, p99 ${latency.p99.toFixed(1)} ms (the last bucket holds everything ≥ 2000 ms)`);
  measured.forEach(({ name, pid }, i) => {
    const cpu = ((cpuAfter[i]! - cpuBefore[i]!) / elapsed) * 100;
    if (i >= pids.length) return console.log(`  ${name}: CPU ${cpu.toFixed(0)}% of one core`);
    const samples = rssSamples[i]!;
    const mean = samples.reduce((a, b) => a + b, 0) / Math.max(1, samples.length);
    console.log(`  ${name}: CPU ${cpu.toFixed(0)}% of one core, memory ${mean.toFixed(0)} MB resident on average, ${memoryMb(pid).peak.toFixed(0)} MB peak`);
  });
  return latency;
}

async function stopAll(): Promise<void> {
  for (const child of children.splice(0)) {
    if (child.exitCode === null && child.signalCode === null) {
      const exited = new Promise((done) => child.once("exit", done));
      child.kill("SIGTERM");
      await Promise.race([exited, new Promise((done) => setTimeout(done, 5000))]);
    }
  }
}

async function signInAll(port: number): Promise<string[]> {
  const api = { baseUrl: `http://127.0.0.1:${port}` } as ApiServerProcess;
  const tokens: string[] = [];
  for (const account of [OWNER, DESIGNER, MARINA]) tokens.push(await apiSignIn(api, account));
  return tokens;
}

async function main(): Promise<void> {
  console.log(`realtime relay: ${CLIENTS} clients on one workspace (3 members, their sockets shared out in turn), a cursor every 45 ms each for ${SECONDS} s, over loopback`);

  console.log("one server process:");
  const port = await freePort();
  const single = await startServer(port, join(work, "one.sqlite"));
  const tokens = await signInAll(port);
  const pids = [{ name: "server", pid: single.pid! }];
  const url = `http://127.0.0.1:${port}`;
  console.log(" baseline (the same relay, almost no load):");
  const baseline = await runClients([url], tokens, pids, BASELINE_CLIENTS, BASELINE_SECONDS);
  console.log(" under load:");
  const loaded = await runClients([url], tokens, pids);
  console.log(`  p95 under load / baseline p95: ${(loaded.p95 / baseline.p95).toFixed(1)}`);
  await stopAll();

  console.log("two server processes sharing Redis (clients alternate between them):");
  const redis = await startRedis();
  const [portA, portB] = [await freePort(), await freePort()];
  const shared = join(work, "two.sqlite");
  const a = await startServer(portA, shared, redis.url);
  const b = await startServer(portB, shared, redis.url);
  const shared2 = await runClients([`http://127.0.0.1:${portA}`, `http://127.0.0.1:${portB}`], await signInAll(portA), [
    { name: "server A", pid: a.pid! },
    { name: "server B", pid: b.pid! },
    { name: "redis-server", pid: redis.child.pid! },
  ]);
  console.log(`  p95 with two processes / baseline p95: ${(shared2.p95 / baseline.p95).toFixed(1)}`);
  await stopAll();
}

main().then(
  () => process.exit(0),
  async (error: unknown) => {
    console.error("realtime bench: could not run:", error);
    await stopAll();
    process.exit(1);
  },
);
