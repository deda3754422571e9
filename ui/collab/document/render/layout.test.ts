import { describe, expect, it } from "vitest";
import { blockStyle, colorLook, cropFrame, segmentLook } from "./layout";

describe("cropped pictures", () => {
  it("shows a picture cropped 10 % on each side with no stated size in a 384 × 288 window", () => {
    expect(cropFrame({ crop: { left: 10, top: 10, right: 10, bottom: 10 } })).toEqual({
      frameWidth: 384,
      frameHeight: 288,
      imageWidth: 480,
      imageHeight: 360,
      offsetLeft: 48,
      offsetTop: 36,
    });
  });

  it("uses the stated size as the window and clamps crop values to 0-100", () => {
    expect(cropFrame({ width: 200, height: 100, crop: { left: 50, top: -20, right: 0, bottom: 0 } })).toEqual({
      frameWidth: 200,
      frameHeight: 100,
      imageWidth: 400,
      imageHeight: 100,
      offsetLeft: 200,
      offsetTop: 0,
    });
  });

  it.each([
    ["no crop", {}],
    ["nothing visible", { crop: { left: 60, right: 40, top: 0, bottom: 0 } }],
    ["over-cropped after clamping", { crop: { left: 0, right: 0, top: 150, bottom: 0 } }],
  ])("gives no window for %s", (_name, data) => {
    expect(cropFrame(data)).toBeNull();
  });
});

describe("block and text styles", () => {
  it("takes alignment, line height, margins and indent from positive numbers only", () => {
    expect(blockStyle({ alignment: "center", lineHeight: "1.5", marginTop: "8", marginBottom: "-4", indent: 24 })).toEqual({
      textAlign: "center",
      lineHeight: "1.5",
      marginTop: "8px",
      marginLeft: "24px",
    });
    expect(blockStyle({ alignment: "left", lineHeight: "expression(1)", marginTop: "url(x)", indent: "0" })).toEqual({});
  });

  it.each<[unknown, { className?: string; style?: object }]>([
    ["default", {}],
    ["red", { className: "text-red-600 dark:text-red-400" }],
    ["blue_background", { className: "bg-blue-100 dark:bg-blue-900/40" }],
    ["#aa0000", { style: { color: "#aa0000" } }],
    ["#abc_background", { style: { backgroundColor: "#abc" } }],
    ["red;position:fixed", {}],
    ["url(x)_background", {}],
  ])("colour %j", (color, look) => {
    expect(colorLook(color)).toEqual(look);
  });

  it("draws annotations, and only valid fonts and sizes", () => {
    const look = segmentLook({ bold: true, underline: true, strikethrough: true, font: "Georgia", fontSize: "20px" });
    expect(look.className).toBe("font-semibold");
    expect(look.style).toEqual({ textDecorationLine: "underline line-through", fontFamily: "Georgia", fontSize: "20px" });
    expect(segmentLook({ font: "x;background:url(y)", fontSize: "expression(1)" }).style).toEqual({});
  });
});
