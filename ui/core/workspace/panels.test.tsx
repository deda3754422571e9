// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { act, fireEvent, renderHook, screen, waitFor } from "@testing-library/react";
import { NoAccessScreen } from "./access/NoAccessScreen";
import { AccessRequestsPanel } from "./access/AccessRequestsPanel";
import { InvitePanel } from "./invites/InvitePanel";
import { useMembers } from "./useMembers";
import { setActiveWorkspace } from "./activeWorkspace";
import { renderAt, signedInScreenTests } from "./testing";

const AURORA = { id: "ws-aurora", name: "Estúdio Aurora", slug: "aurora", kind: "AGENCY" };

const { serve, bodiesOf } = signedInScreenTests();

describe("no-access screen", () => {
  it("asks for access once it is sent, and allows a new try after a failure", async () => {
    let attempts = 0;
    serve((method, path) => {
      if (method !== "POST" || path !== "/workspaces/by-slug/outra/access-request") return undefined;
      attempts++;
      return attempts === 1 ? { status: 500, body: {} } : { body: { ok: true } };
    });
    renderAt("/board", <NoAccessScreen slug="outra" workspaces={[{ ...AURORA, slug: "" }, AURORA]} />);
    expect(screen.getByText("RC")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Ir para o meu workspace (Estúdio Aurora)" })).toBeTruthy();

    fireEvent.click(screen.getByRole("button", { name: "Solicitar permissão" }));
    expect(await screen.findByText("Não foi possível enviar agora. Tente de novo.")).toBeTruthy();
    const again = screen.getByRole("button", { name: "Solicitar permissão" }) as HTMLButtonElement;
    expect(again.disabled).toBe(false);
    fireEvent.click(again);
    const sent = (await screen.findByRole("button", { name: "Solicitação enviada ✓" })) as HTMLButtonElement;
    expect(sent.disabled).toBe(true);
    expect(screen.getByText("Pedido registrado. O dono precisa te convidar pra liberar o acesso.")).toBeTruthy();
    expect(bodiesOf("POST", "/workspaces/by-slug/outra/access-request")).toEqual([{}, {}]);
  });
});

describe("access requests panel", () => {
  it("shows nothing without requests, or when the list is refused", async () => {
    setActiveWorkspace(AURORA);
    const fetchSpy = serve((_m, path) => (path === "/workspaces/ws-aurora/access-requests" ? { status: 403, body: { message: "Não" } } : undefined));
    const { container } = renderAt("/team", <AccessRequestsPanel />);
    await waitFor(() => expect(fetchSpy).toHaveBeenCalled());
    expect(container.textContent).toBe("");
  });

  it("a decided request leaves the list; a failed decision keeps it", async () => {
    setActiveWorkspace(AURORA);
    const requests = [
      { id: "ar-1", requester: { name: "Nina Alves", email: "nina@exemplo.test", avatarUrl: null } },
      { id: "ar-2", requester: { name: "Rafael Costa", email: "rafael@exemplo.test", avatarUrl: null } },
    ];
    serve((_method, path) => {
      if (path === "/workspaces/ws-aurora/access-requests") return { body: requests };
      if (path.endsWith("/ar-1/approve")) return { body: { ok: true } };
      if (path.endsWith("/ar-2/deny")) return { status: 500, body: {} };
      return undefined;
    });
    renderAt("/team", <AccessRequestsPanel />);
    expect(await screen.findByText("Pedidos de acesso (2)")).toBeTruthy();
    fireEvent.click(screen.getAllByRole("button", { name: "Aprovar" })[0]!);
    await waitFor(() => expect(screen.queryByText("Nina Alves")).toBeNull());
    expect(screen.getByText("Pedidos de acesso (1)")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Recusar" }));
    await waitFor(() => expect(bodiesOf("POST", "/workspaces/ws-aurora/access-requests/ar-2/deny")).toHaveLength(1));
    expect(await screen.findByRole("button", { name: "Recusar" })).toBeTruthy();
    expect(screen.getByText("Rafael Costa")).toBeTruthy();
  });
});

describe("invite panel", () => {
  it("without an active workspace says so, and follows one set later by the shell", () => {
    serve(() => undefined);
    renderAt("/settings", <InvitePanel />);
    expect(screen.getByText("Nenhum workspace ativo.")).toBeTruthy();
    act(() => setActiveWorkspace(AURORA));
    expect(screen.queryByText("Nenhum workspace ativo.")).toBeNull();
    expect(screen.getByRole("button", { name: "Gerar link" })).toBeTruthy();
  });

  it("sends the e-mail only when given, shows the link, and a failure's message", async () => {
    setActiveWorkspace(AURORA);
    let issued = 0;
    serve((method, path, body) => {
      if (method !== "POST" || path !== "/workspaces/ws-aurora/invite") return undefined;
      issued++;
      return (body as { email?: string }).email === "x@x" ? { status: 400, body: { message: "email tem um formato inválido." } } : { body: { token: `tok-${issued}` } };
    });
    renderAt("/settings", <InvitePanel />);
    fireEvent.change(screen.getByPlaceholderText("deixe vazio p/ link aberto"), { target: { value: "   " } });
    fireEvent.click(screen.getByRole("button", { name: "Gerar link" }));
    const link = (await screen.findByLabelText("Link de convite")) as HTMLInputElement;
    expect(link.value).toBe(`${window.location.origin}/register?invite=tok-1`);
    expect(screen.getByText("O link expira em 7 dias.")).toBeTruthy();

    fireEvent.change(screen.getByLabelText("Papel"), { target: { value: "ADMIN" } });
    fireEvent.change(screen.getByPlaceholderText("deixe vazio p/ link aberto"), { target: { value: " x@x " } });
    fireEvent.click(screen.getByRole("button", { name: "Gerar link" }));
    expect(await screen.findByText("email tem um formato inválido.")).toBeTruthy();
    expect(bodiesOf("POST", "/workspaces/ws-aurora/invite")).toEqual([{ role: "MEMBER" }, { role: "ADMIN", email: "x@x" }]);
  });
});

describe("members hook", () => {
  it("without a workspace gives an empty list and is not loading", () => {
    const fetchSpy = serve(() => undefined);
    const { result } = renderHook(() => useMembers());
    expect(result.current).toMatchObject({ members: [], loading: false });
    expect(fetchSpy).not.toHaveBeenCalled();
  });

  it("loads the given workspace, finds people by id, and falls back for unknown ids", async () => {
    const diego = { id: "user-diego", name: "Diego Martins", initials: "DM", email: "d@x", avatarUrl: null, areas: [], role: "DESIGNER", canConfirmDisputes: false, source: "member" };
    serve((_m, path) => (path === "/workspaces/ws-aurora/members" ? { body: [diego] } : { status: 403, body: {} }));
    const { result, rerender } = renderHook(({ id }) => useMembers(id), { initialProps: { id: "ws-aurora" } });
    expect(result.current.loading).toBe(true);
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.person("user-diego").name).toBe("Diego Martins");
    expect(result.current.person("user-gone")).toMatchObject({ name: "user-gone", initials: "US", role: "MEMBER" });

    // Another workspace whose list fails: empty, never the previous workspace's people.
    rerender({ id: "ws-solar" });
    expect(result.current.members).toEqual([]);
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.members).toEqual([]);
  });
});
