// Where Chromium is and how the tests start it, for every suite and bench:
// the CHROMIUM environment variable, else `chromium` on the PATH.
import { execFileSync } from "node:child_process";
import { createServer } from "node:net";

/** Flags for headless runs here: without the networking ones Chromium keeps calling hosts it cannot reach. */
export const CHROMIUM_ARGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

/** The Chromium executable: $CHROMIUM when set, else the one `command -v chromium` finds. */
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("Chromium not found: install Debian's chromium or set CHROMIUM to its path");
  }
}

/** A loopback TCP port free at the time of asking. */
export function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      server.close(() => resolve(typeof address === "object" && address ? address.port : 0));
    });
  });
}

// Run as a script, prints a free port (for the shell scripts that build against one).
if (process.argv[1] && import.meta.url === new URL(`file://${process.argv[1]}`).href && process.argv[2] === "free-port") {
  freePort().then((port) => console.log(port));
}
