import { describe, expect, it } from "vitest";
import { chooseWorkspace, activeWorkspaceIdFor } from "./activeWorkspace";
import { startChooser, firstName } from "./chooser/chooserModel";
import { chooseForShell } from "./layout/shellChoice";
import { afterDeletion } from "./switcher/afterDeletion";
import { typedNameMatches } from "./typedName";
import { nameStartInitials, personInitials, workspaceInitials } from "./initials";
import { fallbackMember, ownerFirst } from "./members";
import type { Member, MembershipEntry, Workspace } from "./types";

function ws(id: string, name: string, slug = id): Workspace {
  return { id, name, slug, kind: "AGENCY" };
}
function entry(workspace: Workspace | null, role = "MEMBER"): MembershipEntry {
  return { workspace, via: [`member:${role}`] };
}

const AURORA = ws("ws-aurora", "Estúdio Aurora", "aurora");
const SOLAR = ws("ws-solar", "Marca Solar", "solar");
const ABACO = ws("ws-abaco", "Ábaco Design", "abaco");

describe("active workspace id and bootstrap choice", () => {
  it.each([
    ["no sub-domain: the stored id", undefined, "ws-solar", AURORA, "ws-solar"],
    ["no sub-domain, nothing stored", undefined, undefined, undefined, undefined],
    ["sub-domain of the stored record (any case)", "AURORA", "ws-aurora", AURORA, "ws-aurora"],
    ["sub-domain of another workspace: nothing, even with one stored", "solar", "ws-aurora", AURORA, undefined],
  ])("%s", (_case, tenant, storedId, stored, expected) => {
    expect(activeWorkspaceIdFor(tenant, storedId, stored)).toBe(expected);
  });

  it("bootstrap keeps the stored workspace, or takes the first when the stored one is gone", () => {
    const entries = [entry(AURORA), entry(null), entry(SOLAR)];
    expect(chooseWorkspace(entries, undefined, "ws-solar")).toBe(SOLAR);
    expect(chooseWorkspace(entries, undefined, "ws-deleted")).toBe(AURORA);
    expect(chooseWorkspace(entries, "Solar", "ws-aurora")).toBe(SOLAR);
    expect(chooseWorkspace(entries, "other", "ws-aurora")).toBeUndefined();
    expect(chooseWorkspace([entry(null)], undefined, undefined)).toBeUndefined();
  });
});

describe("workspace chooser", () => {
  it("with none left after skipping entries without a workspace, goes to onboarding", () => {
    expect(startChooser([entry(null)], undefined)).toEqual({ kind: "onboarding" });
  });

  it("with exactly one, chooses it without cards", () => {
    expect(startChooser([entry(null), entry(SOLAR)], undefined)).toEqual({ kind: "choose", workspace: SOLAR });
  });

  it("on a sub-domain chooses its workspace, else the first", () => {
    const entries = [entry(AURORA), entry(SOLAR)];
    expect(startChooser(entries, "SOLAR")).toEqual({ kind: "choose", workspace: SOLAR });
    expect(startChooser(entries, "nenhum")).toEqual({ kind: "choose", workspace: AURORA });
  });

  it("otherwise shows cards by name in Brazilian Portuguese order (accents do not send Á to the end)", () => {
    const start = startChooser([entry(SOLAR), entry(AURORA), entry(ABACO)], undefined);
    expect(start.kind === "cards" && start.entries.map((e) => e.workspace.name)).toEqual(["Ábaco Design", "Estúdio Aurora", "Marca Solar"]);
  });

  it.each([
    ["Olívia Prado", "Olívia"],
    ["  Nina ", "Nina"],
    ["", undefined],
    [undefined, undefined],
  ])("greets %j as %j", (name, first) => {
    expect(firstName(name)).toBe(first);
  });
});

