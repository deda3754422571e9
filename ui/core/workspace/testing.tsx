// Test helpers for the workspace screens: a fake API server over fetch and a routed render.
import { MemoryRouter, Route, Routes, useLocation } from "react-router-dom";
import { afterEach, beforeEach, vi, type MockInstance } from "vitest";
import { cleanup, render } from "@testing-library/react";
import type { ReactElement } from "react";
import { STORAGE_KEYS } from "../constants";
import { clearCache } from "../http/cache";
import { LocaleProvider } from "../i18n/LocaleProvider";
import { setModuleLocale } from "../i18n/locale";

export type Reply = { status?: number; body?: unknown };
export type Handler = (method: string, path: string, body: unknown) => Reply | undefined;

/** Answers fetches from `handler`; anything it does not answer fails the request with a 500. */
export function fakeApi(handler: Handler): MockInstance<typeof fetch> {
  return vi.spyOn(globalThis, "fetch").mockImplementation(async (input, init) => {
    const url = new URL(String(input));
    const body = typeof init?.body === "string" && init.body !== "" ? (JSON.parse(init.body) as unknown) : undefined;
    const reply = handler(init?.method ?? "GET", url.pathname + url.search, body);
    if (!reply) return new Response(JSON.stringify({ message: `unexpected ${url.pathname}` }), { status: 500 });
    return new Response(reply.body === undefined ? "" : JSON.stringify(reply.body), { status: reply.status ?? 200 });
  });
}

function Elsewhere() {
  const { pathname } = useLocation();
  return <p>{`elsewhere ${pathname}`}</p>;
}

/** Renders `element` at `path` inside the locale and a router whose other paths say where they are. */
export function renderAt(path: string, element: ReactElement) {
  return render(
    <LocaleProvider>
      <MemoryRouter initialEntries={[path]}>
        <Routes>
          <Route path={path} element={element} />
          <Route path="*" element={<Elsewhere />} />
        </Routes>
      </MemoryRouter>
    </LocaleProvider>,
  );
}

export const SIGNED_IN_USER = { id: "u1", name: "Rafael Costa", email: "rafael@exemplo.test", avatarUrl: null };

/**
 * Sets up every test of the calling file: Portuguese source texts, an empty
 * cache, `SIGNED_IN_USER` signed in, and a fake server that `serve` installs
 * (and that goes after each test).
 */
export function signedInScreenTests() {
  let spy: MockInstance<typeof fetch> | undefined;
  beforeEach(() => {
    setModuleLocale("pt");
    localStorage.clear();
    clearCache();
    localStorage.setItem(STORAGE_KEYS.token, "tok");
    localStorage.setItem(STORAGE_KEYS.user, JSON.stringify(SIGNED_IN_USER));
  });
  afterEach(() => {
    cleanup();
    spy?.mockRestore();
    spy = undefined;
    localStorage.clear();
  });
  return {
    /** Answers fetches from `handler` from now on; the spy lets a test watch or replace them. */
    serve(handler: Handler): MockInstance<typeof fetch> {
      spy?.mockRestore();
      spy = fakeApi(handler);
      return spy;
    },
    /** The bodies sent with `method` to `path` (query left out), oldest first. */
    bodiesOf(method: string, path: string): unknown[] {
      return (spy?.mock.calls ?? [])
        .filter(([input, init]) => (init?.method ?? "GET") === method && new URL(String(input)).pathname === path)
        .map(([, init]) => (typeof init?.body === "string" ? JSON.parse(init.body) : undefined));
    },
  };
}
