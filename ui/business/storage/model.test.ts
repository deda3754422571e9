import { describe, expect, it } from "vitest";
import type { StorageAsset, StorageOverview } from "./api";
import {
  checkoutAddress,
  formatDate,
  formatMoney,
  formatPlanGb,
  formatSizeMb,
  isByoc,
  isImageAsset,
  isNearLimit,
  movedToTrashText,
  providerOf,
  searchAssets,
  selectedAmong,
  sortBySize,
  toggleAll,
  toggleOne,
  usagePercent,
} from "./model";

function asset(id: string, fields: Partial<StorageAsset> = {}): StorageAsset {
  return { id, fileName: `${id}.png`, type: "IMAGE", sizeMb: 1, createdAt: "2026-12-01T10:00:00Z", ...fields };
}

describe("storage formats", () => {
  it.each([
    [0, "0 MB"],
    [12.345, "12.35 MB"],
    [1023.9, "1023.9 MB"],
    [1024, "1.0 GB"],
    [1536, "1.5 GB"],
    [5 * 1024 * 1024, "5120.0 GB"],
  ])("%s megabytes read %s", (mb, text) => {
    expect(formatSizeMb(mb)).toBe(text);
  });

  it.each([
    [50, "50 GB"],
    [999, "999 GB"],
    [1000, "1 TB"],
    [2500, "2.5 TB"],
  ])("a %s GB plan reads %s", (gb, text) => {
    expect(formatPlanGb(gb)).toBe(text);
  });

  it.each([
    ["2026-03-05", "05/03/2026"], // a bare date is local, never the day before
    [new Date(2026, 11, 31, 23, 30).toISOString(), "31/12/2026"],
    [null, "—"],
    [undefined, "—"],
    ["", "—"],
    ["not a date", "—"],
  ])("the date %s reads %s", (value, text) => {
    expect(formatDate(value)).toBe(text);
  });

  it("shows money from cents as Brazilian reais", () => {
    expect(formatMoney(1990).replace(/\s/g, " ")).toBe("R$ 19,90");
    expect(formatMoney(123456).replace(/\s/g, " ")).toBe("R$ 1.234,56");
  });
});

describe("storage provider and usage", () => {
  const overview = (usage: Partial<StorageOverview["usage"]>, config?: StorageOverview["config"]): StorageOverview => ({
    usage: { usedMb: 0, maxLimitGb: 5, pct: 0, ...usage },
    config,
  });

  it.each([
    [overview({}), "NATIVE", false],
    [overview({ providerType: "BYOC" }), "BYOC", true],
    [overview({ providerType: "BYOC" }, { providerType: "NATIVE" }), "NATIVE", false],
    [overview({}, { byocActive: true }), "NATIVE", true],
  ])("provider of %j is %s, own bucket %s", (value, provider, byoc) => {
    expect(providerOf(value)).toBe(provider);
    expect(isByoc(value)).toBe(byoc);
  });

  it.each([
    [-3, 0, false],
    [45.6, 46, false],
    [89.4, 89, false],
    [89.5, 90, true],
    [90, 90, true],
    [140, 100, true],
    [Number.NaN, 0, false],
  ])("%s %% shows %s %%, near the limit: %s", (pct, shown, near) => {
    expect(usagePercent(pct)).toBe(shown);
    expect(isNearLimit(pct)).toBe(near);
  });
});

describe("asset list", () => {
  const assets = [
    asset("a", { fileName: "Logo Cliente.svg", sizeMb: 3, taskId: "T-10" }),
    asset("b", { fileName: "video.mp4", type: "VIDEO", sizeMb: 90, protected: true }),
    asset("c", { fileName: "briefing.pdf", type: "DOCUMENT", sizeMb: 12, taskId: "t-logo" }),
  ];

  it("searches file names and task ids without regard to case", () => {
    expect(searchAssets(assets, "LOGO").map((a) => a.id)).toEqual(["a", "c"]);
    expect(searchAssets(assets, "t-10").map((a) => a.id)).toEqual(["a"]);
    expect(searchAssets(assets, "  ").map((a) => a.id)).toEqual(["a", "b", "c"]);
  });

  it("sorts by size, largest first by default and flipped on request", () => {
    expect(sortBySize(assets, "desc").map((a) => a.id)).toEqual(["b", "c", "a"]);
    expect(sortBySize(assets, "asc").map((a) => a.id)).toEqual(["a", "c", "b"]);
  });

  it("'Selecionar todos' selects the visible unprotected rows only, and clears them when all are selected", () => {
    const all = toggleAll(new Set(), assets);
    expect([...all].sort()).toEqual(["a", "c"]);
    expect([...toggleAll(all, assets)]).toEqual([]);
    // Rows hidden by the search are left as they were.
    const onlyA = toggleAll(new Set(["c"]), searchAssets(assets, "logo cliente"));
    expect([...onlyA].sort()).toEqual(["a", "c"]);
    expect([...toggleAll(new Set(), [assets[1]!])]).toEqual([]);
  });

  it("never selects a protected row one by one, nor sends one to the trash", () => {
    expect([...toggleOne(new Set(), assets[1]!)]).toEqual([]);
    expect([...toggleOne(new Set(["b"]), assets[1]!)]).toEqual([]);
    expect(selectedAmong(new Set(["a", "b", "gone"]), assets)).toEqual(["a"]);
  });

  it.each([
    [{ type: "IMAGE", fileName: "scan" }, true],
    [{ type: "DOCUMENT", fileName: "photo.JPEG" }, true],
    [{ type: "OTHER", fileName: "icon.ico" }, true],
    [{ type: "DOCUMENT", fileName: "report.pdf" }, false],
    [{ type: "VIDEO", fileName: "png.mp4" }, false],
  ])("%j is shown as an image: %s", (value, image) => {
    expect(isImageAsset(value)).toBe(image);
  });

  it("counts moved assets in the singular and plural", () => {
    expect(movedToTrashText(1)).toBe("1 ativo movido para a lixeira");
    expect(movedToTrashText(2)).toBe("2 ativos movidos para a lixeira");
  });
});

describe("checkout address", () => {
  it.each([
    ["http://localhost:3001/storage/checkout/abc", "http://localhost:3001/storage/checkout/abc"],
    ["https://pay.example/x?y=1", "https://pay.example/x?y=1"],
    ["javascript:alert(1)", undefined],
    ["/relative", undefined],
    [null, undefined],
  ])("%s leads to %s", (url, address) => {
    expect(checkoutAddress(url)).toBe(address);
  });
});
