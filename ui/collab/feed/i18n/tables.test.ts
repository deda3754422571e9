import { describe, expect, it } from "vitest";
import en from "./en";
import es from "./es";
import { tileLabel } from "../model";
import { SHARE_VALIDITY_DAYS } from "../ShareLinkDialog";

const tableTexts = [...["APPROVED", "IN_APPROVAL", "IN_REVISION", "REQUESTED"].map(tileLabel), ...SHARE_VALIDITY_DAYS.map((option) => option.label)];

describe("feed table texts", () => {
  it.each([
    ["English", en],
    ["Spanish", es],
  ])("%s has every tile label and link validity", (_language, dictionary) => {
    expect(tableTexts.filter((text) => !(text in dictionary))).toEqual([]);
  });
});
