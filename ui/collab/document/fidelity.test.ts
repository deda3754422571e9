import { describe, expect, it } from "vitest";
import { computeStatus, fidelityClass, isEditableType } from "./fidelity";

describe("fidelity of a block type", () => {
  it.each<[string, "A" | "B" | "C", boolean]>([
    ["paragraph", "A", true],
    ["zezozudevPageLink", "A", true],
    ["table_of_contents", "A", false],
    ["column_list", "A", false],
    ["link_preview", "B", false],
    ["synced_block", "B", false],
    ["template", "B", false],
    ["unsupported", "C", false],
    ["ai_block", "C", false],
  ])("%s is class %s, editable %s", (type, cls, editable) => {
    expect(fidelityClass(type)).toBe(cls);
    expect(isEditableType(type)).toBe(editable);
  });

  it("lists earlier reasons first, then class, editing and conversion reasons, each once", () => {
    expect(computeStatus("template", ["antes", "antes"], ["na conversão", "antes"])).toEqual({
      editable: false,
      exportable: true,
      lossyReasons: [
        "antes",
        "classe B: 'template' visível porém não-recriável via API (export-novo lossy)",
        "'template' sem edição nativa no editor → exibido como bloco read-only (notionRaw)",
        "na conversão",
      ],
    });
    expect(computeStatus("mystery", [])).toMatchObject({ editable: false, exportable: false });
    expect(computeStatus("paragraph", [])).toEqual({ editable: true, exportable: true, lossyReasons: [] });
  });
});
