import { describe, expect, it, vi } from "vitest";
import { fetchAuthedImageWith, stripImgAuthToken, type AuthedImageDeps } from "./images";

describe("stripImgAuthToken", () => {
  it.each([
    ["https://api.test/img/task/1.png?t=abc", "https://api.test/img/task/1.png"],
    ["https://api.test/img/task/1.png?t=abc&w=200", "https://api.test/img/task/1.png?w=200"],
    ["https://api.test/img/task/1.png?w=200&t=abc&t=def", "https://api.test/img/task/1.png?w=200"],
    ["https://api.test/img/task/1.png?tt=1", "https://api.test/img/task/1.png?tt=1"],
    ["https://api.test/img/task/1.png", "https://api.test/img/task/1.png"],
    ["https://api.test/img/task/1.png?t=abc#top", "https://api.test/img/task/1.png#top"],
  ])("%s → %s", (input, expected) => {
    expect(stripImgAuthToken(input)).toBe(expected);
  });
});

describe("fetchAuthedImage", () => {
  const BASE = "https://api.test";

  function setup(overrides: Partial<AuthedImageDeps> = {}) {
    const deps = {
      fetch: vi.fn<typeof fetch>(async () => new Response(new Blob(["png"]), { status: 200 })),
      getToken: () => "tok",
      isCookieAuthMode: () => false,
      apiBase: () => BASE,
      createObjectURL: vi.fn(() => "blob:local/1"),
      ...overrides,
    } satisfies AuthedImageDeps;
    return deps;
  }

  it("fetches a task image of the API with the bearer token, without the `t` parameter", async () => {
    const deps = setup();
    await expect(fetchAuthedImageWith(deps, `${BASE}/img/task/9.png?t=old`)).resolves.toBe("blob:local/1");
    expect(deps.fetch).toHaveBeenCalledWith(`${BASE}/img/task/9.png`, { headers: { Authorization: "Bearer tok" } });
  });

  it.each([
    ["a data address", "data:image/png;base64,AAAA"],
    ["a blob address", "blob:https://x/1"],
    ["an address that is not a task image", `${BASE}/avatars/1.png`],
    ["a task image on another host (the token never leaves the API origin)", "https://cdn.evil.test/img/task/9.png"],
  ])("returns %s unchanged without fetching", async (_case, address) => {
    const deps = setup();
    await expect(fetchAuthedImageWith(deps, address)).resolves.toBe(address);
    expect(deps.fetch).not.toHaveBeenCalled();
  });

  it("returns the address unchanged when signed out, and nothing for no address", async () => {
    const deps = setup({ getToken: () => undefined });
    await expect(fetchAuthedImageWith(deps, `${BASE}/img/task/9.png`)).resolves.toBe(`${BASE}/img/task/9.png`);
    await expect(fetchAuthedImageWith(deps, "")).resolves.toBeUndefined();
    expect(deps.fetch).not.toHaveBeenCalled();
  });

  it.each([
    ["a failed answer", vi.fn(async () => new Response("no", { status: 403 }))],
    ["a failed fetch", vi.fn(async () => Promise.reject(new TypeError("offline")))],
  ])("gives nothing for %s", async (_case, fetchImpl) => {
    const deps = setup({ fetch: fetchImpl as unknown as typeof fetch });
    await expect(fetchAuthedImageWith(deps, `${BASE}/img/task/9.png`)).resolves.toBeUndefined();
  });

  it("uses the session cookie instead of the header in cookie mode", async () => {
    const deps = setup({ isCookieAuthMode: () => true });
    await fetchAuthedImageWith(deps, `${BASE}/img/task/9.png`);
    expect(deps.fetch).toHaveBeenCalledWith(`${BASE}/img/task/9.png`, { credentials: "include" });
  });
});
