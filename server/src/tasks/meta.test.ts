import { describe, expect, it } from "vitest";
import { ArtRefused, artOf, digestOf, extractArt, MAX_ART_BYTES, mergeMeta, presentArtMeta, type StoredPicture } from "./meta.ts";

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3];
const JPEG = [0xff, 0xd8, 0xff, 0xe0, 9];
const GIF = [..."GIF89a"].map((c) => c.charCodeAt(0));
const WEBP = [..."RIFF"].map((c) => c.charCodeAt(0)).concat([0, 0, 0, 0], [..."WEBP"].map((c) => c.charCodeAt(0)));
const dataUrl = (type: string, bytes: number[]) => `data:${type};base64,${Buffer.from(bytes).toString("base64")}`;
const picture = (slot: string, bytes: number[]): StoredPicture => ({ slot, mime: "image/png", bytes: new Uint8Array(bytes), digest: digestOf(new Uint8Array(bytes)) });

describe("mergeMeta", () => {
  it("keys sent replace, keys not sent stay, unknown keys included", () => {
    const stored = { images: ["/img/task/t1/0"], planningBatchId: "pb1", caption: "velha", urgent: true };
    expect(mergeMeta(stored, { caption: "nova", urgent: false, archivedAt: null })).toEqual({
      images: ["/img/task/t1/0"],
      planningBatchId: "pb1",
      caption: "nova",
      urgent: false,
      archivedAt: null,
    });
  });

  it("a save without meta keeps it; nothing stored takes what was sent; prototype keys never pass", () => {
    expect(mergeMeta({ a: 1 }, undefined)).toEqual({ a: 1 });
    expect(mergeMeta(null, { b: 2 })).toEqual({ b: 2 });
    const sent = JSON.parse('{"__proto__": {"polluted": true}, "c": 3}') as Record<string, unknown>;
    const merged = mergeMeta({}, sent);
    expect(merged).toEqual({ c: 3 });
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });
});

