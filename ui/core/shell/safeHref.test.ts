import { describe, expect, it } from "vitest";
import { displayHost, safeHref } from "./safeHref";

describe("safeHref", () => {
  it.each<[string | null | undefined, string | undefined]>([
    [undefined, undefined],
    ["", undefined],
    ["   ", undefined],
    [" https://exemplo.test/a ", "https://exemplo.test/a"],
    ["http://exemplo.test", "http://exemplo.test"],
    ["mailto:ana@exemplo.test", "mailto:ana@exemplo.test"],
    ["tel:+5511999999999", "tel:+5511999999999"],
    ["/settings", "/settings"],
    ["pasta/arquivo.pdf", "pasta/arquivo.pdf"],
    ["javascript:alert(1)", undefined],
    [" JavaScript:alert(1)", undefined],
    ["data:text/html,<script>alert(1)</script>", undefined],
    ["file:///etc/passwd", undefined],
  ])("%j gives %j", (address, expected) => {
    expect(safeHref(address)).toBe(expected);
  });
});

describe("displayHost", () => {
  it("shows the host, or the text itself when it does not parse", () => {
    expect(displayHost("https://www.exemplo.test:8443/x?y")).toBe("www.exemplo.test:8443");
    expect(displayHost("não é endereço")).toBe("não é endereço");
  });
});
