// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LocaleProvider } from "../../i18n/LocaleProvider";
import { setModuleLocale } from "../../i18n/locale";
import { deferred } from "../../testing/deferred";
import { FakeHost } from "../testing/fakeHost";
import { DesktopTitleBar } from "./DesktopTitleBar";

const LISTENER_ID = 12;

/** A host with a restored window and start at login off, unless told otherwise. */
function windowHost({ maximized = false, autostart = false as boolean | Error } = {}) {
  const state = { maximized, autostart };
  const host = new FakeHost()
    .answer("plugin:window|is_maximized", () => state.maximized)
    .answer("plugin:event|listen", () => LISTENER_ID)
    .answer("plugin:event|unlisten", () => null)
    .answer("plugin:autostart|is_enabled", () => {
      if (state.autostart instanceof Error) throw state.autostart.message;
      return state.autostart;
    });
  for (const operation of ["minimize", "toggle_maximize", "close"]) host.answer(`plugin:window|${operation}`, () => null);
  return { host, state };
}

function installHost(host: FakeHost) {
  Object.defineProperty(window, "__HOST_INTERNALS__", { value: host, configurable: true });
}

// The texts below are the Portuguese source texts.
async function renderBar(reload = vi.fn()) {
  const view = render(
    <LocaleProvider>
      <DesktopTitleBar reload={reload} />
    </LocaleProvider>,
  );
  await act(async () => undefined);
  return { ...view, reload };
}

const openMenu = () => fireEvent.click(screen.getByTitle("Menu"));
const maximizeIcon = () => screen.getByRole("button", { name: "Maximizar" }).querySelector("svg")?.getAttribute("data-icon");

beforeEach(() => {
  setModuleLocale("pt");
  localStorage.clear();
});
afterEach(() => {
  cleanup();
  Reflect.deleteProperty(window, "__HOST_INTERNALS__");
});

describe("desktop title bar", () => {
  it("outside the desktop host renders nothing", async () => {
    const { container } = await renderBar();
    expect(container.childElementCount).toBe(0);
  });

  it("is a drag region with the menu button and three labelled window buttons", async () => {
    const { host } = windowHost();
    installHost(host);
    const { container } = await renderBar();

    const bar = container.firstElementChild as HTMLElement;
    expect(bar.getAttribute("data-host-drag-region")).toBe("true");
    const menu = screen.getByTitle("Menu");
    expect(menu.textContent).toBe("Talvora");
    for (const label of ["Minimizar", "Maximizar", "Fechar"]) {
      const button = screen.getByRole("button", { name: label });
      expect(button.getAttribute("title")).toBe(label);
    }
  });

  it("on mount reads the window state, subscribes to resizes and reads start at login", async () => {
    const { host } = windowHost();
    installHost(host);
    await renderBar();
    expect(host.callsTo("plugin:window|is_maximized")).toEqual([{ label: "main" }]);
    expect(host.callsTo("plugin:event|listen")).toEqual([
      { event: "host://resize", target: { kind: "Window", label: "main" }, handler: expect.any(Number) },
    ]);
    expect(host.callsTo("plugin:autostart|is_enabled")).toEqual([{}]);
  });

  it("the maximize icon follows the window after every resize event", async () => {
    const { host, state } = windowHost();
    installHost(host);
    await renderBar();
    expect(maximizeIcon()).toBe("maximize");

    const handler = host.callsTo("plugin:event|listen")[0]!.handler as number;
    state.maximized = true;
    await act(async () => void host.callBack(handler, { event: "host://resize", id: LISTENER_ID, payload: { width: 1920, height: 1040 } }));
    expect(maximizeIcon()).toBe("restore");

    state.maximized = false;
    await act(async () => void host.callBack(handler, { event: "host://resize", id: LISTENER_ID, payload: { width: 1200, height: 800 } }));
    expect(maximizeIcon()).toBe("maximize");
  });

  it("keeps the latest answer when two reads of the window state come back out of order", async () => {
    const { host } = windowHost();
    const answers = [deferred<boolean>(), deferred<boolean>()];
    let read = 0;
    host.answer("plugin:window|is_maximized", () => answers[read++]!.promise);
    installHost(host);
    await renderBar();
    const handler = host.callsTo("plugin:event|listen")[0]!.handler as number;
    act(() => void host.callBack(handler, { event: "host://resize", id: LISTENER_ID, payload: {} }));

    await act(async () => answers[1]!.resolve(true));
    await act(async () => answers[0]!.resolve(false));
    expect(maximizeIcon()).toBe("restore");
  });

  it.each([
    ["Minimizar", "plugin:window|minimize"],
    ["Maximizar", "plugin:window|toggle_maximize"],
    ["Fechar", "plugin:window|close"],
  ])("%s sends %s for the current window", async (label, operation) => {
    const { host } = windowHost();
    installHost(host);
    await renderBar();
    fireEvent.click(screen.getByRole("button", { name: label }));
    expect(host.callsTo(operation)).toEqual([{ label: "main" }]);
  });

  it("unsubscribes on unmount", async () => {
    const { host } = windowHost();
    installHost(host);
    const { unmount } = await renderBar();
    unmount();
    await act(async () => undefined);
    expect(host.callsTo("plugin:event|unlisten")).toEqual([{ event: "host://resize", eventId: LISTENER_ID }]);
  });

  it("unsubscribes once the host answers when unmounted while subscribing", async () => {
    const { host } = windowHost();
    const listening = deferred<number>();
    host.answer("plugin:event|listen", () => listening.promise);
    installHost(host);
    const { unmount } = await renderBar();
    unmount();
    expect(host.callsTo("plugin:event|unlisten")).toEqual([]);
    await act(async () => listening.resolve(LISTENER_ID));
    expect(host.callsTo("plugin:event|unlisten")).toEqual([{ event: "host://resize", eventId: LISTENER_ID }]);
  });
});

