// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LocaleProvider } from "../../i18n/LocaleProvider";
import { setModuleLocale } from "../../i18n/locale";
import { FakeHost } from "../testing/fakeHost";
import { UpdateBanner } from "./UpdateBanner";

const RECORD = { rid: 9, currentVersion: "0.1.48", version: "0.2.0", date: null, body: "", rawJson: {} };

function installHost(host: FakeHost) {
  Object.defineProperty(window, "__HOST_INTERNALS__", { value: host, configurable: true });
}

// The texts below are the Portuguese source texts.
const renderBanner = () =>
  render(
    <LocaleProvider>
      <UpdateBanner />
    </LocaleProvider>,
  );

const wait = (ms: number) => act(async () => {
  await vi.advanceTimersByTimeAsync(ms);
});

/** A host that offers the update and lets the test drive the download's channel. */
function offeringHost() {
  const host = new FakeHost()
    .answer("plugin:updater|check", () => RECORD)
    .answer("plugin:resources|close", () => null)
    .answer("plugin:process|restart", () => new Promise(() => undefined));
  let finishDownload: () => void = () => undefined;
  host.answer("plugin:updater|download_and_install", () => new Promise<null>((resolve) => (finishDownload = () => resolve(null))));
  const channelId = () => Number(String(host.callsTo("plugin:updater|download_and_install")[0]?.onEvent).split(":")[1]);
  let index = 0;
  const send = (message: unknown) => act(() => void host.callBack(channelId(), { index: index++, message }));
  return { host, send, finish: () => act(async () => finishDownload()) };
}

beforeEach(() => {
  setModuleLocale("pt");
  vi.useFakeTimers();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  Reflect.deleteProperty(window, "__HOST_INTERNALS__");
});

describe("update banner", () => {
  it("outside the desktop host shows nothing, ever", async () => {
    const { container } = renderBanner();
    await wait(60 * 60_000);
    expect(container.childElementCount).toBe(0);
  });

  it("shows nothing when the host has no newer version", async () => {
    const host = new FakeHost().answer("plugin:updater|check", () => null);
    installHost(host);
    const { container } = renderBanner();
    await wait(3_500);
    expect(host.operations()).toEqual(["plugin:updater|check"]);
    expect(container.childElementCount).toBe(0);
  });

  it("offers the update 3.5 s after mounting, then downloads with a percentage and restarts", async () => {
    const { host, send, finish } = offeringHost();
    installHost(host);
    renderBanner();
    await wait(3_499);
    expect(screen.queryByText("Nova atualização disponível")).toBeNull();
    await wait(1);
    screen.getByText("Nova atualização disponível");
    screen.getByText("Versão 0.2.0");

    fireEvent.click(screen.getByRole("button", { name: "Atualizar agora" }));
    expect(host.callsTo("plugin:updater|download_and_install")[0]).toMatchObject({ rid: 9, onEvent: expect.stringMatching(/^__CHANNEL__:\d+$/) });
    await send({ event: "Started", data: { contentLength: 400 } });
    await send({ event: "Progress", data: { chunkLength: 100 } });
    screen.getByText("Baixando…");
    screen.getByText("25%");
    expect(screen.getByRole("progressbar", { name: "Baixando…" }).getAttribute("aria-valuenow")).toBe("25");

    await send({ event: "Finished" });
    await finish();
    screen.getByText("Instalando… o app vai reiniciar.");
    expect(host.operations()).toContain("plugin:process|restart");
  });

  it("a download without a size shows the pulsing bar and no percentage", async () => {
    const { host, send } = offeringHost();
    installHost(host);
    renderBanner();
    await wait(3_500);
    fireEvent.click(screen.getByRole("button", { name: "Atualizar agora" }));
    await send({ event: "Started", data: {} });
    await send({ event: "Progress", data: { chunkLength: 100 } });
    expect(screen.getByRole("progressbar").getAttribute("aria-valuenow")).toBeNull();
    expect(screen.queryByText(/%$/)).toBeNull();
  });

  it.each(["Depois", "Fechar"])("'%s' hides it, releases the update, and focusing later checks nothing", async (button) => {
    const { host } = offeringHost();
    installHost(host);
    const { container } = renderBanner();
    await wait(3_500);
    fireEvent.click(screen.getByRole("button", { name: button }));
    expect(container.childElementCount).toBe(0);
    expect(host.callsTo("plugin:resources|close")).toEqual([{ rid: 9 }]);

    await wait(40 * 60_000);
    act(() => void window.dispatchEvent(new Event("focus")));
    expect(host.callsTo("plugin:updater|check")).toHaveLength(1);
  });

  it("a refused download hides the banner", async () => {
    const { host } = offeringHost();
    host.answer("plugin:updater|download_and_install", () => {
      throw "the signature of the update does not match the public key";
    });
    installHost(host);
    const { container } = renderBanner();
    await wait(3_500);
    fireEvent.click(screen.getByRole("button", { name: "Atualizar agora" }));
    await wait(0);
    expect(container.childElementCount).toBe(0);
    expect(host.operations()).not.toContain("plugin:process|restart");
  });
});
