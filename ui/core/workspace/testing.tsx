// Test helpers for the workspace screens: a fake API server over fetch and a routed render.
import { render } from "@testing-library/react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router-dom";
import { vi, type MockInstance } from "vitest";
import type { ReactElement } from "react";
import { LocaleProvider } from "../i18n/LocaleProvider";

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