describe("the shell's workspace", () => {
  const entries = [entry(AURORA, "DESIGNER"), entry(SOLAR, "OWNER")];

  it("shows the stored workspace without storing it again, with its role view", () => {
    const choice = chooseForShell(entries, undefined, "ws-solar");
    expect(choice).toMatchObject({ kind: "shown", workspace: SOLAR, store: false, roleView: "OWNER" });
    expect(choice.lists.ownsAny).toBe(true);
    expect([...choice.lists.ownedIds]).toEqual(["ws-solar"]);
  });

  it("stores the first workspace when the stored one is no longer the user's", () => {
    expect(chooseForShell(entries, undefined, "ws-deleted")).toMatchObject({ workspace: AURORA, store: true, roleView: "DESIGNER" });
    expect(chooseForShell(entries, undefined, undefined)).toMatchObject({ workspace: AURORA, store: true });
  });

  it("on a sub-domain the user is not in, shows the no-access screen", () => {
    expect(chooseForShell(entries, "outra", "ws-aurora")).toMatchObject({ kind: "noAccess", slug: "outra" });
    expect(chooseForShell(entries, "Aurora", "ws-solar")).toMatchObject({ kind: "shown", workspace: AURORA, store: true });
  });

  it("with no workspace keeps the stored role view", () => {
    expect(chooseForShell([], undefined, undefined)).toMatchObject({ kind: "shown", workspace: undefined, roleView: undefined });
  });
});

describe("deleting from the switcher", () => {
  it.each([
    ["the shown workspace reloads into the first remaining", SOLAR, "ws-solar", undefined, [AURORA], { kind: "reload", next: AURORA }],
    ["this sub-domain's workspace reloads", SOLAR, "ws-aurora", "SOLAR", [AURORA], { kind: "reload", next: AURORA }],
    ["another workspace only leaves the list", SOLAR, "ws-aurora", undefined, [AURORA], { kind: "stay" }],
    ["the last workspace reloads into none", AURORA, "ws-aurora", undefined, [], { kind: "reload", next: undefined }],
  ])("%s", (_case, deleted, shownId, tenant, remaining, expected) => {
    expect(afterDeletion(deleted, shownId, tenant, remaining)).toEqual(expected);
  });

  it.each([
    ["the exact name", "Estúdio Aurora", true],
    ["blanks around it", "  Estúdio Aurora ", true],
    ["one space more inside", "Estúdio  Aurora", false],
    ["other letter case", "estúdio aurora", false],
    ["without the accent", "Estudio Aurora", false],
    ["nothing", "", false],
  ])("typing %s confirms: %s", (_case, typed, ok) => {
    expect(typedNameMatches(typed, "Estúdio Aurora")).toBe(ok);
  });
});

describe("initials and fallback records", () => {
  it.each([
    ["", "?", "•", "?"],
    ["aurora", "AU", "A", "AU"],
    ["Estúdio Criativo Aurora", "EA", "EC", "ES"],
    ["Ábaco  ", "ÁB", "Á", "ÁB"],
  ])("%j: card %s, person %s, switcher %s", (name, card, person, row) => {
    expect(workspaceInitials(name)).toBe(card);
    expect(personInitials(name)).toBe(person);
    expect(nameStartInitials(name)).toBe(row);
  });

  it("a member id that is not in the list gives a fallback record", () => {
    expect(fallbackMember("user-x")).toEqual({
      id: "user-x",
      name: "user-x",
      initials: "US",
      email: "",
      avatarUrl: null,
      areas: [],
      role: "MEMBER",
      canConfirmDisputes: false,
      source: "member",
    });
    expect(fallbackMember("").initials).toBe("?");
  });

  it("lists the owner first", () => {
    const member = (id: string, role: Member["role"]) => ({ ...fallbackMember(id), role });
    const { owner, others } = ownerFirst([member("a", "DESIGNER"), member("b", "OWNER"), member("c", "MEMBER")]);
    expect(owner?.id).toBe("b");
    expect(others.map((m) => m.id)).toEqual(["a", "c"]);
  });
});
