// Start-up time and memory of the desktop program against a bare GTK +
// WebKitGTK window showing the same built UI, measured in the same run.
// Prints figures; never fails on a time.
import { spawn } from "node:child_process";
import { readFileSync, readdirSync, mkdirSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { XSession } from "../../e2e/desktop/xsession.mjs";

const runs = Number(process.env.BENCH_RUNS ?? 5);
const settleMs = Number(process.env.BENCH_SETTLE_MS ?? 3000);
const host = resolve(process.env.TALVORA_EXE ?? "build-bench/talvora");
const bare = resolve(process.env.BARE_EXE ?? "build-bench/bench/startup/bare_webview");
const dist = resolve("dist");

function children(pid) {
  const result = [];
  for (const entry of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (ppid === pid) result.push(Number(entry), ...children(Number(entry)));
    } catch {}
  }
  return result;
}

// Processor time the tree has used, in ms: on a shared machine a steadier
// figure than the wall clock, which waits for everyone else's work too.
const tickMs = 1000 / Number(process.env.BENCH_CLOCK_TICKS ?? 100);
function cpuMs(pids) {
  const byProcess = {};
  for (const pid of pids) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      byProcess[name] = (byProcess[name] ?? 0) + (Number(fields[11]) + Number(fields[12])) * tickMs;  // utime, stime
    } catch {}
  }
  return byProcess;
}

function rssKb(pid) {
  try {
    return Number(readFileSync(`/proc/${pid}/status`, "utf8").match(/VmRSS:\s+(\d+)/)?.[1] ?? 0);
  } catch {
    return 0;
  }
}

async function measure(session, command, args) {
  const started = process.hrtime.bigint();
  const child = spawn(command, args, { env: session.env, stdio: ["ignore", "ignore", "pipe"] });
  let loadCpu = {};
  const loadMs = await new Promise((done, fail) => {
    let text = "";
    const timer = setTimeout(() => fail(new Error(`${command}: no load within 30 s`)), 30000);
    const onData = (d) => {
      text += d;
      if (text.includes("talvora-test: load-finished")) {
        // Later lines (the page's own navigations) must not move the figures.
        child.stderr.off("data", onData);
        child.stderr.resume();
        clearTimeout(timer);
        loadCpu = cpuMs([child.pid, ...children(child.pid)]);
        done(Number(process.hrtime.bigint() - started) / 1e6);
      }
    };
    child.stderr.setEncoding("utf8").on("data", onData);
  });
  await sleep(settleMs);
  const tree = [child.pid, ...children(child.pid)];
  const memoryMb = tree.reduce((sum, pid) => sum + rssKb(pid), 0) / 1024;
  for (const pid of tree.reverse()) try { process.kill(pid, "SIGKILL"); } catch {}
  await new Promise((done) => (child.exitCode !== null ? done() : child.on("exit", done)));
  await sleep(300);
  const loadCpuMs = Object.values(loadCpu).reduce((sum, ms) => sum + ms, 0);
  return { loadMs, loadCpuMs, loadCpu, memoryMb, processes: tree.length };
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const session = await new XSession().start({ tray: false });
const samples = { host: [], bare: [] };
try {
  for (let i = 0; i < runs; i++) {
    // Alternate, so drift on the machine touches both sides alike.
    samples.bare.push(await measure(session, bare, [dist]));
    samples.host.push(await measure(session, host, []));
  }
} finally {
  await session.stop();
}

const figure = (side, key) => median(samples[side].map((s) => s[key]));
const report = {
  runs,
  first_load_ms: { host: figure("host", "loadMs"), bare: figure("bare", "loadMs") },
  first_load_cpu_ms: { host: figure("host", "loadCpuMs"), bare: figure("bare", "loadCpuMs") },
  tree_rss_mb: { host: figure("host", "memoryMb"), bare: figure("bare", "memoryMb") },
};
report.first_load_cpu_ms.ratio = report.first_load_cpu_ms.host / report.first_load_cpu_ms.bare;
report.first_load_ms.ratio = report.first_load_ms.host / report.first_load_ms.bare;
report.tree_rss_mb.ratio = report.tree_rss_mb.host / report.tree_rss_mb.bare;
console.log(`start-up, medians of ${runs} runs (target: host at most 0.85× the bare window)`);
console.log(`  first load  host ${report.first_load_ms.host.toFixed(0)} ms   bare ${report.first_load_ms.bare.toFixed(0)} ms   ratio ${report.first_load_ms.ratio.toFixed(3)}`);
console.log(`  load CPU    host ${report.first_load_cpu_ms.host.toFixed(0)} ms   bare ${report.first_load_cpu_ms.bare.toFixed(0)} ms   ratio ${report.first_load_cpu_ms.ratio.toFixed(3)}`);
console.log(`  tree RSS    host ${report.tree_rss_mb.host.toFixed(0)} MB   bare ${report.tree_rss_mb.bare.toFixed(0)} MB   ratio ${report.tree_rss_mb.ratio.toFixed(3)}`);
mkdirSync("bench/results", { recursive: true });
writeFileSync(join("bench/results", "startup.json"), JSON.stringify({ report, samples }, null, 2));
