import { describe, expect, it } from "vitest";
import { driveDownloadAddress, driveFileId, driveThumbnailAddress, isDriveLink } from "./drive";

const ID = "1AbC_de-FGhiJKlmnop";

describe("Drive links", () => {
  it.each([
    [`https://drive.google.com/file/d/${ID}/view?usp=sharing`, ID],
    [`https://drive.google.com/open?id=${ID}`, ID],
    [`https://drive.google.com/uc?export=download&id=${ID}`, ID],
    [`https://docs.google.com/document/d/${ID}/edit`, ID],
    ["https://drive.google.com/file/d/short/view", undefined],
    ["https://drive.google.com/drive/folders", undefined],
    ["https://example.com/photo.png", undefined],
    ["", undefined],
  ])("the file id of %s is %s", (address, id) => {
    expect(driveFileId(address)).toBe(id);
  });

  it.each([
    [`https://drive.google.com/file/d/${ID}/view`, true],
    ["https://docs.google.com/spreadsheets/d/x", true],
    ["https://drive.google.com.evil.example/file/d/x", false],
    ["https://example.com/?u=drive.google.com", false],
    ["not an address", false],
  ])("%s is a Drive link: %s", (address, expected) => {
    expect(isDriveLink(address)).toBe(expected);
  });

  it("turns a Drive link into its download and thumbnail addresses, and leaves other addresses alone", () => {
    const link = `https://drive.google.com/file/d/${ID}/view`;
    expect(driveDownloadAddress(link)).toBe(`https://drive.google.com/uc?export=download&id=${ID}`);
    expect(driveThumbnailAddress(link)).toBe(`https://drive.google.com/thumbnail?id=${ID}&sz=w1200`);
    expect(driveDownloadAddress("https://example.com/a.png")).toBe("https://example.com/a.png");
    expect(driveThumbnailAddress("https://example.com/a.png")).toBe("https://example.com/a.png");
  });
});
