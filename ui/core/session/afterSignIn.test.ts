import { describe, expect, it, vi } from "vitest";
import { afterSignIn, type AfterSignInDeps } from "./afterSignIn";

function deps(overrides: Partial<AfterSignInDeps> = {}): AfterSignInDeps {
  return {
    storedUser: () => ({ id: "u", name: "U", email: "u@x.test", avatarUrl: null }),
    takePendingInvite: () => undefined,
    acceptInvite: vi.fn(async () => "ws-9"),
    setActiveWorkspaceId: vi.fn(),
    takeOAuthReturn: () => undefined,
    tenantSlug: () => undefined,
    bootstrapWorkspace: vi.fn(async () => ({ id: "ws-9", name: "W", kind: "AGENCY" })),
    ...overrides,
  };
}

describe("after sign-in", () => {
  it("sends an accountant to the accountants' page before anything else", async () => {
    const d = deps({ storedUser: () => ({ id: "u", name: "C", email: "c@x.test", avatarUrl: null, platformRole: "ACCOUNTANT" }), takePendingInvite: () => "inv" });
    await expect(afterSignIn(d)).resolves.toEqual({ load: "/contador" });
    expect(d.acceptInvite).not.toHaveBeenCalled();
  });

  it("goes to the workspace chooser by default", async () => {
    await expect(afterSignIn(deps())).resolves.toEqual({ go: "/select-workspace" });
  });

  it.each([
    ["an agency", "AGENCY", "/board"],
    ["a freelancer profile", "FREELANCER", "/freelancer/jobs"],
  ])("after accepting an invite to %s, opens its home", async (_case, kind, path) => {
    const d = deps({ takePendingInvite: () => "inv", bootstrapWorkspace: vi.fn(async () => ({ id: "ws-9", name: "W", kind })) });
    await expect(afterSignIn(d)).resolves.toEqual({ go: path });
    expect(d.acceptInvite).toHaveBeenCalledWith("inv");
    expect(d.setActiveWorkspaceId).toHaveBeenCalledWith("ws-9");
  });

  it("ignores a failed invite and still signs in", async () => {
    const d = deps({ takePendingInvite: () => "inv", acceptInvite: vi.fn(async () => Promise.reject(new Error("x"))) });
    await expect(afterSignIn(d)).resolves.toEqual({ go: "/select-workspace" });
    expect(d.setActiveWorkspaceId).not.toHaveBeenCalled();
  });

  it("honours a pending consent page", async () => {
    await expect(afterSignIn(deps({ takeOAuthReturn: () => "/oauth/consent?x=1" }))).resolves.toEqual({ load: "/oauth/consent?x=1" });
  });

  it("on a workspace sub-domain settles the workspace, or onboarding when there is none", async () => {
    await expect(afterSignIn(deps({ tenantSlug: () => "aurora" }))).resolves.toEqual({ go: "/board" });
    await expect(afterSignIn(deps({ tenantSlug: () => "aurora", bootstrapWorkspace: async () => undefined }))).resolves.toEqual({
      go: "/oauth/onboarding",
    });
  });
});
