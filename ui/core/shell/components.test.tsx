// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { cleanup, fireEvent, render as renderBare, screen } from "@testing-library/react";
import type { ReactElement } from "react";
import { MemoryRouter } from "react-router-dom";
import { setModuleLocale } from "../i18n/locale";
import { LocaleProvider } from "../i18n/LocaleProvider";
import { HelpMenu } from "../app/shell/HelpMenu";
import { isPlainAnchorAddress } from "./AppLink";
import { ExternalLinkModal } from "./ExternalLinkModal";

// The texts below are the Portuguese source texts.
beforeEach(() => setModuleLocale("pt"));
const render = (element: ReactElement) => renderBare(<LocaleProvider>{element}</LocaleProvider>);
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  delete window.__TALVORA_VERSION__;
});

describe("link addresses", () => {
  it.each<[string, boolean]>([
    ["", true],
    ["https://exemplo.test", true],
    ["http://exemplo.test", true],
    ["mailto:a@b.test", true],
    ["tel:+55", true],
    ["#secao", true],
    ["/board", false],
    ["inbox?x=1", false],
    ["javascript:alert(1)", false],
  ])("%j is a plain anchor: %s", (href, plain) => {
    expect(isPlainAnchorAddress(href)).toBe(plain);
  });
});

describe("external link confirmation", () => {
  function open(href: string) {
    const opened = vi.spyOn(window, "open").mockReturnValue(null);
    render(<ExternalLinkModal href={href}>Abrir</ExternalLinkModal>);
    fireEvent.click(screen.getByRole("button", { name: "Abrir" }));
    return opened;
  }

  it("names the host and opens the address without opener or referrer on Continuar", () => {
    const opened = open("https://loja.exemplo.test/produto?id=1");
    expect(screen.getByRole("dialog", { name: "Você está saindo do Talvora" }).textContent).toContain("(loja.exemplo.test). Não nos responsabilizamos");
    fireEvent.click(screen.getByRole("button", { name: "Continuar" }));
    expect(opened).toHaveBeenCalledWith("https://loja.exemplo.test/produto?id=1", "_blank", "noopener,noreferrer");
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("never opens an unsafe address, even after Continuar", () => {
    const opened = open("javascript:alert(document.cookie)");
    fireEvent.click(screen.getByRole("button", { name: "Continuar" }));
    expect(opened).not.toHaveBeenCalled();
  });

  it("is disabled for an empty address and Cancelar opens nothing", () => {
    render(<ExternalLinkModal href="  ">Vazio</ExternalLinkModal>);
    expect((screen.getByRole("button", { name: "Vazio" }) as HTMLButtonElement).disabled).toBe(true);
    const opened = open("https://exemplo.test");
    fireEvent.click(screen.getByRole("button", { name: "Cancelar" }));
    expect(opened).not.toHaveBeenCalled();
  });
});

describe("help menu", () => {
  function openMenu() {
    render(
      <MemoryRouter>
        <HelpMenu />
      </MemoryRouter>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Ajuda" }));
  }

  it("shows the product and domain outside the host, with no reload entry", () => {
    openMenu();
    expect(screen.getByText("Talvora · talvora.app")).toBeTruthy();
    expect(screen.queryByText("Recarregar o app")).toBeNull();
    expect(screen.getByRole("menuitem", { name: "Termos e privacidade" }).getAttribute("href")).toBe("/termos");
  });

  it("reads the version again at each opening and closes on Escape", () => {
    openMenu();
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(screen.queryByRole("menu")).toBeNull();
    window.__TALVORA_VERSION__ = "0.1.48";
    fireEvent.click(screen.getByRole("button", { name: "Ajuda" }));
    expect(screen.getByText("Talvora versão 0.1.48")).toBeTruthy();
  });
});
