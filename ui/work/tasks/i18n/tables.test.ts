import { describe, expect, it } from "vitest";
import en from "./en";
import es from "./es";
import { COLUMN_ROLES } from "../columns";
import { STATUS_LABEL_TEXTS, TYPE_LABEL_TEXTS } from "../statuses";

// Texts kept in tables reach translate through a variable, where the dictionary scan cannot see them.
const tableTexts = [...STATUS_LABEL_TEXTS, ...TYPE_LABEL_TEXTS, ...COLUMN_ROLES.flatMap((role) => [role.label, role.help])];

describe("task table texts", () => {
  it.each([
    ["English", en],
    ["Spanish", es],
  ])("%s has every status, type and column-role text", (_language, dictionary) => {
    expect(tableTexts.filter((text) => !(text in dictionary))).toEqual([]);
  });
});
