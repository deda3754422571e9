import { describe, expect, it } from "vitest";
import { parseInviteToken } from "./inviteToken";
import { inviteLinkFor, publicWebBase } from "./inviteLink";

describe("invite token from pasted text", () => {
  it.each([
    ["a full link is reduced to its token", "https://app.talvora.app/register?invite=abc123&utm=x", "abc123"],
    ["surrounding blanks go, in the text and in the parameter", "  https://talvora.app/register?invite=%20abc%20  ", "abc"],
    ["a link without invite is kept whole", "https://talvora.app/register?x=1", "https://talvora.app/register?x=1"],
    ["a link whose invite is empty gives nothing", "https://talvora.app/register?invite=", ""],
    ["a bare token is used unchanged", "convite-demo-aurora", "convite-demo-aurora"],
    ["a relative link's parameter, decoded", "/register?invite=a%2Fb", "a/b"],
    ["a fragment with & before invite, up to the next & or #", "foo&invite=tok-1&x=2", "tok-1"],
    ["a parameter ending at #", "?invite=tok-2#top", "tok-2"],
    ["a broken escape is kept as typed", "?invite=ab%zz", "ab%zz"],
    ["invite= without ? or & is not a parameter", "invite=abc", "invite=abc"],
    ["only blanks give nothing", "   ", ""],
  ])("%s", (_case, pasted, token) => {
    expect(parseInviteToken(pasted)).toBe(token);
  });
});

describe("invite link", () => {
  const ROOT = "talvora.app";
  const desktopPage = { protocol: "talvora-ui:", origin: "talvora-ui://host.localhost" };

  it.each([
    ["the configured address wins, without its trailing slash", "https://web.example.test/", { protocol: "https:", origin: "https://x.test" }, false, "https://web.example.test"],
    ["a browser without the setting uses its own origin", "", { protocol: "http:", origin: "http://localhost:4101" }, false, "http://localhost:4101"],
    ["inside the desktop host the private origin is never used", "", desktopPage, true, "https://app.talvora.app"],
    ["a page on another scheme is never used", "", desktopPage, false, "https://app.talvora.app"],
    ["even an http page inside the host uses the product's address", "", { protocol: "http:", origin: "http://localhost:1420" }, true, "https://app.talvora.app"],
  ])("%s", (_case, configured, page, desktop, base) => {
    expect(publicWebBase(configured, page, desktop, ROOT)).toBe(base);
  });

  it("points at the sign-up page with the token", () => {
    expect(inviteLinkFor("https://app.talvora.app", "tok_1-a")).toBe("https://app.talvora.app/register?invite=tok_1-a");
  });
});
