import { describe, expect, it } from "vitest";
import { blockTypeLabel, driveThumbnail, listToggleTarget, stepFontSize } from "./toolbarModel";

describe("fixed toolbar rules", () => {
  it.each([
    [{ type: "heading", props: { level: 2 } }, "Título 2"],
    [{ type: "heading", props: { level: 5 } }, "Título 3"],
    [{ type: "numberedListItem", props: {} }, "Lista numerada"],
    [{ type: "checkListItem", props: {} }, "Checklist"],
    [{ type: "notionCallout", props: {} }, "Texto normal"],
  ])("the type label follows the block at the cursor (%o → %s)", (block, label) => {
    expect(blockTypeLabel(block)).toBe(label);
  });

  it("a list button on blocks that are all that list turns them back into paragraphs", () => {
    const bullets = [{ type: "bulletListItem", props: {} }, { type: "bulletListItem", props: {} }];
    expect(listToggleTarget(bullets, "bulletListItem")).toBe("paragraph");
    expect(listToggleTarget([...bullets, { type: "paragraph", props: {} }], "bulletListItem")).toBe("bulletListItem");
  });

  it.each([
    [undefined, 1, 17],
    ["24px", -1, 23],
    ["96px", 1, 96],
    ["6px", -1, 6],
    ["1.5em", 1, 17],
  ] as const)("font size %s stepped by %s is %s px", (current, step, expected) => {
    expect(stepFontSize(current, step)).toBe(expected);
  });

  it("a shared Drive file is shown through its thumbnail address; other addresses are unchanged", () => {
    expect(driveThumbnail("https://drive.google.com/file/d/AbC_1-x/view?usp=sharing")).toBe("https://drive.google.com/thumbnail?id=AbC_1-x&sz=w1200");
    expect(driveThumbnail("https://exemplo.test/a.png")).toBe("https://exemplo.test/a.png");
  });
});
