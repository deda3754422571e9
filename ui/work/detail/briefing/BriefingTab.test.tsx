// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, waitFor } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { setModuleLocale } from "../../../core/i18n/locale";
import type { BoardTask } from "../../tasks/convert";
import { boardTask } from "../../tasks/testing";
import { DetailContext } from "../context";
import { BriefingTab } from "./BriefingTab";
import { detailValue, renderInDetail } from "./testing";

vi.mock("../../tasks/api", async (load) => {
  const real = await load<typeof import("../../tasks/api")>();
  return { ...real, tasksApi: { ...real.tasksApi, listTaskComments: vi.fn(async () => []), addTaskComment: vi.fn() } };
});

beforeEach(() => {
  setModuleLocale("pt");
  // The editor's style library asks for media queries, which the test page lacks.
  window.matchMedia ??= ((query: string) => ({ matches: false, media: query, onchange: null, addEventListener() {}, removeEventListener() {}, addListener() {}, removeListener() {}, dispatchEvent: () => false })) as typeof window.matchMedia;
});
afterEach(cleanup);

async function typeInto(root: HTMLElement, text: string) {
  const paragraph = await waitFor(() => {
    const found = root.querySelector<HTMLElement>('[data-testid="briefing-editor"] [contenteditable="true"] p, [data-testid="briefing-editor"] [contenteditable="true"] .bn-inline-content');
    if (!found) throw new Error("editor not ready");
    return found;
  }, { timeout: 15000 });
  await act(async () => {
    paragraph.textContent = text;
    await new Promise((r) => setTimeout(r, 50));
  });
}

/** The dialog's part in the test: a working copy that each update changes. */
function Card({ spy }: { spy: (fields: Partial<BoardTask>) => void }) {
  const [task, setTask] = useState(() => boardTask({ briefing: "Antes" }));
  const value = detailValue({
    task,
    update: (fields) => {
      spy(fields);
      setTask((now) => ({ ...now, ...fields }));
    },
  });
  return (
    <DetailContext.Provider value={value}>
      <BriefingTab />
    </DetailContext.Provider>
  );
}

it("closing the full-screen briefing right after typing passes the edit on, and the card's editor reopens on it", async () => {
  const spy = vi.fn();
  renderInDetail(<Card spy={spy} />, detailValue());
  fireEvent.click(screen.getByRole("button", { name: "Abrir em tela cheia" }));
  const full = await screen.findByTestId("briefing-fullscreen", {}, { timeout: 15000 });
  await typeInto(full, "Depois");
  expect(spy).not.toHaveBeenCalled();
  fireEvent.click(screen.getByRole("button", { name: "Concluir edição" }));
  expect(spy).toHaveBeenCalledTimes(1);
  expect(spy.mock.calls[0]![0]).toMatchObject({ briefing: "Depois" });
  expect(screen.queryByTestId("briefing-fullscreen")).toBeNull();
  await waitFor(() => expect(screen.getByTestId("briefing-editor").textContent).toContain("Depois"), { timeout: 15000 });
  expect(screen.getByTestId("briefing-words").textContent).toBe("1 palavra");
  // Loading the block editor in the test page alone takes seconds on a busy machine.
}, 60_000);
