// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { ROLE_EVENT, STORAGE_KEYS } from "../constants";
import { getStoredRoleView, memberRoleOf, parseRoleView, roleViewOf, roleViewOfVia, storeRoleView } from "./roleView";
import { membershipBadge } from "./labels";
import { setModuleLocale } from "../i18n/locale";

// The texts below are the Portuguese source texts.
beforeEach(() => setModuleLocale("pt"));
afterEach(() => localStorage.clear());

describe("role view", () => {
  it.each([
    ["OWNER", "OWNER"],
    ["ADMIN", "OWNER"],
    ["DESIGNER", "DESIGNER"],
    ["PUBLICITARIO", "PLANNER"],
    ["MEMBER", "PLANNER"],
    [undefined, "PLANNER"],
    ["designer", "PLANNER"],
  ])("member role %s gives %s", (role, view) => {
    expect(roleViewOf(role)).toBe(view);
  });

  it.each([
    ["nothing stored", undefined, "OWNER"],
    ["a stored planner", "PLANNER", "PLANNER"],
    ["a stored designer", "DESIGNER", "DESIGNER"],
    ["a member role that is not a role view", "ADMIN", "OWNER"],
    ["another letter case", "planner", "OWNER"],
    ["garbage", "{}", "OWNER"],
  ])("%s reads as %s", (_case, stored, view) => {
    expect(parseRoleView(stored)).toBe(view);
  });

  it.each([
    ["the first member: entry decides", ["assignment:x", "member:DESIGNER", "member:OWNER"], "DESIGNER"],
    ["no member: entry is a planner", ["assignment:ws-1"], "PLANNER"],
    ["an empty list is a planner", [], "PLANNER"],
  ])("%s", (_case, via, view) => {
    expect(roleViewOfVia(via)).toBe(view);
  });

  it("storing keeps the value and announces it", () => {
    const heard: unknown[] = [];
    const listener = (event: Event) => heard.push((event as CustomEvent).detail);
    window.addEventListener(ROLE_EVENT, listener);
    storeRoleView("DESIGNER");
    window.removeEventListener(ROLE_EVENT, listener);
    expect(localStorage.getItem(STORAGE_KEYS.role)).toBe("DESIGNER");
    expect(getStoredRoleView()).toBe("DESIGNER");
    expect(heard).toEqual(["DESIGNER"]);
  });

  it("reads the member role out of a via list", () => {
    expect(memberRoleOf(["member:PUBLICITARIO"])).toBe("PUBLICITARIO");
    expect(memberRoleOf(["other"])).toBeUndefined();
  });
});

describe("chooser badge", () => {
  it.each([
    [["member:OWNER"], "Dono"],
    [["member:ADMIN"], "Admin"],
    [["member:DESIGNER"], "Membro"],
    [["assignment:ws"], undefined],
    [["member:MEMBER", "x:OWNER"], "Dono"],
  ])("%j gives %s", (via, badge) => {
    expect(membershipBadge(via)).toBe(badge);
  });
});
