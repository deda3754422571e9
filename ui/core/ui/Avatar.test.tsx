// @vitest-environment jsdom
import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { Avatar, BrandAvatar } from "./Avatar";
import { imageAddress } from "./imageAddress";

afterEach(cleanup);

describe("image addresses", () => {
  it.each([
    ["https://cdn.test/a.png", "https://cdn.test/a.png"],
    ["  http://cdn.test/a.png ", "http://cdn.test/a.png"],
    ["/uploads/a.png", "/uploads/a.png"],
    ["blob:http://localhost/4f1c", "blob:http://localhost/4f1c"],
    ["data:image/png;base64,AAAA", "data:image/png;base64,AAAA"],
    ["data:text/html,<script>", undefined],
    ["javascript:alert(1)", undefined],
    ["", undefined],
    [null, undefined],
  ])("%s gives %s", (address, expected) => {
    expect(imageAddress(address)).toBe(expected);
  });
});

describe("Avatar", () => {
  it("shows the picture only through the safe filter, else the initials", () => {
    const { container, rerender } = render(<Avatar src="https://cdn.test/a.png" name="Olívia Prado" initials="OP" />);
    expect(container.querySelector("img")?.getAttribute("src")).toBe("https://cdn.test/a.png");
    rerender(<Avatar src="javascript:alert(1)" name="Olívia Prado" initials="OP" />);
    expect(container.querySelector("img")).toBeNull();
    expect(container.textContent).toBe("OP");
    rerender(<BrandAvatar src="javascript:alert(1)" name="aurora" />);
    expect(container.querySelector("img")).toBeNull();
    expect(container.textContent).toBe("A");
  });
});
