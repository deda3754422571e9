import { describe, expect, it } from "vitest";
import { dataAddressToBlob, fitWithin } from "./images";

describe("image helpers", () => {
  it.each([
    [4000, 3000, { width: 1600, height: 1200 }],
    [1200, 5000, { width: 384, height: 1600 }],
    [800, 600, { width: 800, height: 600 }], // never enlarged
    [1600, 1600, { width: 1600, height: 1600 }],
    [0, 0, { width: 1, height: 1 }],
  ])("%i × %i fits in 1600 as %j", (width, height, size) => {
    expect(fitWithin(width, height, 1600)).toEqual(size);
  });

  it("turns base64 and plain data addresses into blobs of their type", async () => {
    const png = dataAddressToBlob("data:image/png;base64,iVBORw==");
    expect(png.type).toBe("image/png");
    expect([...new Uint8Array(await png.arrayBuffer())]).toEqual([0x89, 0x50, 0x4e, 0x47]);
    const svg = dataAddressToBlob("data:image/svg+xml,%3Csvg%2F%3E");
    expect([svg.type, await svg.text()]).toEqual(["image/svg+xml", "<svg/>"]);
  });
});
