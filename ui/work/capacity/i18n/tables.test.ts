import { describe, expect, it } from "vitest";
import absencesEn from "../../absences/i18n/en";
import absencesEs from "../../absences/i18n/es";
import capacityEn from "./en";
import capacityEs from "./es";
import { absenceStatusText, daysText, decisionText } from "../../absences/model";
import { STUDIO_STATUS } from "../catalogue";

// Texts chosen from tables reach translate through a variable, where the dictionary scan cannot see them.
const tableTexts = [
  ...Object.values(STUDIO_STATUS).flatMap((status) => [status.label, status.hint]),
  ...["REQUESTED", "APPROVED", "REJECTED"].map(absenceStatusText),
  ...(["approved", "rejected", undefined] as const).map(decisionText),
  daysText(1).text,
  daysText(2).text,
];

describe("capacity and absence table texts", () => {
  it.each([
    ["English", { ...capacityEn, ...absencesEn }],
    ["Spanish", { ...capacityEs, ...absencesEs }],
  ])("%s has every studio status, absence status and day-count text", (_language, dictionary) => {
    expect(tableTexts.filter((text) => !(text in dictionary))).toEqual([]);
  });
});