describe("title bar menu", () => {
  const autostartEntry = () => screen.getByRole("menuitemcheckbox", { name: "Abrir no início do Windows" });

  it("lists its four entries, the last in red, and closes on a press outside", async () => {
    const { host } = windowHost();
    installHost(host);
    await renderBar();
    openMenu();
    const entries = [...screen.getByRole("menu").querySelectorAll("[role^=menuitem]")].map((entry) => entry.textContent);
    expect(entries).toEqual(["Abrir no início do Windows", "Recarregar", "Redefinir dados locais (sair)", "Sair do Talvora"]);
    expect(screen.getByRole("separator")).toBeDefined();

    fireEvent.mouseDown(screen.getByRole("menu"));
    expect(screen.queryByRole("menu")).not.toBeNull();
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it.each([
    [false, "plugin:autostart|enable", "true"],
    [true, "plugin:autostart|disable", "false"],
  ])("start at login %s: choosing it sends %s and flips the mark", async (enabled, operation, after) => {
    const { host } = windowHost({ autostart: enabled });
    host.answer(operation, () => null);
    installHost(host);
    await renderBar();
    openMenu();
    expect(autostartEntry().getAttribute("aria-checked")).toBe(String(enabled));
    expect(autostartEntry().querySelector("svg") !== null).toBe(enabled);

    await act(async () => void fireEvent.click(autostartEntry()));
    expect(host.callsTo(operation)).toEqual([{}]);
    expect(autostartEntry().getAttribute("aria-checked")).toBe(after);
  });

  it("a failing switch leaves the mark as it was; a failing read leaves it off", async () => {
    const { host } = windowHost({ autostart: new Error("no autostart entry") });
    host.answer("plugin:autostart|enable", () => {
      throw "permission denied";
    });
    installHost(host);
    await renderBar();
    openMenu();
    expect(autostartEntry().getAttribute("aria-checked")).toBe("false");
    await act(async () => void fireEvent.click(autostartEntry()));
    expect(host.callsTo("plugin:autostart|enable")).toHaveLength(1);
    expect(autostartEntry().getAttribute("aria-checked")).toBe("false");
  });

  it("'Recarregar' closes the menu and reloads", async () => {
    const { host } = windowHost();
    installHost(host);
    const { reload } = await renderBar();
    openMenu();
    fireEvent.click(screen.getByRole("menuitem", { name: "Recarregar" }));
    expect(reload).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("'Redefinir dados locais (sair)' empties local storage, signing out, and reloads", async () => {
    const { host } = windowHost();
    installHost(host);
    localStorage.setItem("kestrel_token", "t");
    localStorage.setItem("kestrel_workspace", "ws-aurora");
    const { reload } = await renderBar();
    openMenu();
    fireEvent.click(screen.getByRole("menuitem", { name: "Redefinir dados locais (sair)" }));
    expect(localStorage.length).toBe(0);
    expect(reload).toHaveBeenCalledTimes(1);
  });

  it("'Sair do Talvora' closes the window like the close button", async () => {
    const { host } = windowHost();
    installHost(host);
    const { reload } = await renderBar();
    openMenu();
    fireEvent.click(screen.getByRole("menuitem", { name: "Sair do Talvora" }));
    expect(host.callsTo("plugin:window|close")).toEqual([{ label: "main" }]);
    expect(reload).not.toHaveBeenCalled();
  });
});
