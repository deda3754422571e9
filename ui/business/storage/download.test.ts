import { describe, expect, it, vi } from "vitest";
import { downloadAs, type DownloadDeps } from "./download";

function deps(answer: () => Promise<Response>) {
  const timers: { run: () => void; ms: number }[] = [];
  const d = {
    fetch: vi.fn(answer),
    createObjectURL: vi.fn(() => "blob:local/1"),
    revokeObjectURL: vi.fn(),
    clickLink: vi.fn(),
    openWindow: vi.fn(),
    later: (run: () => void, ms: number) => void timers.push({ run, ms }),
  } satisfies DownloadDeps;
  return { d, timers };
}

const ADDRESS = "http://127.0.0.1:9000/talvora/ws/a/capa.png?X-Amz-Signature=abc";

describe("saving a stored file under its name", () => {
  it("fetches the bytes and saves them from an object address released after 10 s", async () => {
    const { d, timers } = deps(async () => new Response(new Uint8Array([1, 2, 3]), { status: 200 }));
    await downloadAs(ADDRESS, "Capa final.png", d);
    expect(d.fetch).toHaveBeenCalledWith(ADDRESS, { credentials: "omit" });
    expect(d.clickLink).toHaveBeenCalledWith("blob:local/1", "Capa final.png");
    expect(d.openWindow).not.toHaveBeenCalled();
    expect(timers.map((t) => t.ms)).toEqual([10_000]);
    expect(d.revokeObjectURL).not.toHaveBeenCalled();
    timers[0]!.run();
    expect(d.revokeObjectURL).toHaveBeenCalledWith("blob:local/1");
  });

  it.each([
    ["the bucket refuses the read", async () => new Response("<Error/>", { status: 403 })],
    ["the bucket allows no cross-origin read", () => Promise.reject(new TypeError("Failed to fetch"))],
  ])("opens the address in a new window when %s", async (_name, answer) => {
    const { d } = deps(answer);
    await downloadAs(ADDRESS, "capa.png", d);
    expect(d.openWindow).toHaveBeenCalledWith(ADDRESS);
    expect(d.clickLink).not.toHaveBeenCalled();
  });
});
