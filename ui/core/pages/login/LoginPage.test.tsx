// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { MemoryRouter, Route, Routes } from "react-router-dom";
import LoginPage from "./LoginPage";
import { clearAuth } from "../../session/session";
import { STORAGE_KEYS } from "../../constants";
import { LocaleProvider } from "../../i18n/LocaleProvider";
import { setModuleLocale } from "../../i18n/locale";

type Route = (url: string, init?: RequestInit) => { status?: number; body?: unknown } | undefined;

let fetchSpy: MockInstance<typeof fetch>;

function serve(route: Route) {
  fetchSpy.mockImplementation(async (input, init) => {
    const url = String(input);
    const found = route(url, init) ?? (url.endsWith("/public/signup-mode") ? { body: { gated: false } } : undefined);
    if (!found) return new Response(JSON.stringify({ message: `unexpected ${url}` }), { status: 500 });
    return new Response(found.body === undefined ? "" : JSON.stringify(found.body), { status: found.status ?? 200 });
  });
}

function callsTo(path: string) {
  return fetchSpy.mock.calls.filter(([input]) => String(input).endsWith(path));
}

function renderAt(entry: string) {
  window.history.replaceState(null, "", entry);
  return render(
    <LocaleProvider>
      <MemoryRouter initialEntries={[entry.replace(/#.*$/, "")]}>
        <Routes>
          <Route path="/login" element={<LoginPage />} />
          <Route path="*" element={<p>elsewhere</p>} />
        </Routes>
      </MemoryRouter>
    </LocaleProvider>,
  );
}

async function reachCodeStep() {
  serve((url) => (url.endsWith("/auth/login") ? { body: { challenge: true, challengeId: "c1", email: "olivia@aurora.test" } } : undefined));
  renderAt("/login");
  fireEvent.change(screen.getByPlaceholderText("Email"), { target: { value: " olivia@aurora.test " } });
  fireEvent.change(screen.getByPlaceholderText("Senha"), { target: { value: "pw" } });
  fireEvent.click(screen.getByRole("button", { name: "Entrar" }));
  return (await screen.findByPlaceholderText("000000")) as HTMLInputElement;
}

beforeEach(() => {
  // The texts below are the Portuguese source texts.
  setModuleLocale("pt");
  localStorage.clear();
  fetchSpy = vi.spyOn(globalThis, "fetch");
  serve(() => undefined);
});
afterEach(() => {
  cleanup();
  fetchSpy.mockRestore();
  clearAuth();
});

describe("password step", () => {
  it("asks for both fields without calling the server", async () => {
    renderAt("/login");
    fireEvent.change(screen.getByPlaceholderText("Email"), { target: { value: "   " } });
    fireEvent.click(screen.getByRole("button", { name: "Entrar" }));
    expect(await screen.findByText("Preencha e-mail e senha.")).toBeTruthy();
    expect(callsTo("/auth/login")).toHaveLength(0);
  });

  it("shows the server's message for a refused password and leaves the busy state", async () => {
    serve((url) => (url.endsWith("/auth/login") ? { status: 401, body: { message: "E-mail ou senha incorretos." } } : undefined));
    renderAt("/login");
    fireEvent.change(screen.getByPlaceholderText("Email"), { target: { value: "olivia@aurora.test" } });
    fireEvent.change(screen.getByPlaceholderText("Senha"), { target: { value: "nope" } });
    fireEvent.click(screen.getByRole("button", { name: "Entrar" }));
    expect(await screen.findByText("E-mail ou senha incorretos.")).toBeTruthy();
    expect((screen.getByRole("button", { name: "Entrar" }) as HTMLButtonElement).disabled).toBe(false);
  });

  it("toggles the password's visibility", () => {
    renderAt("/login");
    const field = screen.getByPlaceholderText("Senha") as HTMLInputElement;
    expect(field.type).toBe("password");
    fireEvent.click(screen.getByRole("button", { name: "Mostrar" }));
    expect(field.type).toBe("text");
    expect(screen.getByRole("button", { name: "Ocultar" })).toBeTruthy();
  });
});

describe("code step", () => {
  it("keeps only digits, at most six, while typing", async () => {
    const field = await reachCodeStep();
    expect(screen.getByText("olivia@aurora.test")).toBeTruthy();
    fireEvent.change(field, { target: { value: "12a-3 4" } });
    expect(field.value).toBe("1234");
    fireEvent.change(field, { target: { value: "98765432" } });
    expect(field.value).toBe("987654");
  });

  it("refuses a three-digit code without a request", async () => {
    const field = await reachCodeStep();
    fireEvent.change(field, { target: { value: "123" } });
    fireEvent.click(screen.getByRole("button", { name: "Entrar" }));
    expect(await screen.findByText("Digite o código que enviamos.")).toBeTruthy();
    expect(callsTo("/auth/login/verify")).toHaveLength(0);
  });

  it("signs in with the code and goes to the workspace chooser", async () => {
    const field = await reachCodeStep();
    serve((url) =>
      url.endsWith("/auth/login/verify")
        ? { body: { access_token: "tok", user: { id: "u1", name: "Olívia", email: "olivia@aurora.test", avatarUrl: null } } }
        : undefined,
    );
    fireEvent.change(field, { target: { value: "654321" } });
    fireEvent.click(screen.getByRole("checkbox"));
    fireEvent.click(screen.getByRole("button", { name: "Entrar" }));
    expect(await screen.findByText("elsewhere")).toBeTruthy();
    const body = JSON.parse(String(callsTo("/auth/login/verify")[0]![1]!.body)) as Record<string, unknown>;
    expect(body).toMatchObject({ challengeId: "c1", code: "654321", rememberDevice: true });
    expect(localStorage.getItem(STORAGE_KEYS.token)).toBe("tok");
  });

  it("reports a resent code, and a failed resend", async () => {
    await reachCodeStep();
    serve((url) => (url.endsWith("/auth/login/resend") ? { body: { ok: true } } : undefined));
    fireEvent.click(screen.getByRole("button", { name: "Reenviar código" }));
    expect(await screen.findByText("Código reenviado.")).toBeTruthy();
    serve((url) => (url.endsWith("/auth/login/resend") ? { status: 429, body: { message: "x" } } : undefined));
    fireEvent.click(screen.getByRole("button", { name: "Reenviar código" }));
    expect(await screen.findByText("Não consegui reenviar agora. Tente em instantes.")).toBeTruthy();
    expect(screen.queryByText("Código reenviado.")).toBeNull();
  });
});

describe("on opening", () => {
  it("shows a provider failure from the address fragment and removes the fragment", async () => {
    renderAt("/login#oauth_error=access_denied");
    expect(await screen.findByText("Falha ao entrar com o provedor. Tente novamente.")).toBeTruthy();
    expect(window.location.hash).toBe("");
  });

  it("with a valid invite: remembers it, fills the e-mail, shows the banner and the invite's sign-up link", async () => {
    serve((url) => {
      if (url.includes("/invites/inv%201")) return { body: { valid: true, email: "nina@exemplo.test", workspaceName: "Estúdio Aurora", role: "DESIGNER" } };
      if (url.endsWith("/public/signup-mode")) return { body: { gated: true } };
      return undefined;
    });
    renderAt("/login?invite=inv%201");
    expect(await screen.findByText("Estúdio Aurora")).toBeTruthy();
    expect(screen.getByText("Designer")).toBeTruthy();
    expect((screen.getByPlaceholderText("Email") as HTMLInputElement).value).toBe("nina@exemplo.test");
    expect(screen.getByRole("button", { name: "Entrar e participar" })).toBeTruthy();
    expect(localStorage.getItem(STORAGE_KEYS.pendingInvite)).toBe("inv 1");
    // With an invite the footer offers the sign-up even when sign-up is gated.
    await waitFor(() => expect(screen.getByRole("link", { name: "Criar conta" }).getAttribute("href")).toBe("/register?invite=inv%201"));
  });

  it("with an invalid invite says so; gated sign-up without invite offers an access request", async () => {
    serve((url) => {
      if (url.includes("/invites/")) return { body: { valid: false } };
      if (url.endsWith("/public/signup-mode")) return { body: { gated: true } };
      return undefined;
    });
    renderAt("/login?invite=old");
    expect(await screen.findByText("Este convite é inválido ou expirou — você ainda pode entrar normalmente.")).toBeTruthy();
    cleanup();
    renderAt("/login");
    expect(await screen.findByRole("link", { name: "Solicitar acesso" })).toBeTruthy();
  });
});
