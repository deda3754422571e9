// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { LocaleProvider } from "../i18n/LocaleProvider";
import { setModuleLocale } from "../i18n/locale";
import { NotificationPreferences, SAVE_DELAY_MS, SAVED_SHOWN_MS } from "./NotificationPreferences";
import type { NotificationPrefs, NotificationSettings } from "./types";

const CATALOG = [
  { key: "system.notice", group: "Sistema", label: "Avisos" },
  { key: "task.assigned", group: "Tarefas", label: "Atribuição", description: "Quando uma tarefa é atribuída a você" },
  { key: "task.approved", group: "Aprovações", label: "Aprovada" },
];

function fakeApi(settings: NotificationSettings) {
  return {
    getNotificationSettings: vi.fn(async () => settings),
    updateNotificationSettings: vi.fn(async (prefs: NotificationPrefs) => prefs),
  };
}

function show(api: ReturnType<typeof fakeApi>) {
  render(
    <LocaleProvider>
      <NotificationPreferences api={api} />
    </LocaleProvider>,
  );
}

const settle = () => act(() => vi.advanceTimersByTimeAsync(0));
const switchOf = (name: string) => screen.getByRole("switch", { name }) as HTMLButtonElement;

beforeEach(() => {
  setModuleLocale("pt");
  vi.useFakeTimers();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("notification preferences", () => {
  it("lists groups in their order with three switches each, a missing type counting as on", async () => {
    const api = fakeApi({ catalog: CATALOG, prefs: { "task.assigned": { email: false } } });
    show(api);
    expect(screen.getAllByTestId("placeholder-row")).toHaveLength(3);
    await settle();
    expect(screen.getAllByRole("heading", { level: 3 }).map((h) => h.textContent)).toEqual(["Aprovações", "Tarefas", "Sistema"]);
    expect(switchOf("E-mail para: Atribuição").getAttribute("aria-checked")).toBe("false");
    expect(switchOf("Windows para: Atribuição").getAttribute("aria-checked")).toBe("true");
    expect(switchOf("Android para: Avisos").getAttribute("aria-checked")).toBe("true");
  });

  it("saves the whole object once, 450 ms after the last flip, and shows Salvo for a while", async () => {
    const api = fakeApi({ catalog: CATALOG, prefs: { "task.approved": { android: false } } });
    show(api);
    await settle();
    fireEvent.click(switchOf("Windows para: Atribuição"));
    expect(switchOf("Windows para: Atribuição").getAttribute("aria-checked")).toBe("false");
    await act(() => vi.advanceTimersByTimeAsync(SAVE_DELAY_MS - 50));
    fireEvent.click(switchOf("E-mail para: Aprovada"));
    await act(() => vi.advanceTimersByTimeAsync(SAVE_DELAY_MS - 1));
    expect(api.updateNotificationSettings).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(api.updateNotificationSettings.mock.calls).toEqual([
      [{ "task.approved": { email: false, windows: true, android: false }, "task.assigned": { email: true, windows: false, android: true } }],
    ]);
    expect(screen.getByText("Salvo")).toBeTruthy();
    await act(() => vi.advanceTimersByTimeAsync(SAVED_SHOWN_MS));
    expect(screen.queryByText("Salvo")).toBeNull();
  });

  it("does not let a slow save's answer undo a flip made while it was on its way", async () => {
    const api = fakeApi({ catalog: CATALOG, prefs: {} });
    let answer: (prefs: NotificationPrefs) => void = () => undefined;
    api.updateNotificationSettings.mockImplementationOnce((prefs) => new Promise((done) => (answer = () => done(prefs))));
    show(api);
    await settle();
    fireEvent.click(switchOf("Windows para: Avisos"));
    await act(() => vi.advanceTimersByTimeAsync(SAVE_DELAY_MS));
    fireEvent.click(switchOf("Android para: Avisos"));
    await act(async () => answer({}));
    expect(switchOf("Android para: Avisos").getAttribute("aria-checked")).toBe("false");
    expect(switchOf("Windows para: Avisos").getAttribute("aria-checked")).toBe("false");
  });

  it("says when saving failed", async () => {
    const api = fakeApi({ catalog: CATALOG, prefs: {} });
    api.updateNotificationSettings.mockRejectedValueOnce(new Error("down"));
    show(api);
    await settle();
    fireEvent.click(switchOf("Windows para: Avisos"));
    await act(() => vi.advanceTimersByTimeAsync(SAVE_DELAY_MS));
    expect(screen.getByRole("alert").textContent).toBe("Não foi possível salvar. Tente de novo.");
  });

  it("shows a load failure with its message and loads again on request; an empty catalogue says so", async () => {
    const api = fakeApi({ catalog: [], prefs: {} });
    api.getNotificationSettings.mockRejectedValueOnce(new Error("[502] Gateway"));
    show(api);
    await settle();
    expect(screen.getByRole("alert").textContent).toContain("Não foi possível carregar suas preferências.[502] Gateway");
    fireEvent.click(screen.getByRole("button", { name: "Tentar de novo" }));
    await settle();
    expect(screen.getByText("Nenhuma notificação configurável por enquanto.")).toBeTruthy();
  });
});
