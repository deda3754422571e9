import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { makeHarness, type Harness } from "../testing/harness.ts";

let dir: string;
let h: Harness;
beforeEach(() => {
  dir = mkdtempSync(join(tmpdir(), "talvora-updates-"));
});
afterEach(async () => {
  await h.close();
  rmSync(dir, { recursive: true, force: true });
});

const MANIFEST = JSON.stringify({
  version: "0.2.0",
  pub_date: "2026-12-01T10:00:00Z",
  platforms: { "linux-x86_64": { url: "http://127.0.0.1:3101/desktop/downloads/talvora-0.2.0", signature: "c2ln" } },
});

describe("desktop update manifest", () => {
  it.each([
    ["no updates folder is configured", false],
    ["the folder holds no manifest", true],
  ])("answers 204 when %s", async (_name, withDir) => {
    h = await makeHarness(withDir ? { updatesDir: dir } : {});
    const response = await h.call("GET", "/desktop/update.json");
    expect(response.statusCode).toBe(204);
    expect(response.body).toBe("");
  });

  it("serves the manifest as placed, read again on every request", async () => {
    h = await makeHarness({ updatesDir: dir });
    expect((await h.call("GET", "/desktop/update.json")).statusCode).toBe(204);
    writeFileSync(join(dir, "update.json"), MANIFEST);
    const response = await h.call("GET", "/desktop/update.json");
    expect(response.statusCode).toBe(200);
    expect(response.headers["content-type"]).toContain("application/json");
    expect(response.body).toBe(MANIFEST);
  });
});

describe("desktop installer downloads", () => {
  it("serves an installer's exact bytes with its length", async () => {
    const bytes = Buffer.from([0x7f, 0x45, 0x4c, 0x46, 0x00, 0xff, 0x10]);
    writeFileSync(join(dir, "talvora-0.2.0"), bytes);
    h = await makeHarness({ updatesDir: dir });
    const response = await h.call("GET", "/desktop/downloads/talvora-0.2.0");
    expect(response.statusCode).toBe(200);
    expect(response.headers["content-type"]).toBe("application/octet-stream");
    expect(response.headers["content-length"]).toBe(String(bytes.length));
    expect(response.rawPayload.equals(bytes)).toBe(true);
  });

  it.each([
    ["a missing file", "talvora-9.9.9"],
    ["a folder", "sub"],
    ["a hidden file", ".secret"],
    ["a path out of the folder", "..%2Foutside.txt"],
    ["an encoded separator", "sub%2Finner"],
  ])("answers 404 for %s", async (_name, name) => {
    mkdirSync(join(dir, "sub"));
    writeFileSync(join(dir, "sub", "inner"), "x");
    writeFileSync(join(dir, ".secret"), "x");
    writeFileSync(join(dir, "..", `outside.txt`), "x");
    h = await makeHarness({ updatesDir: dir });
    expect((await h.call("GET", `/desktop/downloads/${name}`)).statusCode).toBe(404);
    rmSync(join(dir, "..", "outside.txt"), { force: true });
  });

  it("answers 404 when no updates folder is configured", async () => {
    h = await makeHarness();
    expect((await h.call("GET", "/desktop/downloads/talvora-0.2.0")).statusCode).toBe(404);
  });
});
