import { describe, expect, it, vi, type Mock } from "vitest";
import { createRequest, type RequestDeps } from "./request";

const BASE = "http://api.test:3001";

function answer(status: number, body: string): Response {
  // Response forbids a body on 204; an empty text is the same to the request layer.
  return new Response(status === 204 ? null : body, { status });
}

function setup(overrides: Partial<RequestDeps> = {}) {
  const deps = {
    fetch: vi.fn<typeof fetch>(async () => answer(200, "{}")),
    apiBase: () => BASE,
    getToken: vi.fn<() => string | undefined>(() => "tok-123"),
    isCookieAuthMode: () => false,
    cookieAuthEnabled: () => false,
    clearAuth: vi.fn(),
    currentPath: vi.fn(() => "/board"),
    loadPage: vi.fn(),
    ...overrides,
  } satisfies RequestDeps;
  return { deps, request: createRequest(deps), fetchMock: deps.fetch as Mock<typeof fetch> };
}

describe("request: answers", () => {
  it.each([
    ["an empty 200 resolves with nothing", 200, "", undefined],
    ["a 204 resolves with nothing", 204, "", undefined],
    ["a JSON answer resolves parsed", 200, '{"a":[1,2]}', { a: [1, 2] }],
  ])("%s", async (_case, status, body, expected) => {
    const { request, deps } = setup({ fetch: vi.fn(async () => answer(status, body)) });
    await expect(request("/x")).resolves.toEqual(expected);
    expect(deps.fetch).toHaveBeenCalledWith(`${BASE}/x`, expect.anything());
  });
});

describe("request: failures become the text to show", () => {
  it.each([
    ["a 200 HTML page", 200, "<!doctype html><p>hi</p>", "Resposta inesperada do servidor. Recarregue a página (Ctrl+Shift+R) e tente novamente."],
    ["a 404 HTML page", 404, "<html></html>", "Resposta inesperada do servidor. Recarregue a página (Ctrl+Shift+R) e tente novamente."],
    ["a 502 HTML page", 502, "<html>Bad gateway</html>", "O servidor está reiniciando (plano grátis). Aguarde alguns segundos e tente de novo."],
    ["a 400 with a list of messages", 400, '{"message":["a é obrigatório.","b é obrigatório."]}', "a é obrigatório., b é obrigatório."],
    ["a 400 with a message", 400, '{"message":"Campo inválido"}', "Campo inválido"],
    ["a 500 with an empty object", 500, "{}", "[500] erro interno do servidor"],
    ["a 503 with a message", 503, '{"message":"manutenção"}', "[503] manutenção"],
    ["a 404 without body", 404, "", "Erro 404"],
    ["a 403 is not special", 403, '{"message":"Sem permissão"}', "Sem permissão"],
  ])("%s", async (_case, status, body, message) => {
    const { request, deps } = setup({ fetch: vi.fn(async () => answer(status, body)) });
    await expect(request("/x")).rejects.toThrow(new Error(message));
    expect(deps.clearAuth).not.toHaveBeenCalled();
  });

  it("names the API address when the server cannot be reached", async () => {
    const { request } = setup({ fetch: vi.fn(async () => Promise.reject(new TypeError("Failed to fetch"))) });
    await expect(request("/x")).rejects.toThrow(
      new Error(`Sem conexão com a API (${BASE}). Verifique a internet e tente de novo.`),
    );
  });
});

describe("request: expired session", () => {
  it.each([
    ["/board", true],
    ["/settings", true],
    ["/login", false],
    ["/share/abc", false],
    ["/p/planning", false],
    ["/r/report", false],
    ["/contador", false],
    ["/contador/clientes", false],
    ["/loginx", true],
  ])("a 401 on %s signs out; moves to the login: %s", async (path, moves) => {
    const { request, deps } = setup({
      fetch: vi.fn(async () => answer(401, '{"message":"x"}')),
      currentPath: () => path,
    });
    await expect(request("/auth/me")).rejects.toThrow(new Error("Sua sessão expirou. Faça login novamente."));
    expect(deps.clearAuth).toHaveBeenCalledTimes(1);
    expect(deps.loadPage).toHaveBeenCalledTimes(moves ? 1 : 0);
    if (moves) expect(deps.loadPage).toHaveBeenCalledWith("/login?expired=1");
  });

  it("requests in flight together that all answer 401 load the login page once", async () => {
    const { request, deps } = setup({ fetch: vi.fn(async () => answer(401, "{}")), currentPath: () => "/board" });
    const answers = await Promise.allSettled([request("/auth/me"), request("/workspaces/w/tasks"), request("/workspaces/w/clients")]);
    expect(answers.map((a) => a.status)).toEqual(["rejected", "rejected", "rejected"]);
    expect(deps.loadPage).toHaveBeenCalledTimes(1);
  });

  it("a 401 for a session already replaced by a new sign-in leaves the new session alone", async () => {
    let token = "old-session";
    let refuse: (response: Response) => void = () => undefined;
    const { request, deps } = setup({
      getToken: () => token,
      fetch: vi.fn(() => new Promise<Response>((resolve) => (refuse = resolve))),
    });
    const stale = request("/workspaces/w/tasks");
    // Signed out and in again while the request was under way.
    token = "new-session";
    refuse(answer(401, "{}"));
    await expect(stale).rejects.toThrow(new Error("Sua sessão expirou. Faça login novamente."));
    expect(deps.clearAuth).not.toHaveBeenCalled();
    expect(deps.loadPage).not.toHaveBeenCalled();
  });

  it("treats a 401 without a credential (wrong password) as an ordinary failure", async () => {
    const { request, deps } = setup({
      getToken: () => undefined,
      fetch: vi.fn(async () => answer(401, '{"message":"E-mail ou senha incorretos."}')),
    });
    await expect(request("/auth/login")).rejects.toThrow(new Error("E-mail ou senha incorretos."));
    expect(deps.clearAuth).not.toHaveBeenCalled();
    expect(deps.loadPage).not.toHaveBeenCalled();
  });
});

describe("request: headers and credentials", () => {
  function sentInit(fetchMock: Mock<typeof fetch>): RequestInit {
    return fetchMock.mock.calls[0]![1] as RequestInit;
  }

  it("sends JSON, lets the caller add headers, and puts the bearer token over the caller's own", async () => {
    const { request, fetchMock } = setup();
    await request("/x", { method: "POST", headers: { Authorization: "Bearer forged", "X-Extra": "1" }, body: "{}" });
    const headers = new Headers(sentInit(fetchMock).headers);
    expect(headers.get("Content-Type")).toBe("application/json");
    expect(headers.get("X-Extra")).toBe("1");
    expect(headers.get("Authorization")).toBe("Bearer tok-123");
  });

  it("sends no Authorization without a credential", async () => {
    const { request, fetchMock } = setup({ getToken: () => undefined });
    await request("/x");
    expect(new Headers(sentInit(fetchMock).headers).has("Authorization")).toBe(false);
  });

  it("in cookie mode sends credentials instead of the header", async () => {
    const { request, fetchMock } = setup({ getToken: () => "cookie-session", isCookieAuthMode: () => true, cookieAuthEnabled: () => true });
    await request("/x");
    expect(new Headers(sentInit(fetchMock).headers).has("Authorization")).toBe(false);
    expect(sentInit(fetchMock).credentials).toBe("include");
  });
});