describe("extractArt", () => {
  const stored = new Map([
    ["0", picture("0", PNG)],
    ["1", picture("1", JPEG)],
    ["s0", picture("s0", GIF)],
  ]);

  it("stores data pictures by their real format, keeps stored ones by address, leaves outside addresses", () => {
    const meta = {
      images: [
        "https://api.test/img/task/t1/1?i=abc",
        dataUrl("image/jpeg", PNG), // a PNG named .jpg by the browser
        "https://cdn.test/arte.png",
        "/img/task/t1/0",
      ],
      caption: "oi",
    };
    const { meta: kept, pictures } = extractArt("t1", meta, { stored });
    expect(kept).toEqual({ images: ["/img/task/t1/0", "/img/task/t1/1", "https://cdn.test/arte.png", "/img/task/t1/3"], caption: "oi" });
    expect(pictures.map((p) => [p.slot, p.mime, p.bytes?.length])).toEqual([
      ["0", "image/png", JPEG.length],
      ["1", "image/png", PNG.length],
      ["3", "image/png", PNG.length],
    ]);
  });

  it("an /art address finds its picture by digest when another save moved it to another slot", () => {
    const moved = new Map([
      ["0", picture("0", JPEG)],
      ["1", picture("1", PNG)],
    ]);
    const readBefore = `/img/task/t1/0?i=${digestOf(new Uint8Array(PNG)).slice(0, 16)}`;
    expect(extractArt("t1", { images: [readBefore] }, { stored: moved }).pictures[0]?.digest).toBe(digestOf(new Uint8Array(PNG)));
  });

  it("a merged meta whose art was not sent keeps the same pictures", () => {
    const merged = mergeMeta({ images: ["/img/task/t1/0", "/img/task/t1/1"], storyImages: ["/img/task/t1/s0"] }, { caption: "x" });
    const { meta, pictures } = extractArt("t1", merged, { stored });
    expect(meta.images).toEqual(["/img/task/t1/0", "/img/task/t1/1"]);
    expect(meta.storyImages).toEqual(["/img/task/t1/s0"]);
    expect(pictures.map((p) => p.slot)).toEqual(["0", "1", "s0"]);
  });

  it.each([
    ["WebP", dataUrl("image/webp", WEBP)],
    ["GIF", dataUrl("image/gif", GIF)],
    ["upper-case type", dataUrl("IMAGE/PNG", PNG)],
  ])("accepts a %s data picture", (_case, entry) => {
    expect(extractArt("t1", { storyImages: [entry] }, { stored }).pictures).toHaveLength(1);
  });

  it.each([
    ["an SVG", dataUrl("image/svg+xml", [..."<svg/>"].map((c) => c.charCodeAt(0))), "só são aceitas imagens PNG, JPEG, WebP ou GIF"],
    ["HTML named PNG", dataUrl("image/png", [..."<html>"].map((c) => c.charCodeAt(0))), "só são aceitas imagens PNG, JPEG, WebP ou GIF"],
    ["a PNG not in base64", "data:image/png,%89PNG", "só são aceitas imagens PNG, JPEG, WebP ou GIF"],
    ["a javascript address", "javascript:alert(1)", "endereço de imagem inválido"],
    ["a file path", "C:\\arte.png", "endereço de imagem inválido"],
    ["a picture the task does not have", "/img/task/t1/7", "não existe mais"],
    ["another task's picture with nobody to vouch for it", "/img/task/t2/0", "não existe mais"],
  ])("refuses %s", (_case, entry, message) => {
    expect(() => extractArt("t1", { images: [entry] }, { stored })).toThrow(ArtRefused);
    expect(() => extractArt("t1", { images: [entry] }, { stored })).toThrow(message);
  });

  it("refuses a list that holds something other than texts, and a picture over the limit", () => {
    expect(() => extractArt("t1", { images: [{ url: "x" }] }, { stored })).toThrow("apenas endereços de imagem");
    const big = "data:image/png;base64," + "A".repeat(Math.ceil(((MAX_ART_BYTES + 3) * 4) / 3));
    expect(() => extractArt("t1", { images: [big] }, { stored })).toThrow("no máximo 10 MB");
  });

  it("stores the pictures a change request copied, by their place among the requests", () => {
    // An older request may name a picture long gone: it stays as it is and the save goes through.
    const gone = "http://api.test/img/task/t1/7?i=00000000000000aa";
    const revisions = [{ id: "a", images: ["/img/task/t1/1", dataUrl("image/png", GIF)] }, { id: "b", resolved: true }, "broken", { id: "c", images: [gone] }];
    const { meta, pictures } = extractArt("t1", { images: [], revisions }, { stored });
    expect(meta.revisions).toEqual([{ id: "a", images: ["/img/task/t1/r0-0", "/img/task/t1/r0-1"] }, { id: "b", resolved: true }, "broken", { id: "c", images: [gone] }]);
    expect(() => extractArt("t1", { images: [gone] }, { stored })).toThrow(ArtRefused);
    expect(pictures.map((p) => [p.slot, p.mime])).toEqual([
      ["r0-0", "image/png"],
      ["r0-1", "image/gif"],
    ]);
  });

  it("copies another task's picture only when the caller vouches for it", () => {
    const other = picture("2", PNG);
    const { meta, pictures } = extractArt("t1", { images: ["/img/task/t2/2?i=x"] }, { stored, otherTask: (id, slot) => (id === "t2" && slot === "2" ? other : undefined) });
    expect(meta.images).toEqual(["/img/task/t1/0"]);
    expect(pictures[0]?.bytes).toEqual(other.bytes);
  });
});

describe("answers", () => {
  const pictures = [picture("0", PNG), picture("s0", GIF)];
  const meta = { images: ["/img/task/t1/0", "https://cdn.test/a.png"], storyImages: ["/img/task/t1/s0"], reelVideoUrl: "", slideReviews: [{ status: "approved" }] };

  it("lists carry placeholders under the public origin; /art gives full addresses that change with the bytes", () => {
    expect(presentArtMeta(meta, "https://api.test").images).toEqual(["https://api.test/img/task/t1/0", "https://cdn.test/a.png"]);
    const art = artOf("t1", meta, pictures, "https://api.test");
    expect(art.images[0]).toMatch(/^https:\/\/api\.test\/img\/task\/t1\/0\?i=[0-9a-f]{16}$/);
    expect(art.images[1]).toBe("https://cdn.test/a.png");
    expect(art.storyImages[0]).toMatch(/\/img\/task\/t1\/s0\?i=/);
    expect(art).toMatchObject({ reelVideoUrl: null, slideReviews: [{ status: "approved" }] });
    const changed = artOf("t1", meta, [picture("0", JPEG)], "https://api.test");
    expect(changed.images[0]).not.toBe(art.images[0]);
  });

  it("a save's answer names stored art as /art does; outside addresses and unknown slots stay as they are", () => {
    const answered = presentArtMeta({ ...meta, images: [...meta.images, "/img/task/t1/7"] }, "https://api.test", pictures, "addresses");
    const art = artOf("t1", meta, pictures, "https://api.test");
    expect(answered.images).toEqual([...art.images, "https://api.test/img/task/t1/7"]);
    expect(answered.storyImages).toEqual(art.storyImages);
  });
});
