// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { STORAGE_KEYS } from "../constants";
import SelectWorkspacePage from "./chooser/SelectWorkspacePage";
import OnboardingPage from "./onboarding/OnboardingPage";
import { MembersPanel } from "./members/MembersPanel";
import { DeleteWorkspaceDialog } from "./switcher/DeleteWorkspaceDialog";
import { LeaveDialog } from "./leave/LeaveDialog";
import { renderAt, signedInScreenTests, type Handler } from "./testing";
import { setActiveWorkspace } from "./activeWorkspace";
import { clearAuth } from "../session/session";

const AURORA = { id: "ws-aurora", name: "Estúdio Aurora", slug: "aurora", kind: "AGENCY" };
const SOLAR = { id: "ws-solar", name: "Marca Solar", slug: "solar", kind: "CLIENT" };

const { serve, bodiesOf } = signedInScreenTests();

describe("workspace chooser", () => {
  it("with one workspace shows no card and opens it", async () => {
    serve((_m, path) => (path === "/workspaces" ? { body: [{ workspace: SOLAR, via: ["member:MEMBER"] }] } : undefined));
    renderAt("/select-workspace", <SelectWorkspacePage />);
    expect(await screen.findByText("elsewhere /board")).toBeTruthy();
    expect(localStorage.getItem(STORAGE_KEYS.workspace)).toBe("ws-solar");
  });

  it("with none goes to onboarding", async () => {
    serve((_m, path) => (path === "/workspaces" ? { body: [{ workspace: null, via: [] }] } : undefined));
    renderAt("/select-workspace", <SelectWorkspacePage />);
    expect(await screen.findByText("elsewhere /oauth/onboarding")).toBeTruthy();
  });

  it("with several shows cards by name with badge and kind; choosing one stores it", async () => {
    serve((_m, path) =>
      path === "/workspaces" ? { body: [{ workspace: SOLAR, via: ["member:OWNER"] }, { workspace: AURORA, via: ["member:DESIGNER"] }] } : undefined,
    );
    renderAt("/select-workspace", <SelectWorkspacePage />);
    const cards = await screen.findAllByRole("button", { name: /Estúdio Aurora|Marca Solar/ });
    expect(cards.map((c) => c.textContent)).toEqual(["EAEstúdio AuroraAgênciaMembro", "MSMarca SolarClienteDono"]);
    expect(screen.getByText("Olá, Rafael. Escolha onde você quer trabalhar agora.")).toBeTruthy();
    fireEvent.click(cards[1]!);
    expect(await screen.findByText("elsewhere /board")).toBeTruthy();
    expect(localStorage.getItem(STORAGE_KEYS.workspace)).toBe("ws-solar");
  });

  it("shows a load failure with its message and offers to sign out", async () => {
    serve((_m, path) => (path === "/workspaces" ? { status: 503, body: { message: "Manutenção" } } : undefined));
    renderAt("/select-workspace", <SelectWorkspacePage />);
    expect(await screen.findByText("[503] Manutenção")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Sair da conta" })).toBeTruthy();
  });
});

describe("onboarding", () => {
  const noWorkspace: Handler = (_m, path) => (path === "/workspaces" ? { body: [] } : undefined);

  async function openOnboarding(handler: Handler) {
    serve((method, path, body) => handler(method, path, body) ?? noWorkspace(method, path, body));
    renderAt("/oauth/onboarding", <OnboardingPage />);
    await screen.findByText("Como você vai usar a Talvora?");
  }

  it("a failed name check shows no availability line and still lets the user create", async () => {
    await openOnboarding((method, path) => {
      if (path.startsWith("/workspaces/check-name")) return { status: 500, body: {} };
      if (method === "POST" && path === "/workspaces") return { body: { ...AURORA, id: "ws-new", name: "Agência Nova" } };
      return undefined;
    });
    fireEvent.change(screen.getByPlaceholderText("Ex.: Estúdio Criativo"), { target: { value: "Agência Nova" } });
    expect(screen.getByText("Verificando disponibilidade...")).toBeTruthy();
    await waitFor(() => expect(bodiesOf("GET", "/workspaces/check-name")).toHaveLength(1), { timeout: 2000 });
    await waitFor(() => expect(screen.queryByText("Verificando disponibilidade...")).toBeNull());
    expect(screen.queryByText(/está disponível/)).toBeNull();
    const create = screen.getByRole("button", { name: "Criar empresa" }) as HTMLButtonElement;
    expect(create.disabled).toBe(false);
    fireEvent.click(create);
    expect(await screen.findByText("elsewhere /onboarding")).toBeTruthy();
    expect(bodiesOf("POST", "/workspaces")).toEqual([{ name: "Agência Nova", kind: "AGENCY" }]);
    expect(localStorage.getItem(STORAGE_KEYS.workspace)).toBe("ws-new");
  });

  it("a taken name shows the existing name and keeps the button off", async () => {
    await openOnboarding((_m, path) => (path.startsWith("/workspaces/check-name") ? { body: { taken: true, name: "Estúdio Aurora" } } : undefined));
    fireEvent.change(screen.getByPlaceholderText("Ex.: Estúdio Criativo"), { target: { value: "estúdio aurora" } });
    expect(await screen.findByText('"Estúdio Aurora" já existe. Escolha outro nome ou entre por convite.', {}, { timeout: 2000 })).toBeTruthy();
    expect((screen.getByRole("button", { name: "Criar empresa" }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("the freelancer field starts with the user's name and sends the pending sign-up invite once", async () => {
    localStorage.setItem(STORAGE_KEYS.pendingSignupInvite, "signup-1");
    await openOnboarding((method, path) => {
      if (path.startsWith("/workspaces/check-name")) return { body: { taken: false } };
      if (method === "POST" && path === "/workspaces") return { body: { ...AURORA, id: "ws-free", kind: "FREELANCER" } };
      return undefined;
    });
    fireEvent.click(screen.getByRole("radio", { name: /Freelancer/ }));
    expect((screen.getByPlaceholderText("Seu nome profissional") as HTMLInputElement).value).toBe("Rafael Costa");
    expect(await screen.findByText('"Rafael Costa" está disponível.', {}, { timeout: 2000 })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Criar perfil freelancer" }));
    expect(await screen.findByText("elsewhere /freelancer/jobs")).toBeTruthy();
    expect(bodiesOf("POST", "/workspaces")).toEqual([{ name: "Rafael Costa", kind: "FREELANCER", signupInviteToken: "signup-1" }]);
    expect(localStorage.getItem(STORAGE_KEYS.pendingSignupInvite)).toBeNull();
  });

  it("a collaborator pastes a link, verifies it, picks a function and joins", async () => {
    let joined = false;
    await openOnboarding((method, path) => {
      if (path === "/invites/tok-9") return { body: { valid: true, workspaceName: "Estúdio Aurora", role: "DESIGNER", functions: ["Designer gráfico", "Ilustração"] } };
      if (method === "POST" && path === "/invites/accept") {
        joined = true;
        return { body: { workspaceId: "ws-aurora" } };
      }
      if (path === "/workspaces" && joined) return { body: [{ workspace: SOLAR, via: ["member:OWNER"] }, { workspace: AURORA, via: ["member:DESIGNER"] }] };
      return undefined;
    });
    fireEvent.click(screen.getByRole("radio", { name: /Colaborador/ }));
    const join = screen.getByRole("button", { name: "Entrar como colaborador" }) as HTMLButtonElement;
    expect(join.disabled).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Verificar convite" }));
    expect(await screen.findByText("Cole o link ou token de convite.")).toBeTruthy();

    fireEvent.change(screen.getByPlaceholderText("Cole aqui o convite enviado pela empresa"), {
      target: { value: " https://app.talvora.app/register?invite=tok-9 " },
    });
    fireEvent.click(screen.getByRole("button", { name: "Verificar convite" }));
    expect(await screen.findByText("Estúdio Aurora")).toBeTruthy();
    fireEvent.change(screen.getByRole("combobox"), { target: { value: "Ilustração" } });
    fireEvent.click(join);
    expect(await screen.findByText("elsewhere /board")).toBeTruthy();
    expect(bodiesOf("POST", "/invites/accept")).toEqual([{ token: "tok-9", functionLabel: "Ilustração" }]);
    // The accepted workspace, not the first of the list, becomes active.
    expect(localStorage.getItem(STORAGE_KEYS.workspace)).toBe("ws-aurora");
    expect(bodiesOf("GET", "/workspaces/check-name")).toHaveLength(0);
  });

  it("an invalid invite says so, and typing clears a verified one", async () => {
    await openOnboarding((_m, path) => {
      if (path === "/invites/old") return { body: { valid: false } };
      if (path === "/invites/good") return { body: { valid: true, workspaceName: "Estúdio Aurora", functions: [] } };
      return undefined;
    });
    fireEvent.click(screen.getByRole("radio", { name: /Colaborador/ }));
    const field = screen.getByPlaceholderText("Cole aqui o convite enviado pela empresa");
    fireEvent.change(field, { target: { value: "old" } });
    fireEvent.click(screen.getByRole("button", { name: "Verificar convite" }));
    expect(await screen.findByText("Convite invalido, expirado ou ja utilizado.")).toBeTruthy();
    fireEvent.change(field, { target: { value: "good" } });
    fireEvent.click(screen.getByRole("button", { name: "Verificar convite" }));
    await screen.findByText("Estúdio Aurora");
    expect(screen.queryByRole("combobox")).toBeNull();
    fireEvent.change(field, { target: { value: "good2" } });
    expect(screen.queryByText("Estúdio Aurora")).toBeNull();
    expect((screen.getByRole("button", { name: "Entrar como colaborador" }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("someone who already has a workspace is sent to it", async () => {
    serve((_m, path) => (path === "/workspaces" ? { body: [{ workspace: AURORA, via: ["member:OWNER"] }] } : undefined));
    renderAt("/oauth/onboarding", <OnboardingPage />);
    expect(screen.getByText("Preparando sua conta...")).toBeTruthy();
    expect(await screen.findByText("elsewhere /board")).toBeTruthy();
  });
});

describe("pages before the shell", () => {
  const PAGES = [
    { name: "chooser", path: "/select-workspace", page: <SelectWorkspacePage /> },
    { name: "onboarding", path: "/oauth/onboarding", page: <OnboardingPage /> },
  ];

  it.each(PAGES)("the $name sends someone signed out to the login without asking the server", async ({ path, page }) => {
    const fetchSpy = serve(() => undefined);
    clearAuth();
    renderAt(path, page);
    expect(await screen.findByText("elsewhere /login")).toBeTruthy();
    expect(fetchSpy).not.toHaveBeenCalled();
  });
});

describe("members and disputes", () => {
  const MEMBERS = [
    { id: "user-olivia", name: "Olívia Prado", initials: "OP", email: "o@x", avatarUrl: null, areas: [], role: "OWNER", canConfirmDisputes: true, source: "member" },
    { id: "user-diego", name: "Diego Martins", initials: "DM", email: "d@x", avatarUrl: null, areas: [], role: "DESIGNER", canConfirmDisputes: false, source: "assignment" },
  ];

  it("the switch turns at once, and a refused save puts the old value back", async () => {
    setActiveWorkspace(AURORA);
    let release!: (reply: { status: number; body: unknown }) => void;
    // The save waits for the test, so the switch can be seen before and after the answer.
    serve(() => undefined).mockImplementation(async (input, init) => {
      if (init?.method === "PATCH") {
        const reply = await new Promise<{ status: number; body: unknown }>((resolve) => (release = resolve));
        return new Response(JSON.stringify(reply.body), { status: reply.status });
      }
      return new Response(JSON.stringify(String(input).endsWith("/members") ? MEMBERS : {}), { status: 200 });
    });
    renderAt("/settings", <MembersPanel />);
    const toggle = (await screen.findByRole("switch", { name: "Permitir que Diego Martins abra disputa" })) as HTMLInputElement;
    expect(screen.getByText("Dono — sempre")).toBeTruthy();
    expect(screen.getByText("Designer · delegado")).toBeTruthy();
    expect(screen.getByText("2 no total")).toBeTruthy();
    expect(toggle.checked).toBe(false);
    fireEvent.click(toggle);
    expect(toggle.checked).toBe(true);
    await act(async () => release({ status: 403, body: { message: "Não" } }));
    await waitFor(() => expect(toggle.checked).toBe(false));
  });
});

describe("typing the name to confirm", () => {
  it("deleting stays disabled for a name that differs by one space, and sends the exact name", async () => {
    serve((method, path) => (method === "DELETE" && path === "/workspaces/ws-aurora" ? { body: { ok: true } } : undefined));
    let deleted = false;
    renderAt("/x", <DeleteWorkspaceDialog workspace={AURORA} onCancel={() => undefined} onDeleted={() => (deleted = true)} />);
    const field = screen.getByRole("textbox");
    const confirm = screen.getByRole("button", { name: "Excluir definitivamente" }) as HTMLButtonElement;
    for (const typed of ["Estúdio  Aurora", "estúdio aurora", "Estúdio Auror"]) {
      fireEvent.change(field, { target: { value: typed } });
      expect(confirm.disabled).toBe(true);
    }
    fireEvent.change(field, { target: { value: "Estúdio Aurora " } });
    expect(confirm.disabled).toBe(false);
    fireEvent.click(confirm);
    await waitFor(() => expect(deleted).toBe(true));
    expect(bodiesOf("DELETE", "/workspaces/ws-aurora")).toEqual([{ confirm: "Estúdio Aurora" }]);
  });

  it("a refused deletion shows the server's message and keeps the dialog", async () => {
    serve(() => ({ status: 403, body: { message: "Apenas o dono pode excluir o workspace." } }));
    renderAt("/x", <DeleteWorkspaceDialog workspace={AURORA} onCancel={() => undefined} onDeleted={() => undefined} />);
    fireEvent.change(screen.getByRole("textbox"), { target: { value: "Estúdio Aurora" } });
    fireEvent.click(screen.getByRole("button", { name: "Excluir definitivamente" }));
    expect(await screen.findByText("Apenas o dono pode excluir o workspace.")).toBeTruthy();
    expect((screen.getByRole("button", { name: "Excluir definitivamente" }) as HTMLButtonElement).disabled).toBe(false);
  });

  it("leaving asks first, then wants the exact name, letter case included", async () => {
    serve((method, path) => (method === "POST" && path === "/workspaces/ws-aurora/leave" ? { body: { ok: true } } : undefined));
    let left = false;
    renderAt("/x", <LeaveDialog workspace={AURORA} onCancel={() => undefined} onLeft={() => (left = true)} />);
    expect(screen.getByText("deste workspace. Tem certeza?", { exact: false })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Sim" }));
    const button = screen.getByRole("button", { name: "Sair do workspace" }) as HTMLButtonElement;
    fireEvent.change(screen.getByRole("textbox"), { target: { value: "ESTÚDIO AURORA" } });
    expect(button.disabled).toBe(true);
    fireEvent.change(screen.getByRole("textbox"), { target: { value: "Estúdio Aurora" } });
    fireEvent.click(button);
    await waitFor(() => expect(left).toBe(true));
    expect(bodiesOf("POST", "/workspaces/ws-aurora/leave")).toEqual([{ confirm: "Estúdio Aurora" }]);
  });
});
