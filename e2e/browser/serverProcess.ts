// Starts and stops the local API server as a child process, on a throw-away database.
import { spawn, type ChildProcess } from "node:child_process";
import { appendFileSync, openSync } from "node:fs";
import { join } from "node:path";

export class ApiServerProcess {
  private child: ChildProcess | undefined;

  constructor(
    private readonly repo: string,
    private readonly port: number,
    private readonly dataFile: string,
    private readonly logFile: string,
    private readonly pidFile: string,
  ) {}

  get baseUrl(): string {
    return `http://localhost:${this.port}`;
  }

  async start(): Promise<void> {
    const log = openSync(this.logFile, "a");
    // One node process (TypeScript loader imported), so stopping it stops the server.
    this.child = spawn(
      process.execPath,
      ["--import", "tsx", "src/main.ts", "--port", String(this.port), "--data", this.dataFile, "--test-controls"],
      { cwd: join(this.repo, "server"), stdio: ["ignore", log, log] },
    );
    // run.sh reads this file to stop the server even if this runner dies.
    appendFileSync(this.pidFile, `${this.child.pid}\n`);
    await this.waitUntilAnswering();
  }

  async stop(): Promise<void> {
    const child = this.child;
    if (!child || child.exitCode !== null) return;
    const exited = new Promise((done) => child.once("exit", done));
    child.kill("SIGTERM");
    await Promise.race([exited, new Promise((done) => setTimeout(done, 5000))]);
    if (child.exitCode === null) child.kill("SIGKILL");
    this.child = undefined;
  }

  private async waitUntilAnswering(): Promise<void> {
    const deadline = Date.now() + 30_000;
    while (Date.now() < deadline) {
      if (this.child?.exitCode !== null) throw new Error(`API server exited early; see ${this.logFile}`);
      try {
        const response = await fetch(`${this.baseUrl}/public/signup-mode`);
        if (response.ok) return;
      } catch {
        // not listening yet
      }
      await new Promise((done) => setTimeout(done, 200));
    }
    throw new Error(`API server did not answer within 30 s; see ${this.logFile}`);
  }
}
